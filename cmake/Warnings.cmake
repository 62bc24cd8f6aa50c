# Warnings are errors for our own targets only; system headers are not ours to fix.
# GCC 12's optimiser reports false overlaps and out-of-bounds accesses inside the standard
# library's strings and vectors ("+" + std::to_string(n), vector::resize) at -O2 and above;
# in optimised builds those three stay warnings instead of failing the build.
function(sr_set_warnings target)
  set(gcc_optimised "$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>")
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
    "$<${gcc_optimised}:-Wno-error=restrict;-Wno-error=array-bounds;-Wno-error=stringop-overflow>")
endfunction()
