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

if(PEXA_BUILD_BENCHMARKS)
    # The teacher's quiz page with 60 questions, each with an equation, all typeset:
    # push to first frame and resident memory.
    add_executable(bench_quizauthorpage ${CMAKE_CURRENT_LIST_DIR}/bench_quizauthorpage.cpp)
    target_link_libraries(bench_quizauthorpage PRIVATE app pexa_testsupport Qt6::Gui Qt6::Quick Qt6::WebEngineQuick)
    add_dependencies(bench_quizauthorpage devserver)
    add_test(NAME bench_quizauthorpage COMMAND bench_quizauthorpage)
    set_tests_properties(bench_quizauthorpage PROPERTIES LABELS bench TIMEOUT 400
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox;PEXA_KEYCHAIN=memory")
endif()
