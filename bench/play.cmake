# CPU of the real game in a real window per frame: the settled title, the hero
# standing on the world, and walking at three window sizes (run it under
# xvfb-run with a screen of at least 1920x1080).
if(TARGET brondel_game AND TARGET brondel_glfw)
  brondel_bench(play_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/play_bench.cpp
    LIBS brondel_game brondel_glfw
    ASSETS)
endif()
