# Canvas, widgets, the pointer event system and the widget driver for tests and scripts.
sr_add_module(engine_ui DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui MODULES engine_runtime engine_tween)
