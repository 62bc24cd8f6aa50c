# Warnings are errors for our own targets only; system headers are not ours to fix. The fuzz
# build (clang, see fuzz/) warns without stopping: the gcc build is the one that gates.
# gcc 12 reports overlapping copies and out-of-bounds accesses inside the standard library's
# own inlined code at -O2 and above (-Wrestrict, -Warray-bounds, -Wstringop-*: known false
# positives of that release); optimised builds leave them out, the Debug build keeps them.
function(sr_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)
  endif()
  if(NOT SR_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
