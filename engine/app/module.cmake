# The app: windows, the main loop drivers, input scripts and recordings.
sr_present_modules(engine_app_modules render audio ui)
sr_add_module(engine_app DIRS ${CMAKE_CURRENT_SOURCE_DIR}/app MODULES ${engine_app_modules}
  LIBS PkgConfig::SDL2)
