# The level list played over and over in one headless process: no error line, every level
# left through its win screen and memory in use flat after the first cycle. The sanitizers
# hold freed memory back on purpose, so there memory is reported but not judged.
if(TARGET runner)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    set(soak_growth 5)
    set(soak_levels 90)
    if(SR_SANITIZE)
      set(soak_growth -1)
      set(soak_levels 40)
    endif()
    add_test(NAME soak_cycles_the_level_list
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/soak/soak.py
                     --runner $<TARGET_FILE:runner> --assets ${SR_ASSETS_DIR}
                     --data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data/soak --levels ${soak_levels}
                     --max-growth ${soak_growth})
    set_tests_properties(soak_cycles_the_level_list PROPERTIES TIMEOUT 600)
  endif()
endif()
