# The display list's own costs: appending a full update's worth of entries,
# and replaying 5,000 image entries through the frame pipeline on both hosts.
if(TARGET brondel_glfw)
  brondel_bench(display_list_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_list_bench.cpp
    LIBS vorn brondel_glfw brondel_headless)
endif()
