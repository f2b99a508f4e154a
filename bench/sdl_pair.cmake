# Our renderer against SDL2's on the same 5,000 sprites: two programs,
# run in turns by bench/sdl_pair.sh.
if(TARGET brondel_glfw)
  brondel_bench(sprites_ours
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/sprites_ours.cpp
    LIBS brondel_glfw)
  find_package(PkgConfig)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
  endif()
  if(SDL2_FOUND)
    brondel_bench(sprites_sdl
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/sprites_sdl.cpp
      LIBS PkgConfig::SDL2)
  endif()
endif()
