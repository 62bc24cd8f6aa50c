# The app: windows, the main loop drivers, input scripts and recordings.
set(engine_app_modules engine_core)
foreach(dep render audio ui)
  if(TARGET engine_${dep})
    list(APPEND engine_app_modules engine_${dep})
  endif()
endforeach()
sr_add_module(engine_app DIRS ${CMAKE_CURRENT_SOURCE_DIR}/app MODULES ${engine_app_modules}
  LIBS PkgConfig::SDL2)
