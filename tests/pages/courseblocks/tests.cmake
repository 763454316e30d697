pexa_add_test(NAME tst_courseblockspage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_courseblockspage.cpp LABELS pages DEVSERVER
    LANG TIMEOUT 240)
target_compile_definitions(tst_courseblockspage PRIVATE
    PEXA_COURSEBLOCKS_HOST="${CMAKE_CURRENT_LIST_DIR}/CourseBlocksHost.qml")
