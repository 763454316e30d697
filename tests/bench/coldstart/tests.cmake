if(PEXA_BUILD_BENCHMARKS)
    add_executable(bare_quick ${CMAKE_CURRENT_LIST_DIR}/bare_quick.cpp)
    find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
    target_link_libraries(bare_quick PRIVATE Qt6::Gui Qt6::Quick Qt6::Qml Qt6::WebEngineQuick)
    target_include_directories(bare_quick PRIVATE ${CMAKE_SOURCE_DIR}/app)
    add_executable(bench_coldstart ${CMAKE_CURRENT_LIST_DIR}/bench_coldstart.cpp)
    target_link_libraries(bench_coldstart PRIVATE app pexa_testsupport Qt6::Core)
    target_include_directories(bench_coldstart PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
    target_compile_definitions(bench_coldstart PRIVATE
        PEXA_PROGRAM="$<TARGET_FILE:pexa>" BARE_QUICK="$<TARGET_FILE:bare_quick>")
    add_dependencies(bench_coldstart pexa bare_quick devserver)
    # In a session bus with an unlocked keyring: the signed-in student's token is a secret.
    add_test(NAME bench_coldstart COMMAND ${CMAKE_SOURCE_DIR}/tests/unit/keychain/run-with-keyring.sh
        $<TARGET_FILE:bench_coldstart>)
    set_tests_properties(bench_coldstart PROPERTIES LABELS bench TIMEOUT 300
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;PEXA_BENCH_KEYRING=1;QT_LOGGING_RULES=qt.qpa.*=false")
endif()
