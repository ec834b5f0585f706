# Runs tileview with ARGS (a ;-list) and checks its exit status and output.
#   EXPECT_FAIL  - a non-zero exit status is expected
#   EXPECT_TEXT  - a regular expression the combined output must match
#   EXPECT_FILE  - a file that must exist afterwards
execute_process(
  COMMAND ${TILEVIEW} ${ARGS}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
)
if(EXPECT_FAIL AND rc EQUAL 0)
  message(FATAL_ERROR "expected a failure, got exit status 0\n${out}${err}")
elseif(NOT EXPECT_FAIL AND NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\n${out}${err}")
endif()
if(NOT "${EXPECT_TEXT}" STREQUAL "" AND NOT "${out}${err}" MATCHES "${EXPECT_TEXT}")
  message(FATAL_ERROR "output does not match '${EXPECT_TEXT}':\n${out}${err}")
endif()
if(NOT "${EXPECT_FILE}" STREQUAL "" AND NOT EXISTS "${EXPECT_FILE}")
  message(FATAL_ERROR "${EXPECT_FILE} was not written")
endif()
