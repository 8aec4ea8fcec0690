# The tests that every build of the program runs, written once: the transcripts and the
# table of number conversions. The native build (tests/), the Windows build
# (tests/windows/) and the browser build (web/) each call these with their own way of
# running a program.

set(MANDATOS_TRANSCRICOES ${PROJECT_SOURCE_DIR}/tests/transcricoes)
file(GLOB mandatos_transcricoes CONFIGURE_DEPENDS ${MANDATOS_TRANSCRICOES}/*.entrada)

# One test PREFIXO.transcricao.NAME per tests/transcricoes/NAME.entrada: the input piped
# into the command COMANDO..., standard output compared byte for byte with NAME.saida,
# standard error with NAME.erros where there is one, the exit status with 0
# (tests/transcricao.sh). NOMES, when given, names a variable that receives the tests'
# names, for properties of the caller's.
function(mandatos_transcricoes prefixo)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NOMES" "COMANDO")
  set(nomes)
  foreach(entrada ${mandatos_transcricoes})
    get_filename_component(nome ${entrada} NAME_WE)
    add_test(NAME ${prefixo}transcricao.${nome}
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/transcricao.sh ${MANDATOS_TRANSCRICOES}/${nome}
              ${arg_COMANDO})
    list(APPEND nomes ${prefixo}transcricao.${nome})
  endforeach()
  if(arg_NOMES)
    set(${arg_NOMES} ${nomes} PARENT_SCOPE)
  endif()
endfunction()

# The program `conversoes` (tests/conversoes.cpp on the program's core), which reads the
# table tests/conversoes.txt by the program's own read, and the test PREFIXO.conversoes
# that runs it through EXECUTOR..., if any.
function(mandatos_conversoes prefixo)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXECUTOR")
  add_executable(conversoes ${PROJECT_SOURCE_DIR}/tests/conversoes.cpp)
  target_link_libraries(conversoes PRIVATE mandatos_nucleo)
  add_test(NAME ${prefixo}conversoes
    COMMAND sh -c "exec \"$@\" < ${PROJECT_SOURCE_DIR}/tests/conversoes.txt" conversoes
            ${arg_EXECUTOR} $<TARGET_FILE:conversoes>)
endfunction()
