# Whole runs of the level loop through the HUD's widgets and the slider: each plays a short
# test level from a seeded progress, restarts the game on the same data directory, checks
# what the HUD shows then, and reads the saved progress back from the store.
if(TARGET runner)
  find_program(SR_SQLITE3 sqlite3)
  if(NOT SR_SQLITE3)
    message(STATUS "sqlite3 not found: the screens' runner tests are left out")
  else()
    set(screens_scripts ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts)
    set(screens_data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data/screens)
    set(screens_zeros "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]")
    set(screens_item "{\"CurrentItem\":0,\"PurchasedItems\":${screens_zeros},\"RevisedItemAds\":${screens_zeros}}")

    # screens_flow(NAME LEVEL_NUMBER n RUNS script[,flag...]... SHOWS_LEVEL l [SHOWS_GEMS g]
    #              EXPECT regex...)
    # The progress starts on the test level at level number n with no gems; after the runs a
    # restarted game must show "Level <l>" (and <g> gems, when given).
    function(screens_flow name)
      cmake_parse_arguments(F "" "LEVEL_NUMBER;SHOWS_LEVEL;SHOWS_GEMS" "RUNS;EXPECT" ${ARGN})
      set(seed "{\"GameData\":{\"Level\":\"Test Short Level\",\"LevelNumber\":${F_LEVEL_NUMBER},\"GemsCount\":0,\"Sound\":true,\"Skin\":${screens_item},\"Hat\":${screens_item}}}")
      set(check ${screens_data}/${name}-after-restart.script)
      set(gems_check "")
      if(DEFINED F_SHOWS_GEMS)
        set(gems_check "expect-text Hud/GemsHud/Count ${F_SHOWS_GEMS}\n")
      endif()
      file(WRITE ${check} "wait 0.5\nexpect-text Hud/LevelBar/Title Level ${F_SHOWS_LEVEL}\n${gems_check}quit\n")
      set(runs "")
      foreach(run IN LISTS F_RUNS)
        string(APPEND runs "${screens_scripts}/${run}|")
      endforeach()
      string(APPEND runs "${check}")
      string(JOIN "<and>" expect ${F_EXPECT})
      add_test(NAME screens_${name}
               COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:runner> -DSQLITE=${SR_SQLITE3}
                       -DDATA=${screens_data}/${name} -DSEED=${seed} -DRUNS=${runs} -DEXPECT=${expect}
                       -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screens/PlayAndRestart.cmake)
      set_tests_properties(screens_${name} PROPERTIES TIMEOUT 240)
    endfunction()

    # The win screen without a prize: no thanks pays the base gems, collect then next the
    # multiplied ones; either way the next level of the list is stored and the number grows.
    # Where the arrow stops depends on how fast the character reaches the finish, so any
    # multiplier of the scale will do here (the exact arithmetic is tested in-process).
    screens_flow(win_no_thanks LEVEL_NUMBER 1 RUNS screens-win-no-thanks.script SHOWS_LEVEL 2 SHOWS_GEMS 100
                 EXPECT [=["Level":"Level 1","LevelNumber":2,"GemsCount":100,]=])
    screens_flow(win_collect_next LEVEL_NUMBER 1 RUNS screens-win-collect-next.script SHOWS_LEVEL 2
                 EXPECT [=["Level":"Level 1","LevelNumber":2,"GemsCount":(200|300|500),]=])
    # Level 2 awards the orange skin (4) and the pumpkin hat (3): both owned and put on.
    screens_flow(prize_no_thanks LEVEL_NUMBER 2 RUNS screens-prize-no-thanks.script SHOWS_LEVEL 3 SHOWS_GEMS 100
                 EXPECT [=["Level":"Level 1","LevelNumber":3,"GemsCount":100,]=]
                        [=["Skin":{"CurrentItem":4,"PurchasedItems":.0,0,0,0,4,]=]
                        [=["Hat":{"CurrentItem":3,"PurchasedItems":.0,0,0,3,]=])
    screens_flow(prize_collect LEVEL_NUMBER 2 RUNS screens-prize-collect.script SHOWS_LEVEL 3
                 EXPECT [=["LevelNumber":3,"GemsCount":(200|300|500),]=]
                        [=["Skin":{"CurrentItem":4,]=] [=["Hat":{"CurrentItem":3,]=])
    # Offline the collect button only shows the banner: the base gems are paid.
    screens_flow(collect_offline LEVEL_NUMBER 1 RUNS screens-collect-offline.script,--offline
                 SHOWS_LEVEL 2 SHOWS_GEMS 100 EXPECT [=["LevelNumber":2,"GemsCount":100,]=])
    # A retry saves the progress unchanged and plays the same level again.
    screens_flow(fail_retry LEVEL_NUMBER 1 RUNS screens-fail-retry.script SHOWS_LEVEL 1 SHOWS_GEMS 0
                 EXPECT [=["Level":"Test Short Level","LevelNumber":1,"GemsCount":0,]=])
    # A skip pays like a win; on a prize level the prizes are owned but not put on.
    screens_flow(fail_skip LEVEL_NUMBER 1 RUNS screens-fail-skip.script SHOWS_LEVEL 2 SHOWS_GEMS 100
                 EXPECT [=["Level":"Level 1","LevelNumber":2,"GemsCount":100,]=])
    screens_flow(fail_skip_prize LEVEL_NUMBER 2 RUNS screens-fail-skip.script SHOWS_LEVEL 3 SHOWS_GEMS 100
                 EXPECT [=["LevelNumber":3,"GemsCount":100,]=]
                        [=["Skin":{"CurrentItem":0,"PurchasedItems":.0,0,0,0,4,]=]
                        [=["Hat":{"CurrentItem":0,"PurchasedItems":.0,0,0,3,]=])
    # The HUD's widgets of a level in play, under the paths scripts use.
    add_test(NAME screens_list_widgets
             COMMAND runner --headless --quiet --list-widgets --frames 30 --data-dir ${screens_data}/list)
    set_tests_properties(screens_list_widgets PROPERTIES PASS_REGULAR_EXPRESSION
                         "Hud/LevelBar/Title.*Hud/LevelBar/Marker5/Text.*Hud/GemsHud/Count.*Hud/SoundSetting.*Hud/Shop/OpenButton")
    # The sound switch, then a whole level played after a restart: the switch stays off.
    screens_flow(sound_kept LEVEL_NUMBER 1 RUNS screens-sound-off.script screens-win-no-thanks.script
                 SHOWS_LEVEL 2 SHOWS_GEMS 100 EXPECT [=["LevelNumber":2,"GemsCount":100,"Sound":false,]=])
  endif()
endif()
