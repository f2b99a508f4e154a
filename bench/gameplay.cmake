# CPU time of one gameplay update of the real game on the headless host: the
# overworld, a castle with a full wave, and the update that enters a castle.
find_package(benchmark REQUIRED)
if(TARGET brondel_game AND TARGET brondel_headless_driver)
  brondel_bench(gameplay_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/gameplay_bench.cpp
    LIBS brondel_headless_driver brondel_game benchmark::benchmark
    ASSETS)
endif()
