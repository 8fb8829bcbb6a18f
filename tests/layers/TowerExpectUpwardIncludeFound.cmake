# Runs the include check on a small tree whose lower layer includes a header of the layer above it:
# the check must fail and name the file and line.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DRULES=${FIXTURE}/layer_rules.txt -DSOURCE_ROOT=${FIXTURE}/src
                        -P ${CHECK}
                RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _errors)
if(_result EQUAL 0)
  message(FATAL_ERROR "the include check passed a tree with an upward include:\n${_output}${_errors}")
endif()
if(NOT _errors MATCHES "low/TowerLowThing.h:4: includes \"high/TowerHighThing.h\" of layer high; layer low may include only low")
  message(FATAL_ERROR "the include check failed without naming the planted line:\n${_errors}")
endif()
if(_errors MATCHES "TowerHighThing.h:[0-9]+: includes")
  message(FATAL_ERROR "the include check refused an include that points down:\n${_errors}")
endif()
