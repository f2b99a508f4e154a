# How long the loading screen's stages take: every world row unpacked into the
# grid, and the longest stage with the game's own assets (it must fit well
# inside one update).
if(TARGET brondel_game AND TARGET brondel_headless_driver)
  brondel_bench(loading_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/loading_bench.cpp
    LIBS brondel_headless_driver brondel_game
    ASSETS)
endif()
