# The sub-course page with its 200 lecture cards beside a bare ListView of 200
# rows: first frame, frame intervals while scrolled to the end, resident memory.
# Figures are read, never asserted.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_subcoursepage ${CMAKE_CURRENT_LIST_DIR}/bench_subcoursepage.cpp)
    target_link_libraries(bench_subcoursepage PRIVATE app pexa_testsupport Qt6::Gui Qt6::Quick)
    add_dependencies(bench_subcoursepage devserver)
    add_test(NAME bench_subcoursepage COMMAND bench_subcoursepage)
    set_tests_properties(bench_subcoursepage PROPERTIES LABELS bench TIMEOUT 600
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;PEXA_KEYCHAIN=memory;QT_LOGGING_RULES=qt.qpa.*=false")
endif()
