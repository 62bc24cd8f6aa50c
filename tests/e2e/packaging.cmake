# The installed game runs from anywhere, with the assets installed beside it.
if(TARGET runner)
  add_test(NAME install_runs_from_anywhere
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/install-and-run.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install_runs_from_anywhere PROPERTIES TIMEOUT 300)
endif()
