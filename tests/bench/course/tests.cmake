# The course contents with 30 sub-courses of 20 lectures, all open: from the
# record to the laid-out list. Run with `ctest -L bench -V`; figures are read, never asserted.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_courseblocks ${CMAKE_CURRENT_LIST_DIR}/bench_courseblocks.cpp)
    target_link_libraries(bench_courseblocks PRIVATE app pexa_testsupport Qt6::Gui)
    add_test(NAME bench_courseblocks COMMAND bench_courseblocks)
    set_tests_properties(bench_courseblocks PROPERTIES LABELS bench TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PEXA_KEYCHAIN=memory")
endif()
