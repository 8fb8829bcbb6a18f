# Runs one scenario script through tower-sim and compares its output with the expected text.
# The first line of the script may hold the options: "#! --seed 7 --start 2026-01-01T10:00:00".
file(STRINGS ${SCRIPT} _first LIMIT_COUNT 1)
set(_options "")
if(_first MATCHES "^#!(.*)$")
  separate_arguments(_options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
  COMMAND ${SIM} --deterministic ${_options} --script ${SCRIPT}
  WORKING_DIRECTORY ${SOURCE_DIR}
  OUTPUT_VARIABLE _out
  ERROR_VARIABLE _err
  RESULT_VARIABLE _rc)
file(READ ${EXPECTED} _expected)
if(NOT _out STREQUAL _expected)
  file(WRITE ${EXPECTED}.actual "${_out}")
  message(FATAL_ERROR "Output differs from ${EXPECTED} (actual output written beside it as .actual)\nexit code: ${_rc}\nstderr:\n${_err}")
endif()
