# Warnings are errors for our own targets only; system headers are not ours to fix. The fuzz
# build (clang, see fuzz/) warns without stopping: the gcc build is the one that gates.
function(sr_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(NOT SR_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
