# The game killed at random moments of play (in a level, on the win screen, while saving,
# while the shop buys), 100 times in one seeded chain of restarts on one data folder: after
# every kill the saved progress must be whole and hold everything saved before it.
if(TARGET runner)
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    message(STATUS "python3 not found: the kill-in-play test is left out (scripts/install-deps.sh)")
  else()
    # A hundred kills in the plain build; the sanitizer build, five times slower a run, repeats
    # thirty of the same seeded chain so CI keeps its time budget.
    set(crash_kills 100)
    if(SR_SANITIZE)
      set(crash_kills 30)
    endif()
    add_test(NAME crash_kill_in_play
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/crash/kill-in-play.py
                     --runner $<TARGET_FILE:runner> --assets ${SR_ASSETS_DIR}
                     --data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data/kill-in-play --kills ${crash_kills} --seed 7)
    set_tests_properties(crash_kill_in_play PROPERTIES TIMEOUT 600)
  endif()
endif()
