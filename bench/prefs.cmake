pf_bench(bench_prefs pf_platform)
