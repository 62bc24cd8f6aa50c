# Runs COMMAND (a ;-list) and passes when it exits with a non-zero status AND its output
# matches EXPECT: a mistake must be said, not only signalled.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "expected a non-zero exit status; the output was:\n${all}")
endif()
if(NOT all MATCHES "${EXPECT}")
  message(FATAL_ERROR "expected output matching '${EXPECT}', got (status ${status}):\n${all}")
endif()
