# Rigid bodies, colliders, contacts and queries on Bullet.
sr_add_module(engine_physics DIRS ${CMAKE_CURRENT_SOURCE_DIR}/physics MODULES engine_runtime LIBS PkgConfig::BULLET)
