pf_bench(bench_runtime pf_platform)
