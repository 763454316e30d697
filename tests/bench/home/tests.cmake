# The loaded home at rest: the share of a core the program takes over a minute
# on a visitor's home with the stand-in's demo data, nothing touched. On the
# test command's X display when it has one. Figures are read, never asserted.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_homeidle ${CMAKE_CURRENT_LIST_DIR}/bench_homeidle.cpp)
    target_link_libraries(bench_homeidle PRIVATE app pexa_testsupport Qt6::Core)
    target_include_directories(bench_homeidle PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
    target_compile_definitions(bench_homeidle PRIVATE PEXA_PROGRAM="$<TARGET_FILE:pexa>")
    add_dependencies(bench_homeidle pexa devserver)
    add_test(NAME bench_homeidle COMMAND bench_homeidle)
    set_tests_properties(bench_homeidle PROPERTIES LABELS bench TIMEOUT 900
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;QT_LOGGING_RULES=qt.qpa.*=false")
endif()
