if(PEXA_BUILD_BENCHMARKS)
    add_executable(bare_quick ${CMAKE_CURRENT_LIST_DIR}/bare_quick.cpp)
    target_link_libraries(bare_quick PRIVATE Qt6::Gui Qt6::Quick Qt6::Qml)
    add_executable(bench_coldstart ${CMAKE_CURRENT_LIST_DIR}/bench_coldstart.cpp)
    target_link_libraries(bench_coldstart PRIVATE app pexa_testsupport Qt6::Core)
    target_compile_definitions(bench_coldstart PRIVATE
        PEXA_PROGRAM="$<TARGET_FILE:pexa>" BARE_QUICK="$<TARGET_FILE:bare_quick>")
    add_dependencies(bench_coldstart pexa bare_quick devserver)
    add_test(NAME bench_coldstart COMMAND bench_coldstart)
    set_tests_properties(bench_coldstart PROPERTIES LABELS bench TIMEOUT 300
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;PEXA_KEYCHAIN=memory")
endif()
