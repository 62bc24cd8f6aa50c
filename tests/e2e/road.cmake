# The road, beam, finish and track galleries played headless through the slider.
if(TARGET runner)
  set(road_scripts ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts)
  set(road_data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data)
  add_test(NAME runner_beam_small_character_crosses
           COMMAND runner --headless --quiet --scene "Gallery Beams" --seed 5 --data-dir ${road_data}/beam-small
                   --script ${road_scripts}/beam-small.script)
  add_test(NAME runner_beam_large_character_falls_once
           COMMAND runner --headless --quiet --scene "Gallery Beams" --seed 5 --data-dir ${road_data}/beam-large
                   --script ${road_scripts}/beam-large.script)
  add_test(NAME runner_finish_chest_throws_its_gems
           COMMAND runner --headless --quiet --scene "Gallery Finish" --seed 5 --data-dir ${road_data}/finish-chest
                   --script ${road_scripts}/finish-chest.script)
  add_test(NAME runner_road_steps_lead_to_the_finish
           COMMAND runner --headless --quiet --scene "Gallery Road" --seed 5 --data-dir ${road_data}/road-run
                   --script ${road_scripts}/road-run.script)
  add_test(NAME runner_tracks_give_way_to_a_large_runner
           COMMAND runner --headless --quiet --scene "Gallery Tracks" --seed 5 --data-dir ${road_data}/tracks-run
                   --script ${road_scripts}/tracks-run.script)
  # Every gallery loads without a broken reference or an unknown field.
  foreach(gallery Road Beams Finish Tracks)
    add_test(NAME runner_gallery_${gallery}_loads_clean
             COMMAND runner --headless --scene "Gallery ${gallery}" --frames 120 --data-dir ${road_data}/gallery-${gallery})
    set_tests_properties(runner_gallery_${gallery}_loads_clean PROPERTIES
                         FAIL_REGULAR_EXPRESSION "\\[error\\]|\\[warning\\].*(unknown|no such|names no)")
  endforeach()
endif()
