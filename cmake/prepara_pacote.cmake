# Run by CPack on the staged tree, before it builds the Debian package. Does there what
# Debian's packaging tools do:
# - strips the launcher and the program, with the compiler's .comment and .note sections (dh_strip);
# - compresses the manual page, and any documentation file over 4 kB, with gzip -9n: no
#   name and no date in the header, so the package comes out the same every time;
# - writes usr/share/doc/mandatos/copyright, in Debian's machine-readable format, from
#   LICENSE, and usr/share/doc/mandatos/changelog.Debian.gz from pacote/changelog.Debian.in,
#   dated by SOURCE_DATE_EPOCH (cmake/configura_cpack.cmake sets it);
# - installs pacote/lintian-overrides, the tags of Debian's checker that do not apply here,
#   each with its reason.
set(raiz "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(fonte "${CPACK_MANDATOS_FONTE}")
set(documentos "${raiz}/share/doc/${CPACK_PACKAGE_NAME}")
if(NOT IS_DIRECTORY "${documentos}" OR NOT EXISTS "${raiz}/bin/mandatos"
   OR NOT EXISTS "${raiz}/libexec/mandatos/mandatos")
  message(FATAL_ERROR "no program or no ${documentos} in the staged tree ${raiz}")
endif()

function(executa)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE estado)
  if(NOT estado EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${estado}")
  endif()
endfunction()

executa(${CPACK_MANDATOS_STRIP} --remove-section=.comment --remove-section=.note
        "${raiz}/bin/mandatos" "${raiz}/libexec/mandatos/mandatos")

# Debian's copyright file: the header, then the licence's text as the body of its License
# paragraph, each line indented by a space and each empty line written " .".
file(READ "${fonte}/LICENSE" licenca)
if(NOT licenca MATCHES "\nCopyright \\(c\\) ([^\n]+)\n+(.+[^\n])\n*$")
  message(FATAL_ERROR "no copyright line followed by the licence's text in ${fonte}/LICENSE")
endif()
set(detentor "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" texto "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " texto " ${texto}")
file(WRITE "${documentos}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CPACK_PACKAGE_NAME}

Files: *
Copyright: ${detentor}
License: Expat

License: Expat
${texto}
")

# The changelog, with the package's version and maintainer, dated in the form Debian
# requires (RFC 5322, in UTC).
set(versao "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
set(mantenedor "${CPACK_PACKAGE_CONTACT}")
string(TIMESTAMP data "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${fonte}/pacote/changelog.Debian.in" "${documentos}/changelog.Debian" @ONLY)

file(MAKE_DIRECTORY "${raiz}/share/lintian/overrides")
file(COPY_FILE "${fonte}/pacote/lintian-overrides"
     "${raiz}/share/lintian/overrides/${CPACK_PACKAGE_NAME}")

# Compressed: the manual page, the changelog, and every other documentation file over
# 4 kB but the copyright file, which Debian keeps plain.
file(GLOB_RECURSE comprimir "${raiz}/share/man/*")
list(APPEND comprimir "${documentos}/changelog.Debian")
file(GLOB outros "${documentos}/*")
foreach(ficheiro IN LISTS outros)
  file(SIZE "${ficheiro}" tamanho)
  if(tamanho GREATER 4096 AND NOT ficheiro MATCHES "/(copyright|changelog\\.Debian)$")
    list(APPEND comprimir "${ficheiro}")
  endif()
endforeach()
foreach(ficheiro IN LISTS comprimir)
  executa(gzip -9nf "${ficheiro}")
endforeach()
