# The score store alone at a million rows: start-up time, resident memory,
# new players a second and the write-ahead log's largest size. scores_prefill
# fills a score file for the server's own load bench.
if(TARGET brondel_scores_lib AND TARGET brondel_score_requests)
  add_library(brondel_score_prefill STATIC ${CMAKE_CURRENT_LIST_DIR}/score_prefill.cpp)
  target_include_directories(brondel_score_prefill PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(brondel_score_prefill PUBLIC brondel_scores_lib brondel_score_requests)
  brondel_warnings(brondel_score_prefill)
  brondel_bench(scores_prefill
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/scores_prefill.cpp
    LIBS brondel_score_prefill)
  brondel_bench(score_store_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/score_store_bench.cpp
    LIBS brondel_score_prefill)
endif()
