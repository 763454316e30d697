# The loaded homes at rest: the share of a core the program takes over a minute
# on a visitor's, the signed-in student's and the teacher's home, nothing
# touched, with the wake-ups and frames meanwhile. On the test command's X
# display when it has one. Figures are read, never asserted.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_homeidle ${CMAKE_CURRENT_LIST_DIR}/bench_homeidle.cpp)
    target_link_libraries(bench_homeidle PRIVATE app pexa_testsupport Qt6::Core)
    target_include_directories(bench_homeidle PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
    target_compile_definitions(bench_homeidle PRIVATE PEXA_PROGRAM="$<TARGET_FILE:pexa>")
    add_dependencies(bench_homeidle pexa devserver)
    # In a session bus with an unlocked keyring: the signed-in tokens are secrets.
    add_test(NAME bench_homeidle COMMAND ${CMAKE_SOURCE_DIR}/tests/unit/keychain/run-with-keyring.sh
        $<TARGET_FILE:bench_homeidle>)
    set_tests_properties(bench_homeidle PROPERTIES LABELS bench TIMEOUT 1800
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;PEXA_BENCH_KEYRING=1;QT_LOGGING_RULES=qt.qpa.*=false")
endif()
