pf_bench(bench_puzzle pf_puzzle)
