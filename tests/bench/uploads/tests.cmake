# A 1 GiB lecture video through the upload queue to the stand-in: the rise of
# resident memory over its value before the upload (sampled every 100 ms), the
# longest wait between two progress reports and the rate. Fails when memory
# rises by more than 64 MB or a second passes without a report.
if(PEXA_BUILD_BENCHMARKS)
    add_executable(bench_upload ${CMAKE_CURRENT_LIST_DIR}/bench_upload.cpp)
    target_link_libraries(bench_upload PRIVATE app pexa_testsupport Qt6::Gui)
    add_dependencies(bench_upload devserver)
    add_test(NAME bench_upload COMMAND bench_upload)
    set_tests_properties(bench_upload PROPERTIES LABELS bench TIMEOUT 600
        ENVIRONMENT "PEXA_DEVSERVER=$<TARGET_FILE:devserver>;PEXA_KEYCHAIN=memory;QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=pexa.net.debug=false")
endif()
