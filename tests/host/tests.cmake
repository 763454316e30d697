add_library(fakeapp MODULE ${CMAKE_CURRENT_LIST_DIR}/fakeapp.cpp)
set_target_properties(fakeapp PROPERTIES PREFIX "" OUTPUT_NAME fakeapp)
target_include_directories(fakeapp PRIVATE ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(fakeapp PRIVATE Qt6::Quick)

add_executable(tst_host ${CMAKE_CURRENT_LIST_DIR}/tst_host.cpp)
target_link_libraries(tst_host PRIVATE pexa_host_support Qt6::Test)
target_compile_definitions(tst_host PRIVATE
    PEXA_HOST_PROGRAM="$<TARGET_FILE:pexa>" FAKE_APP_LIBRARY="$<TARGET_FILE:fakeapp>")
add_dependencies(tst_host pexa fakeapp)
add_test(NAME tst_host COMMAND tst_host)
set_tests_properties(tst_host PROPERTIES LABELS host TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
