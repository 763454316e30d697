# The see-all list of 1,000 course cards beside a bare ListView of 1,000 rows:
# first frame, frame intervals while scrolled to the end, resident memory. On
# the test command's X display when it has one. Figures are read, never asserted.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_seeall ${CMAKE_CURRENT_LIST_DIR}/bench_seeall.cpp)
    target_link_libraries(bench_seeall PRIVATE app pexa_testsupport Qt6::Gui Qt6::Quick)
    add_dependencies(bench_seeall devserver)
    add_test(NAME bench_seeall COMMAND bench_seeall)
    set_tests_properties(bench_seeall PROPERTIES LABELS bench TIMEOUT 600
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;PEXA_KEYCHAIN=memory;QT_LOGGING_RULES=qt.qpa.*=false")
endif()

# The teacher's see-all course list with 1,000 courses and 1,000 classes held
# (the stand-in's "dev/teacher_rows"), beside the same bare ListView.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_seeallteacher ${CMAKE_CURRENT_LIST_DIR}/bench_seeallteacher.cpp)
    target_link_libraries(bench_seeallteacher PRIVATE app pexa_testsupport Qt6::Gui Qt6::Quick)
    add_dependencies(bench_seeallteacher devserver)
    add_test(NAME bench_seeallteacher COMMAND bench_seeallteacher)
    set_tests_properties(bench_seeallteacher PROPERTIES LABELS bench TIMEOUT 600
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;PEXA_KEYCHAIN=memory;QT_LOGGING_RULES=qt.qpa.*=false")
endif()
