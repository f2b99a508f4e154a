# The score server as its own process under load from the loopback, on files
# pre-filled with up to a million players: paced and flat-out submissions of
# new players, and the paced ones beside 10,000 idle connections.
if(TARGET brondel_scores_lib AND TARGET brondel_score_requests AND TARGET brondel_glfw)
  brondel_bench(scores_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/scores_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/http_load.cpp
    LIBS brondel_score_prefill brondel_score_requests brondel_glfw)
endif()
