# Included by the command-line test scripts: runs `SKIRMISH` with the given arguments and puts
# its standard output in `out_var`; a run that does not exit 0 fails the test, with everything
# it printed.
function(run_skirmish out_var)
  execute_process(COMMAND "${SKIRMISH}" ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " shown)
    message(FATAL_ERROR "skirmish ${shown} exited with ${status}:\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()
