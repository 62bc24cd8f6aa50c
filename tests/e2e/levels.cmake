# Whole runs of the level set, headless. The game's own autoplay player must win every level
# of the list (one test per level, so they run side by side); players who hold the slider at
# one end must not.
if(TARGET runner)
  set(levels_scripts ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts)
  set(levels_data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data)
  foreach(n RANGE 1 20)
    add_test(NAME runner_autoplay_wins_level_${n}
             COMMAND runner --headless --quiet --seed 1 --autoplay --level "Level ${n}"
                     --data-dir ${levels_data}/autoplay-level-${n})
    set_tests_properties(runner_autoplay_wins_level_${n} PROPERTIES
      PASS_REGULAR_EXPRESSION "RESULT level=\"Level ${n}\" outcome=win seconds=[0-9]+\\.[0-9]\n")
  endforeach()

  foreach(run
      "largest_size_falls_off_a_beam|Level 3|levels-hold-large|outcome=lose"
      "smallest_size_is_held_up_by_a_wall|Level 1|levels-hold-small|outcome=undecided seconds=30.0"
      "standing_small_loses_to_the_boss|Level 7|levels-hold-small|outcome=lose")
    string(REPLACE "|" ";" parts "${run}")
    list(GET parts 0 name)
    list(GET parts 1 level)
    list(GET parts 2 script)
    list(GET parts 3 expected)
    add_test(NAME runner_levels_${name}
             COMMAND runner --headless --quiet --seed 1 --level "${level}" --max-seconds 30
                     --data-dir ${levels_data}/${name} --script ${levels_scripts}/${script}.script)
    set_tests_properties(runner_levels_${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "RESULT level=\"${level}\" ${expected}")
  endforeach()

  # The script's autoplay command hands the slider over until the level is decided; the
  # script then goes on with the win screen to the next level.
  # It starts from a new player's progress, so the saved data is cleared first.
  add_test(NAME runner_script_autoplay_clear_progress
           COMMAND ${CMAKE_COMMAND} -E rm -rf ${levels_data}/script-autoplay)
  set_tests_properties(runner_script_autoplay_clear_progress PROPERTIES
    FIXTURES_SETUP levels_script_autoplay)
  add_test(NAME runner_script_autoplay_then_next_level
           COMMAND runner --headless --quiet --seed 1 --data-dir ${levels_data}/script-autoplay
                   --script ${levels_scripts}/levels-autoplay-then-next.script)
  set_tests_properties(runner_script_autoplay_then_next_level PROPERTIES
    PASS_REGULAR_EXPRESSION "RESULT level=\"Level 1\" outcome=win"
    FIXTURES_REQUIRED levels_script_autoplay)

  # The whole list in one process, with its summary. The sanitizer build leaves it out: it
  # plays every level once more, which the runs above already do there, and CI's time is
  # better spent on the rest.
  # It starts from a returning player's progress (Level 1 won, Level 2 saved as next), and
  # must still begin at Level 1.
  if(NOT SR_SANITIZE)
    add_test(NAME runner_autoplay_all_levels_clear_progress
             COMMAND ${CMAKE_COMMAND} -E rm -rf ${levels_data}/all-levels)
    add_test(NAME runner_autoplay_all_levels_saved_progress
             COMMAND runner --headless --quiet --seed 1 --data-dir ${levels_data}/all-levels
                     --script ${levels_scripts}/levels-autoplay-then-next.script)
    set_tests_properties(runner_autoplay_all_levels_clear_progress PROPERTIES
      FIXTURES_SETUP levels_all_clear)
    set_tests_properties(runner_autoplay_all_levels_saved_progress PROPERTIES
      FIXTURES_REQUIRED levels_all_clear FIXTURES_SETUP levels_all_saved)
    add_test(NAME runner_autoplay_all_levels
             COMMAND runner --headless --quiet --seed 1 --autoplay --all-levels
                     --data-dir ${levels_data}/all-levels)
    set_tests_properties(runner_autoplay_all_levels PROPERTIES
      PASS_REGULAR_EXPRESSION "RESULT level=\"Level 1\" outcome=win.*SUMMARY levels=20 wins=20 losses=0 undecided=0 slowest=\"Level [0-9]+\" seconds=[0-9]+\\.[0-9]"
      FIXTURES_REQUIRED levels_all_saved
      TIMEOUT 600)
  endif()
  add_test(NAME runner_all_levels_needs_autoplay
           COMMAND runner --headless --quiet --all-levels --data-dir ${levels_data}/no-autoplay)
  set_tests_properties(runner_all_levels_needs_autoplay PROPERTIES WILL_FAIL TRUE)
endif()
