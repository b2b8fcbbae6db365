# program_test(NAME TARGET EXIT STDOUT STDERR ARGS...): a ctest entry that runs the built TARGET with ARGS and
# expects the exit status EXIT and standard output and error matching the regular expressions STDOUT and
# STDERR (see run_program.cmake).
function(program_test name target exit stdout stderr)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> "-DARGS=${ARGN}" -DEXIT=${exit}
                   "-DSTDOUT=${stdout}" "-DSTDERR=${stderr}" -P ${CMAKE_SOURCE_DIR}/tests/run_program.cmake)
endfunction()
