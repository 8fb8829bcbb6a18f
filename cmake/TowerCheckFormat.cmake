# Every C++ source of ours is clang-formatted with the repository's .clang-format. Run as a script:
#   cmake -DCLANG_FORMAT=clang-format -DSOURCE_DIR=<repository> -P cmake/TowerCheckFormat.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE _files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tools/*.h
  ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/bench/*.h
  ${SOURCE_DIR}/bench/*.cpp)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${_files}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE _result ERROR_VARIABLE _errors)
if(NOT _result EQUAL 0)
  string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" _lines "${_errors}")
  list(REMOVE_DUPLICATES _lines)
  string(REPLACE ";" "\n" _shown "${_lines}")
  message(FATAL_ERROR "not clang-formatted (run clang-format -i on them):\n${_shown}")
endif()
list(LENGTH _files _count)
message("${_count} files are clang-formatted")
