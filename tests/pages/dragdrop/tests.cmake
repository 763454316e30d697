pexa_add_test(NAME tst_dragdroplists SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dragdroplists.cpp LABELS pages LANG)
target_compile_definitions(tst_dragdroplists PRIVATE PEXA_DRAGDROP_HOST="${CMAKE_CURRENT_LIST_DIR}/DragDropHost.qml")
