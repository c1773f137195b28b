pf_bench(bench_settings_answer pf_crosspromo pf_platform PkgConfig::HTTPLIB)
