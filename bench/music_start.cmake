# Main-thread time of the update that enters a castle and starts its tune, on
# the real host with a sound device (run it under xvfb-run, ALSOFT_DRIVERS=null).
if(TARGET brondel_game AND TARGET brondel_glfw)
  brondel_bench(music_start_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/music_start_bench.cpp
    LIBS brondel_game brondel_glfw
    ASSETS)
endif()
