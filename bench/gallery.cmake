# The gallery shows the games' sprites too, so it links them through the scenes library.
pf_bench(bench_gallery pf_scenes)
