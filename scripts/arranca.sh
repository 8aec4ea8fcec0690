#!/bin/sh
# Starts the program for `make run`: arranca.sh PROGRAM.
#
# The program writes its accented letters as code-page-850 bytes, which a UTF-8 terminal
# shows only through a converter, luit. The program is started through luit when standard
# input and output are both a terminal, the locale's character set is UTF-8 and the luit on
# the PATH can show code page 850; on such a terminal without a luit that can, one line on
# standard error says what to install. Anything else, piped input above all, starts the
# program directly, so that its bytes come out unchanged.
programa=$1

# Whether luit shows code page 850: ç, byte 0x87 there, must come out as its UTF-8 form.
# The luit of Debian's package luit (2.0) passes; the luit 1.1.1 of x11-utils has no data
# for code page 850, falls back to ISO 8859-1 and writes U+0087 instead.
luit_mostra_cp850() {
    command -v luit >/dev/null 2>&1 &&
        [ "$(printf '\207' | luit -encoding CP850 -c 2>/dev/null)" = "$(printf '\303\247')" ]
}

if [ -t 0 ] && [ -t 1 ] && [ "$(locale charmap 2>/dev/null)" = UTF-8 ]; then
    if luit_mostra_cp850; then
        exec luit -encoding CP850 -- "$programa"
    fi
    echo "make run: to see the accents right on this UTF-8 terminal, install the Debian package luit" >&2
fi
exec "$programa"
