# Makes the Windows download SAIDA, a zip of four files in this order:
# - mandatos.exe, the program PROGRAMA;
# - mandatos.html, the page PAGINA, which runs the same program in a browser;
# - LEIAME.txt, the guide windows/LEIAME.txt, in UTF-8 with a byte order mark and CR LF
#   line ends, as every Notepad shows it right;
# - LICENCA.txt, LICENSE with CR LF line ends.
# Run as cmake -DFONTE=... -DPROGRAMA=... -DPAGINA=... -DZIP=... -DSAIDA=... -P zip_windows.cmake.
#
# The same commit gives the same zip: every file is dated by SOURCE_DATE_EPOCH or the last
# commit, the dates are written in UTC, and Info-ZIP's zip runs with -X, which leaves out
# the owner and the extra time fields, and -D, which leaves out directory entries.
include(${FONTE}/cmake/data_fonte.cmake)
data_fonte(${FONTE})
string(TIMESTAMP segundos "%s" UTC)

get_filename_component(pasta "${SAIDA}" DIRECTORY)
set(etapa "${pasta}/zip_windows")
file(REMOVE_RECURSE "${etapa}")
file(MAKE_DIRECTORY "${etapa}")

file(COPY_FILE "${PROGRAMA}" "${etapa}/mandatos.exe")
file(COPY_FILE "${PAGINA}" "${etapa}/mandatos.html")

# A text for Notepad: CR LF line ends, whichever ends the checkout gave the source.
function(texto_windows origem destino prefixo)
  file(READ "${origem}" texto)
  string(REPLACE "\r\n" "\n" texto "${texto}")
  string(REPLACE "\n" "\r\n" texto "${texto}")
  file(WRITE "${destino}" "${prefixo}${texto}")
endfunction()
string(ASCII 239 187 191 marca_utf8)
texto_windows("${FONTE}/windows/LEIAME.txt" "${etapa}/LEIAME.txt" "${marca_utf8}")
texto_windows("${FONTE}/LICENSE" "${etapa}/LICENCA.txt" "")

set(ficheiros mandatos.exe mandatos.html LEIAME.txt LICENCA.txt)
file(CHMOD "${etapa}/mandatos.exe" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD "${etapa}/mandatos.html" "${etapa}/LEIAME.txt" "${etapa}/LICENCA.txt" PERMISSIONS OWNER_READ OWNER_WRITE
     GROUP_READ WORLD_READ)
execute_process(COMMAND touch -d @${segundos} ${ficheiros}
  WORKING_DIRECTORY "${etapa}" RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "touch failed: ${estado}")
endif()

file(REMOVE "${SAIDA}.novo")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -q -X -D -9 "${SAIDA}.novo" ${ficheiros}
  WORKING_DIRECTORY "${etapa}" RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "zip failed: ${estado}")
endif()
file(RENAME "${SAIDA}.novo" "${SAIDA}")
