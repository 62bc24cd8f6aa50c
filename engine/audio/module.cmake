sr_add_module(engine_audio DIRS ${CMAKE_CURRENT_SOURCE_DIR}/audio MODULES engine_runtime
  LIBS PkgConfig::OPENAL)
