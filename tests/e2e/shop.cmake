# The shop played through its widgets in its own scene, headless; after each run the saved
# progress is read back from the store, and a later run starts from it as a restarted game.
if(TARGET runner)
  set(shop_store ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/shop-store.cmake)
  set(shop_scripts ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts)

  # One chain of steps per case, each step run after the one before it.
  function(shop_chain chain)
    set(data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data/shop-${chain})
    set(index 0)
    set(step "")
    foreach(arg ${ARGN})
      if(arg MATCHES "^(SEED|RUN|EXPECT)$")
        list(APPEND steps "${step}")
        set(step "${arg}")
      else()
        string(APPEND step "|${arg}")
      endif()
    endforeach()
    list(APPEND steps "${step}")
    set(previous "")
    foreach(step ${steps})
      if(step STREQUAL "")
        continue()
      endif()
      string(REPLACE "|" ";" parts "${step}")
      list(GET parts 0 kind)
      list(GET parts 1 value)
      set(name shop_${chain}_${index}_${kind})
      if(kind STREQUAL "SEED")
        add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DSTORE=${data}/prefs.sqlite -DGEMS=${value} -P ${shop_store})
      elseif(kind STREQUAL "RUN")
        add_test(NAME ${name} COMMAND runner --headless --quiet --scene "Shop Preview" --seed 1
                 --data-dir ${data} --script ${shop_scripts}/${value})
      else()
        add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DSTORE=${data}/prefs.sqlite -DEXPECT=${value} -P ${shop_store})
      endif()
      set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name})
      if(previous)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${previous})
      endif()
      set(previous ${name})
      math(EXPR index "${index} + 1")
    endforeach()
  endfunction()

  set(red GameData.Skin.PurchasedItems.1)
  # The exact price buys and selects the skin and leaves nothing; one gem short does nothing.
  shop_chain(gems_exact SEED 150 RUN shop-buy-red.script
             EXPECT GameData.GemsCount=0,${red}=1,GameData.Skin.CurrentItem=1)
  shop_chain(gems_short SEED 149 RUN shop-buy-red.script
             EXPECT GameData.GemsCount=149,${red}=0,GameData.Skin.CurrentItem=0)
  # Three advertisements for the pink skin, over a restart of the game.
  set(pink GameData.Skin)
  shop_chain(ads SEED 0 RUN shop-ads-first.script
             EXPECT ${pink}.RevisedItemAds.5=2,${pink}.PurchasedItems.5=0,${pink}.CurrentItem=0
             RUN shop-ads-last.script
             EXPECT ${pink}.RevisedItemAds.5=3,${pink}.PurchasedItems.5=5,${pink}.CurrentItem=5)
  # An advertisement closed early pays and counts nothing; one watched to the end pays.
  shop_chain(reward SEED 0 RUN shop-reward.script
             EXPECT GameData.GemsCount=100,GameData.Hat.RevisedItemAds.2=0)
endif()
