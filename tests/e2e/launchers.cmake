# Whole runs of the cannon, glove, boss and booster galleries, driven by the slider alone.
if(TARGET runner)
  set(launchers_scripts ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts)
  set(launchers_data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data)
  function(launchers_run name scene script)
    add_test(NAME ${name}
             COMMAND runner --headless --quiet --seed 7 --scene ${scene}
                     --data-dir ${launchers_data}/${name} --script ${launchers_scripts}/${script})
  endfunction()
  launchers_run(runner_cannon_knocks_a_grown_character_off "Gallery Cannons" cannon-knocks-off.script)
  launchers_run(runner_small_character_ducks_under_cannon_fire "Gallery Cannons" cannon-small-passes.script)
  launchers_run(runner_boss_takes_its_sizes_and_wins_the_race "Gallery Boss" boss-race.script)
  launchers_run(runner_bigger_player_beats_the_boss "Gallery Boss" boss-race-player-wins.script)
  launchers_run(runner_small_character_runs_under_the_gloves "Gallery Gloves" gloves-small-passes.script)
  launchers_run(runner_grown_character_is_punched_off "Gallery Gloves" gloves-grown-knocked-off.script)
  launchers_run(runner_speed_pads_rush_the_character_to_the_finish "Gallery Boosters" boosters-rush.script)
  launchers_run(runner_glove_hands_a_boss_race_to_the_boss "Gallery Boss Gloves" boss-gloves-hit.script)
  launchers_run(runner_player_ducks_the_glove_then_outgrows_the_boss "Gallery Boss Gloves"
                boss-gloves-duck.script)
endif()
