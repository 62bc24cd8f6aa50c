# The main camera, virtual cameras and the brain that blends between them.
sr_add_module(engine_camera DIRS ${CMAKE_CURRENT_SOURCE_DIR}/camera MODULES engine_runtime engine_tween)
