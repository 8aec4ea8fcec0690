# Run by CPack on the staged tree before it builds the package: compresses the manual page,
# as Debian ships manual pages (gzip -9n, so the package comes out the same every time).
file(GLOB_RECURSE paginas "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.1")
list(FILTER paginas INCLUDE REGEX "/share/man/man1/[^/]+\\.1$")
if(NOT paginas)
  message(FATAL_ERROR "no manual page in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(pagina ${paginas})
  execute_process(COMMAND gzip -9nf ${pagina} RESULT_VARIABLE estado)
  if(NOT estado EQUAL 0)
    message(FATAL_ERROR "gzip ${pagina} failed: ${estado}")
  endif()
endforeach()
