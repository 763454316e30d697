# The cart page with 200 rows: from the reply's bytes to the laid-out page, and
# the rebuild after one change. Run with `ctest -L bench -V`; figures are read, never asserted.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_cartpage ${CMAKE_CURRENT_LIST_DIR}/bench_cartpage.cpp)
    target_link_libraries(bench_cartpage PRIVATE app pexa_testsupport Qt6::Gui)
    add_test(NAME bench_cartpage COMMAND bench_cartpage)
    set_tests_properties(bench_cartpage PROPERTIES LABELS bench TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PEXA_KEYCHAIN=memory")
endif()
