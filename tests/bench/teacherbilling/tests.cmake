# The teacher's billing page with 5,000 rows in each tab, ten a page: first
# frame, frame intervals while scrolled to the end, resident memory, per tab.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_teacherbilling ${CMAKE_CURRENT_LIST_DIR}/bench_teacherbilling.cpp)
    target_link_libraries(bench_teacherbilling PRIVATE app pexa_testsupport Qt6::Gui Qt6::Quick)
    add_dependencies(bench_teacherbilling devserver)
    add_test(NAME bench_teacherbilling COMMAND bench_teacherbilling)
    set_tests_properties(bench_teacherbilling PROPERTIES LABELS bench TIMEOUT 1200
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;PEXA_KEYCHAIN=memory;QT_LOGGING_RULES=qt.qpa.*=false")
endif()
