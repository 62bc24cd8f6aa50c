# Animation controllers: authored states, keyframed clips, triggers and clip events.
sr_add_module(engine_anim DIRS ${CMAKE_CURRENT_SOURCE_DIR}/anim MODULES engine_runtime)
