# Warnings are errors for our own targets only; system headers are not ours to fix.
function(sr_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
