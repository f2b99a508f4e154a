# Draw calls and CPU time per frame for 5,000 image draws from one sheet, on
# the real renderer (run it under xvfb-run) and on the headless host.
if(TARGET brondel_glfw AND TARGET brondel_headless)
  brondel_bench(render_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp
    LIBS brondel_glfw brondel_headless)
endif()
