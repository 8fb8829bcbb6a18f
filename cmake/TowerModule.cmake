# Shared compile settings for every target of ours.
add_library(tower_options INTERFACE)
target_compile_options(tower_options INTERFACE
  -Wall -Wextra -Werror
  # GCC 12 reports std::string concatenation at -O3 as an overlapping copy (a known false positive).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  # Same floating-point results on every machine: no fused multiply-add contraction.
  -ffp-contract=off)
if(TOWER_DEVELOPMENT)
  target_compile_definitions(tower_options INTERFACE TOWER_DEVELOPMENT=1)
else()
  target_compile_definitions(tower_options INTERFACE TOWER_DEVELOPMENT=0)
endif()
if(TOWER_SANITIZE)
  target_compile_options(tower_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tower_options INTERFACE -fsanitize=address,undefined)
endif()

# Declares the library of one folder of src/ (a layer): its sources, and the layers below it that it
# uses (linked PUBLIC, so their headers come along). Each layer's headers are reachable only through
# an include root of its own, holding one link named after the folder; a target that does not link
# the layer cannot include "folder/...", so an include pointing up the stack fails to build. The
# layers and their uses are also recorded for the include check (cmake/TowerCheckLayers.cmake).
# Usage: tower_add_layer(NAME [FOLDER path-under-src] [USES lower-layer-names...])
function(tower_add_layer name)
  cmake_parse_arguments(ARG "" "FOLDER" "USES" ${ARGN})
  set(_folder ${name})
  if(ARG_FOLDER)
    set(_folder ${ARG_FOLDER})
  endif()
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${_folder}/*.cpp)
  # A program's main.cpp is its executable's, not the layer's.
  list(FILTER _sources EXCLUDE REGEX ".*/main\\.cpp$")
  # A layer of headers only (interfaces) is an interface library.
  set(_scope PUBLIC)
  if(_sources)
    add_library(tower_${name} STATIC ${_sources})
  else()
    add_library(tower_${name} INTERFACE)
    set(_scope INTERFACE)
  endif()
  set(_root ${CMAKE_BINARY_DIR}/layers/${name})
  get_filename_component(_parent ${_root}/${_folder} DIRECTORY)
  file(MAKE_DIRECTORY ${_parent})
  if(NOT EXISTS ${_root}/${_folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${_folder} ${_root}/${_folder} SYMBOLIC)
  endif()
  target_include_directories(tower_${name} ${_scope} ${_root})
  target_link_libraries(tower_${name} ${_scope} tower_options)
  set(_uses "")
  foreach(_use ${ARG_USES})
    target_link_libraries(tower_${name} ${_scope} tower_${_use})
    list(APPEND _uses ${_use})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TOWER_LAYERS ${name})
  set_property(GLOBAL PROPERTY TOWER_LAYER_FOLDER_${name} ${_folder})
  set_property(GLOBAL PROPERTY TOWER_LAYER_USES_${name} "${_uses}")
endfunction()

# Writes the layers, their folders and their uses as "name;folder;use,use" lines for the include check.
function(tower_write_layer_rules path)
  get_property(_layers GLOBAL PROPERTY TOWER_LAYERS)
  set(_text "")
  foreach(_layer ${_layers})
    get_property(_folder GLOBAL PROPERTY TOWER_LAYER_FOLDER_${_layer})
    get_property(_uses GLOBAL PROPERTY TOWER_LAYER_USES_${_layer})
    string(REPLACE ";" "," _uses "${_uses}")
    string(APPEND _text "${_layer} ${_folder} ${_uses}\n")
  endforeach()
  file(WRITE ${path} "${_text}")
endfunction()

# Declares a GoogleTest executable from every test source of a tests/ folder.
function(tower_add_test_folder name folder)
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARGN} tower_test_support GTest::gtest GTest::gmock)
  # The test main pins the time zone, the locale and the folder of the test locales itself.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
