# The gallery scene uses the platform alone, so the benchmark builds it in rather than linking
# every game through the scenes library.
pf_bench(bench_gallery pf_platform)
if(TARGET bench_gallery)
  target_sources(bench_gallery PRIVATE ${CMAKE_SOURCE_DIR}/src/scenes/gallery_scene.cpp)
endif()
