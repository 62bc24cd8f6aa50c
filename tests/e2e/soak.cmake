# The level list played by the autoplay player in one headless process, the win screen's
# buttons pressed as a player presses them: every level won, no error line, the progress
# saved as each level is left, and memory in use flat after the first cycle.
#
# The plain build plays a cycle and a half (about a minute and a half of a Debug build):
# the whole list once, then ten levels of the second cycle against which memory is judged.
# The sanitizer build plays ten levels (both ways off the win screen, two prize levels, an
# interstitial, the shop and the sound switch) with the full quarantine, judging no memory:
# the sanitizers' own accounting would be measured, and LeakSanitizer at exit is the check
# there. The 300-level soak is run by hand (README, "Crash safety and soak").
if(TARGET runner)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    set(soak_growth 5)
    set(soak_levels 30)
    if(SR_SANITIZE)
      set(soak_growth -1)
      set(soak_levels 10)
    endif()
    add_test(NAME soak_cycles_the_level_list
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/soak/soak.py
                     --runner $<TARGET_FILE:runner> --assets ${SR_ASSETS_DIR}
                     --data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data/soak --levels ${soak_levels}
                     --max-growth ${soak_growth})
    set_tests_properties(soak_cycles_the_level_list PROPERTIES TIMEOUT 600)
  endif()
endif()
