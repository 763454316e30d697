# Decoding speed of the record layer beside a plain QJsonDocument parse.
# Run with `ctest -L bench -V`; the figures are read, never asserted.
find_package(benchmark QUIET)
find_package(simdjson QUIET)
if(benchmark_FOUND)
    add_executable(bench_records ${CMAKE_CURRENT_LIST_DIR}/bench_records.cpp)
    target_link_libraries(bench_records PRIVATE app benchmark::benchmark)
    if(simdjson_FOUND)
        target_link_libraries(bench_records PRIVATE simdjson::simdjson)
        target_compile_definitions(bench_records PRIVATE HAVE_SIMDJSON)
    endif()
    add_test(NAME bench_records COMMAND bench_records --benchmark_min_time=0.3)
    set_tests_properties(bench_records PROPERTIES LABELS bench TIMEOUT 300)
endif()
