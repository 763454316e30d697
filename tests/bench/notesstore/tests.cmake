# The notes store page over 100 courses of 10 notes (1,000 note rows) and 10
# packages beside a bare ListView of 1,000 rows: first frame, frame intervals
# while scrolled to the end, resident memory. Figures are read, never asserted.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_notesstore ${CMAKE_CURRENT_LIST_DIR}/bench_notesstore.cpp)
    target_link_libraries(bench_notesstore PRIVATE app pexa_testsupport Qt6::Gui Qt6::Quick)
    add_dependencies(bench_notesstore devserver)
    add_test(NAME bench_notesstore COMMAND bench_notesstore)
    set_tests_properties(bench_notesstore PROPERTIES LABELS bench TIMEOUT 600
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;PEXA_KEYCHAIN=memory;QT_LOGGING_RULES=qt.qpa.*=false")
endif()
