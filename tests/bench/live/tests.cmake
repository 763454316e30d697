# The broadcast's sending on the generated 720p test source: encoding time per
# picture, and pictures dropped per minute when paced in real time onto a null
# output. Run with `ctest -L bench -V`; the figures are read, never asserted.
find_package(benchmark QUIET)
if(benchmark_FOUND)
    add_executable(bench_livestream ${CMAKE_CURRENT_LIST_DIR}/bench_livestream.cpp)
    target_link_libraries(bench_livestream PRIVATE app pexa_live_stream PkgConfig::PEXA_FFMPEG benchmark::benchmark)
    add_test(NAME bench_livestream COMMAND bench_livestream)
    set_tests_properties(bench_livestream PROPERTIES LABELS bench TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
