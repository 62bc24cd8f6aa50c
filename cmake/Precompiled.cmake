# Precompiled headers. Nearly all the time of a Debug compile goes into the standard library,
# fmt, glm and nlohmann/json, which every translation unit reads again through the engine's
# headers (our own headers are a few thousand lines of the ~180,000 a unit sees). One header
# set is compiled once and reused by every module; the tests get a second one with
# GoogleTest and GoogleMock on top. Only third-party and standard headers go in, so a
# source that forgets an include of ours still fails to compile.
#
# gcc only: clang (the fuzz build) refuses a reused header when the command-line macros of
# a target differ from those it was made with, and each module has macros of its own.
option(SR_PRECOMPILED_HEADERS "Compile the common third-party headers once (gcc)" ON)
set(SR_USE_PCH OFF)
if(SR_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT SR_FUZZ)
  set(SR_USE_PCH ON)
endif()

set(sr_pch_headers
    <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstring> <filesystem> <fstream>
    <functional> <limits> <map> <memory> <optional> <random> <set> <sstream> <string>
    <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>
    <nlohmann/json.hpp>)

# A target that only carries a precompiled header: its flags and macros are those every
# module inherits from engine_core, so the header stays valid for all of them.
function(sr_add_pch_carrier name)
  cmake_parse_arguments(P "" "" "HEADERS;LIBS" ${ARGN})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// carries the precompiled header of ${name}\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_compile_definitions(${name} PRIVATE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
  sr_set_warnings(${name})
endfunction()

if(SR_USE_PCH)
  # SDL's pkg-config flags define _REENTRANT for the targets that link it (glibc ignores it:
  # it is thread-safe anyway). gcc refuses a precompiled header made without a macro the
  # unit has, so every unit is compiled with it.
  add_compile_definitions(_REENTRANT)
  set(sr_pch_libs spdlog::spdlog fmt::fmt glm::glm nlohmann_json::nlohmann_json Threads::Threads)
  sr_add_pch_carrier(sr_pch HEADERS ${sr_pch_headers} LIBS ${sr_pch_libs})
  if(SR_BUILD_TESTS)
    sr_add_pch_carrier(sr_test_pch HEADERS ${sr_pch_headers} <gtest/gtest.h> <gmock/gmock.h>
                       LIBS ${sr_pch_libs} GTest::gtest GTest::gmock)
  endif()
endif()

# Gives a module or a test program the shared precompiled header of its kind.
function(sr_use_pch target carrier)
  if(SR_USE_PCH)
    target_precompile_headers(${target} REUSE_FROM ${carrier})
  endif()
endfunction()
