# Bad input given to the runner ends in one clear line and a non-zero status, never a run
# that goes on for ever or a file that is silently empty.
if(TARGET runner)
  set(robust_data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data/robust)
  set(robust_scripts ${CMAKE_CURRENT_BINARY_DIR}/e2e-scripts/robust)
  file(MAKE_DIRECTORY ${robust_scripts})
  foreach(line "wait nan" "wait inf" "wait 1e308" "frames 9e18" "slider nan" "slider 0.5 inf")
    string(REPLACE " " "-" script_name "${line}")
    file(WRITE ${robust_scripts}/${script_name}.script "# never ends if taken\n${line}\n")
    add_test(NAME runner_script_refuses_${script_name}
             COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:runner>;--headless;--quiet;--data-dir;${robust_data}/script;--script;${robust_scripts}/${script_name}.script"
                     "-DEXPECT=${script_name}.script:2: " -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/robust/ExpectFailure.cmake)
  endforeach()
  foreach(dt nan inf 1e400 -1)
    add_test(NAME runner_refuses_dt_${dt}
             COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:runner>;--headless;--dt;${dt};--frames;1"
                     "-DEXPECT=runner: --dt: expected a number from 0.0001 to 1" -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/robust/ExpectFailure.cmake)
  endforeach()
  # A full disk: the recording says so and the run fails, rather than leaving an empty file.
  if(EXISTS /dev/full)
    add_test(NAME runner_recording_on_a_full_disk_fails
             COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:runner>;--headless;--quiet;--frames;120;--data-dir;${robust_data}/full;--record;/dev/full"
                     "-DEXPECT=runner: writing the recording /dev/full failed" -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/robust/ExpectFailure.cmake)
  endif()
  # Offline, the toolkit example scene does not start the toolkit (its services need the network).
  add_test(NAME runner_offline_keeps_the_example_toolkit_from_starting
           COMMAND runner --headless --offline --toolkit-log --scene ToolkitExample --frames 120
                   --data-dir ${robust_data}/offline)
  set_tests_properties(runner_offline_keeps_the_example_toolkit_from_starting PROPERTIES
                       FAIL_REGULAR_EXPRESSION "initialized")

  # Damaged scenes: copies of the assets with broken files.
  set(robust_assets ${CMAKE_CURRENT_BINARY_DIR}/e2e-assets/robust)
  foreach(variant first-level all-levels start-scene)
    file(COPY ${SR_ASSETS_DIR}/ DESTINATION ${robust_assets}/${variant})
  endforeach()
  file(WRITE "${robust_assets}/first-level/scenes/Level 1.json" "{\"objects\": [")
  file(GLOB robust_levels "${robust_assets}/all-levels/scenes/Level *.json")
  foreach(level IN LISTS robust_levels)
    file(WRITE "${level}" "[")
  endforeach()
  file(WRITE ${robust_assets}/start-scene/scenes/Init.json "{")
  add_test(NAME runner_plays_the_next_level_when_the_first_is_damaged
           COMMAND runner --headless --quiet --frames 200 --assets ${robust_assets}/first-level
                   --data-dir ${robust_data}/first-level)
  set_tests_properties(runner_plays_the_next_level_when_the_first_is_damaged PROPERTIES
                       PASS_REGULAR_EXPRESSION "Scene \"Level 1\" could not be loaded \\(see the error above\\); loading \"Level 2\" instead")
  add_test(NAME runner_without_a_loadable_level_exits_1
           COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:runner>;--headless;--quiet;--frames;200;--assets;${robust_assets}/all-levels;--data-dir;${robust_data}/all-levels"
                   "-DEXPECT=No level can be loaded \\(.*Level 1.json, .*Level 2.json, .*Level 3.json.*\\)" -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/robust/ExpectFailure.cmake)
  add_test(NAME runner_with_a_damaged_start_scene_exits_1
           COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:runner>;--headless;--quiet;--frames;200;--assets;${robust_assets}/start-scene;--data-dir;${robust_data}/start-scene"
                   "-DEXPECT=The start scene \"Init\" cannot be loaded from .*Init.json" -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/robust/ExpectFailure.cmake)
endif()
