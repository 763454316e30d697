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

if(PEXA_BUILD_BENCHMARKS)
    # The full PDF page's push to its first page on screen.
    add_executable(bench_pdfscreen ${CMAKE_CURRENT_LIST_DIR}/bench_pdfscreen.cpp
        ${PROJECT_SOURCE_DIR}/tests/pages/media/MediaSamples.cpp)
    target_include_directories(bench_pdfscreen PRIVATE ${PROJECT_SOURCE_DIR}/tests/pages/media)
    target_link_libraries(bench_pdfscreen PRIVATE app pexa_testsupport Qt6::Gui)
    target_compile_definitions(bench_pdfscreen PRIVATE PEXA_MEDIA_HOST="${PROJECT_SOURCE_DIR}/tests/pages/media/MediaHost.qml")
    add_test(NAME bench_pdfscreen COMMAND bench_pdfscreen)
    set_tests_properties(bench_pdfscreen PROPERTIES LABELS bench TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PEXA_KEYCHAIN=memory")
endif()
