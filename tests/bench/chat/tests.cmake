# A 2,000-message conversation on the conversation page: first frame, frame
# intervals while scrolled from the newest to the oldest, resident memory; and a
# 64 MB chat document's download time and rise of resident memory. Figures are
# read, never asserted.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_chat ${CMAKE_CURRENT_LIST_DIR}/bench_chat.cpp)
    target_link_libraries(bench_chat PRIVATE app pexa_testsupport Qt6::Gui Qt6::Quick)
    add_dependencies(bench_chat devserver)
    add_test(NAME bench_chat COMMAND bench_chat)
    set_tests_properties(bench_chat PROPERTIES LABELS bench TIMEOUT 600
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;PEXA_KEYCHAIN=memory;QT_LOGGING_RULES=qt.qpa.*=false")
endif()
