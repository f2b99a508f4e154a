# How fast the world rows unpack: all 1,024 rows as the loading screen takes
# them, and the unpacker's throughput in packed characters per second.
find_package(benchmark REQUIRED)
brondel_bench(unpack_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/unpack_bench.cpp
  LIBS cmap vorn benchmark::benchmark)
