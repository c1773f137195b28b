pf_bench(bench_game1 pf_game1)
