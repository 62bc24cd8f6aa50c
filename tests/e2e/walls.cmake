# Whole runs on the brick-wall, brick-figure, emoji and fan galleries, driven by the slider
# only.
if(TARGET runner)
  set(walls_scripts ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts)
  set(walls_data ${CMAKE_CURRENT_BINARY_DIR}/e2e-data)
  foreach(run
      "walls_large_character_breaks_the_walls|Gallery Walls|walls-large-breaks"
      "walls_small_character_is_held_up|Gallery Walls|walls-small-held-up"
      "figures_large_character_breaks_the_figures|Gallery Figures|figures-large-breaks"
      "figures_small_character_is_held_up|Gallery Figures|figures-small-held-up"
      "emoji_large_character_breaks_every_emoji_wall|Gallery Emoji|emoji-large-breaks"
      "fans_lift_a_small_character|Gallery Fans|fans-small-lifted"
      "fans_leave_a_full_size_character_on_the_road|Gallery Fans|fans-full-size-stays")
    string(REPLACE "|" ";" parts "${run}")
    list(GET parts 0 name)
    list(GET parts 1 scene)
    list(GET parts 2 script)
    add_test(NAME runner_${name}
             COMMAND runner --headless --quiet --seed 1 --scene "${scene}"
                     --data-dir ${walls_data}/${name} --script ${walls_scripts}/${script}.script)
  endforeach()
endif()
