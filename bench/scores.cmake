# The score server under load from 64 clients on the loopback: submissions a
# second and latency percentiles, for submissions and for a read-heavy mix.
if(TARGET brondel_score_requests AND TARGET brondel_glfw)
  brondel_bench(scores_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/scores_bench.cpp
    LIBS brondel_score_requests brondel_glfw)
endif()
