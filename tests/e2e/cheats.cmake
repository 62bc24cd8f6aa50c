# The runner's cheat menu: present only with --cheats, and its entries work through the
# real widgets.
if(TARGET runner)
  set(cheats_data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data/cheats)
  add_test(NAME runner_cheats_unlock_all
           COMMAND runner --headless --quiet --cheats --data-dir ${cheats_data}/unlock
                   --script ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/cheats-unlock-all.script)
  set_tests_properties(runner_cheats_unlock_all PROPERTIES FIXTURES_SETUP cheats_unlocked)
  # Reads the saved record the run above left.
  add_test(NAME runner_cheats_unlock_all_is_saved
           COMMAND test_e2e --gtest_filter=CheatsRun.UnlockAllOwnsEveryItemInTheSavedRecord)
  set_tests_properties(runner_cheats_unlock_all_is_saved PROPERTIES FIXTURES_REQUIRED cheats_unlocked
                       ENVIRONMENT "SR_CHEATS_DATA_DIR=${cheats_data}/unlock"
                       SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  # Without the flag nothing of the menu exists.
  add_test(NAME runner_without_cheats_has_no_menu
           COMMAND runner --headless --frames 120 --list-widgets --data-dir ${cheats_data}/none)
  set_tests_properties(runner_without_cheats_has_no_menu PROPERTIES FAIL_REGULAR_EXPRESSION "CheatMenu")
endif()
