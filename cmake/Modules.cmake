# A module is one folder of sources compiled into an OBJECT library. Object libraries keep
# every translation unit in the final program, so components and records that register
# themselves at start-up are never dropped by the linker. New files are picked up on the
# next build, so adding a class never touches CMake.
#
# Executables link modules with sr_link_modules(), which adds each module's objects and
# those of the modules it depends on.

function(sr_add_module name)
  cmake_parse_arguments(M "" "" "DIRS;MODULES;LIBS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern ${M_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_MODULES} ${M_LIBS})
  sr_set_warnings(${name})
  sr_use_pch(${name} sr_pch)
  set(all_deps ${M_MODULES})
  foreach(dep ${M_MODULES})
    get_target_property(dep_deps ${dep} SR_MODULE_DEPS)
    if(dep_deps)
      list(APPEND all_deps ${dep_deps})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES all_deps)
  set_target_properties(${name} PROPERTIES SR_MODULE_DEPS "${all_deps}")
  set_property(GLOBAL APPEND PROPERTY SR_ALL_MODULES ${name})
endfunction()

# The engine modules of this build among the given folder names, as targets
# (engine_<folder>), after engine_runtime: engine folders are optional partners.
function(sr_present_modules out)
  set(found engine_runtime)
  foreach(folder ${ARGN})
    if(TARGET engine_${folder})
      list(APPEND found engine_${folder})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(sr_link_modules target)
  set(objects)
  foreach(module ${ARGN})
    get_target_property(deps ${module} SR_MODULE_DEPS)
    if(deps)
      list(APPEND objects ${deps})
    endif()
    list(APPEND objects ${module})
  endforeach()
  list(REMOVE_DUPLICATES objects)
  target_link_libraries(${target} PRIVATE ${objects})
endfunction()

# One test executable per folder of tests; each test case is registered with CTest.
option(SR_UNITY_TESTS "Compile the test sources of a folder in batches (unity build)" ON)
set(SR_UNITY_TEST_BATCH 8 CACHE STRING "Test sources per unity unit")
function(sr_test_folder name dir)
  cmake_parse_arguments(T "GL" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(pattern ${T_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  sr_link_modules(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE SR_ASSETS_DIR="${SR_ASSETS_DIR}"
                                             SR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  sr_set_warnings(${name})
  sr_use_pch(${name} sr_test_pch)
  # Test sources are compiled a few at a time in one unit: each one instantiates much the
  # same GoogleTest and engine templates, which a unit then generates only once.
  if(SR_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SR_UNITY_TEST_BATCH})
  endif()
  include(GoogleTest)
  set(test_env "")
  # The GL drivers (Mesa, its shader compiler) keep allocations to the end of the process;
  # leak reports from them say nothing about our code.
  if(SR_SANITIZE AND T_GL)
    set(test_env ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 180 ${test_env})
endfunction()
