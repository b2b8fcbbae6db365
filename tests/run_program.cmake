# Runs PROGRAM with the arguments ARGS (a ;-list) as a user would from a shell, and fails unless it exits with
# EXIT and what it prints to standard output and to standard error, each without its last line break, matches
# STDOUT and STDERR (regular expressions, in which "." also matches a line break; "^$" for nothing at all).
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "\n$" "" out "${out}")
string(REGEX REPLACE "\n$" "" err "${err}")
set(line "${PROGRAM} ${ARGS}")
if(NOT rc STREQUAL "${EXIT}")
  message(FATAL_ERROR "${line} exited with ${rc}, expected ${EXIT}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT "${out}" MATCHES "${STDOUT}")
  message(FATAL_ERROR "${line} printed on standard output '${out}', expected '${STDOUT}'")
endif()
if(NOT "${err}" MATCHES "${STDERR}")
  message(FATAL_ERROR "${line} printed on standard error '${err}', expected '${STDERR}'")
endif()
