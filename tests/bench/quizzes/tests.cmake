if(PEXA_BUILD_BENCHMARKS)
    # The question body with a formula in its text and in each of four answers,
    # beside the same question without formulas: time to all typeset and memory.
    find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
    add_executable(bench_quizpage ${CMAKE_CURRENT_LIST_DIR}/bench_quizpage.cpp)
    target_link_libraries(bench_quizpage PRIVATE app pexa_testsupport Qt6::Gui Qt6::WebEngineQuick)
    add_test(NAME bench_quizpage COMMAND bench_quizpage)
    set_tests_properties(bench_quizpage PROPERTIES LABELS bench TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=xcb;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox;PEXA_KEYCHAIN=memory")
endif()
