# The level tool on a copy of the assets: the first level built anew from a command file,
# checked, and played by a fresh game (which opens the first level).
if(TARGET leveltool AND TARGET runner)
  set(lt_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e-data/leveltool)
  set(lt_assets ${lt_dir}/assets)
  set(lt_files ${CMAKE_CURRENT_SOURCE_DIR}/e2e/leveltool)

  add_test(NAME leveltool_help COMMAND leveltool --help)
  set_tests_properties(leveltool_help PROPERTIES PASS_REGULAR_EXPRESSION "place TEMPLATE at")

  add_test(NAME leveltool_copies_the_assets
           COMMAND ${CMAKE_COMMAND} -DSRC=${SR_ASSETS_DIR} -DDST=${lt_assets} -P ${lt_files}/copy-assets.cmake)
  set_tests_properties(leveltool_copies_the_assets PROPERTIES FIXTURES_SETUP leveltool_assets)

  add_test(NAME leveltool_builds_a_level_from_a_command_file
           COMMAND leveltool --assets ${lt_assets} "Level 1" --commands ${lt_files}/small-level.txt)
  set_tests_properties(leveltool_builds_a_level_from_a_command_file PROPERTIES
                       FIXTURES_REQUIRED leveltool_assets FIXTURES_SETUP leveltool_level
                       PASS_REGULAR_EXPRESSION "wrote .*Level 1.json")

  add_test(NAME leveltool_built_level_passes_check COMMAND leveltool --assets ${lt_assets} "Level 1" check)
  set_tests_properties(leveltool_built_level_passes_check PROPERTIES FIXTURES_REQUIRED leveltool_level)

  add_test(NAME leveltool_built_level_plays
           COMMAND runner --headless --quiet --assets ${lt_assets} --data-dir ${lt_dir}/play
                   --script ${lt_files}/play.script)
  set_tests_properties(leveltool_built_level_plays PROPERTIES FIXTURES_REQUIRED leveltool_level
                       FAIL_REGULAR_EXPRESSION "\\[error\\]")

  # A command that cannot run exits 1 and names what it could not find.
  add_test(NAME leveltool_bad_command_exits_1
           COMMAND leveltool --assets ${lt_assets} "Level 1" set Road/Nowhere position 0 0 0)
  set_tests_properties(leveltool_bad_command_exits_1 PROPERTIES FIXTURES_REQUIRED leveltool_level WILL_FAIL TRUE)
  add_test(NAME leveltool_bad_command_names_the_object
           COMMAND leveltool --assets ${lt_assets} "Level 1" set Road/Nowhere position 0 0 0)
  set_tests_properties(leveltool_bad_command_names_the_object PROPERTIES FIXTURES_REQUIRED leveltool_level
                       PASS_REGULAR_EXPRESSION "no object \"Road/Nowhere\"")
endif()
