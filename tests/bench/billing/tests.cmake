# The billing page with 5 000 orders and 5 000 invoices in each invoice tab:
# from the replies' bytes to the first frame of each tab. Run with
# `ctest -L bench -V`; figures are read, never asserted.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_billing ${CMAKE_CURRENT_LIST_DIR}/bench_billing.cpp)
    target_link_libraries(bench_billing PRIVATE app pexa_testsupport Qt6::Gui)
    add_test(NAME bench_billing COMMAND bench_billing)
    set_tests_properties(bench_billing PROPERTIES LABELS bench TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PEXA_KEYCHAIN=memory")
endif()
