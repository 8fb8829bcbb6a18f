# Shared compile settings for every target of ours.
add_library(tower_options INTERFACE)
target_compile_options(tower_options INTERFACE
  -Wall -Wextra -Werror
  # GCC 12 reports std::string concatenation at -O3 as an overlapping copy (a known false positive).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  # Same floating-point results on every machine: no fused multiply-add contraction.
  -ffp-contract=off)
target_include_directories(tower_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(TOWER_DEVELOPMENT)
  target_compile_definitions(tower_options INTERFACE TOWER_DEVELOPMENT=1)
else()
  target_compile_definitions(tower_options INTERFACE TOWER_DEVELOPMENT=0)
endif()
if(TOWER_SANITIZE)
  target_compile_options(tower_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tower_options INTERFACE -fsanitize=address,undefined)
endif()

# Collects the sources of one folder of src/ into the named object library.
# Each folder owns its files; adding a file needs no edit here.
function(tower_add_folder_sources target folder)
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  target_sources(${target} PRIVATE ${_sources})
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
