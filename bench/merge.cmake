pf_bench(bench_merge pf_merge pf_scenes)
