# Runs one scripted session of kiv debug or kiv play and compares what it
# printed with the expected transcript, in which @TARGET@ stands for the
# target's name.
cmake_minimum_required(VERSION 3.16)
execute_process(
  COMMAND ${KIV} ${MODE} ${SOURCE} --target ${TARGET} ${SCRIPT_OPTION} ${SCRIPT} ${EXTRA}
  WORKING_DIRECTORY ${DIR}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(READ ${DIR}/${EXPECTED} expected)
string(REPLACE "@TARGET@" "${TARGET}" expected "${expected}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kiv ${MODE} exited with ${status}:\n${errors}")
endif()
if(NOT actual STREQUAL expected)
  file(WRITE ${OUT}.actual "${actual}")
  execute_process(COMMAND diff -u ${DIR}/${EXPECTED} ${OUT}.actual)
  message(FATAL_ERROR "the transcript differs from ${EXPECTED} (actual in ${OUT}.actual)")
endif()
