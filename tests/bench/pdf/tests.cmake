# PDF page drawing at the full page's and the preview's width, over a 100-page file.
# Run with `ctest -L bench -V`; the figures are read, never asserted.
find_package(benchmark QUIET)
if(benchmark_FOUND)
    add_executable(bench_pdfpages ${CMAKE_CURRENT_LIST_DIR}/bench_pdfpages.cpp
        ${PROJECT_SOURCE_DIR}/tests/pages/media/MediaSamples.cpp)
    target_include_directories(bench_pdfpages PRIVATE ${PROJECT_SOURCE_DIR}/tests/pages/media)
    target_link_libraries(bench_pdfpages PRIVATE app benchmark::benchmark Qt6::Gui)
    add_test(NAME bench_pdfpages COMMAND bench_pdfpages --benchmark_min_time=0.3)
    set_tests_properties(bench_pdfpages PROPERTIES LABELS bench TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
