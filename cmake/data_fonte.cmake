# The date that the files of the Windows download carry: SOURCE_DATE_EPOCH when it is set,
# else the date of the last commit, put into SOURCE_DATE_EPOCH for CMake's own use. So two
# builds of one commit date every file alike, whenever they run.
function(data_fonte fonte)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
  endif()
  execute_process(COMMAND git -C ${fonte} log -1 --format=%ct
    OUTPUT_VARIABLE data RESULT_VARIABLE estado
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(estado EQUAL 0 AND data MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${data})
  else()
    message(WARNING "No git history in ${fonte} and no SOURCE_DATE_EPOCH: the files carry today's date")
  endif()
endfunction()
