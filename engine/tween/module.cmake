# Tweens: values, transforms and sequences moved over time, updated once a frame.
sr_add_module(engine_tween DIRS ${CMAKE_CURRENT_SOURCE_DIR}/tween MODULES engine_runtime)
