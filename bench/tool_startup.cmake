pf_bench(bench_tool_startup)
if(TARGET bench_tool_startup)
  add_executable(pf_plain_program plain_program.cpp)
  target_compile_options(pf_plain_program PRIVATE ${PF_WARNINGS})
  target_compile_definitions(bench_tool_startup PRIVATE
    PF_APP_PATH="$<TARGET_FILE:pebblefort>"
    PF_PLAIN_PROGRAM_PATH="$<TARGET_FILE:pf_plain_program>"
    PF_ASSETS_DIR="${PF_SOURCE_ASSETS}")
  add_dependencies(bench_tool_startup pebblefort pf_plain_program)
endif()
