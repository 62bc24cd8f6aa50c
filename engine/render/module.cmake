# The renderer draws what the scene holds; the camera and the UI are optional partners, so
# the module links them only when their folders are part of the build.
sr_present_modules(render_modules camera ui)
sr_add_module(engine_render DIRS ${CMAKE_CURRENT_SOURCE_DIR}/render MODULES ${render_modules}
  LIBS PkgConfig::SDL2 PkgConfig::EPOXY)
foreach(partner camera ui)
  if(TARGET engine_${partner})
    string(TOUPPER ${partner} upper)
    target_compile_definitions(engine_render PUBLIC SR_HAS_${upper}=1)
  endif()
endforeach()
