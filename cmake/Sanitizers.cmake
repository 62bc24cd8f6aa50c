# The checked build keeps line tables only (reports still name file and line) and is not
# position independent: the undefined-behaviour checks' static data is several times the size
# of the code, and as a PIE every pointer in it is a dynamic relocation. Together the two
# take the checked build from 9.3 to 5.5 GB on disk, which a CI machine with both builds
# side by side has to hold.
if(SR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -g1 -fno-pie)
  add_link_options(-fsanitize=address,undefined -no-pie)
endif()

# Fuzzing: every object gets libFuzzer's coverage hooks and both sanitizers; only the fuzz
# targets link libFuzzer's main.
if(SR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SR_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
