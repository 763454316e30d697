pexa_add_test(NAME tst_notesstorepages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_notesstorepages.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 360)
target_compile_definitions(tst_notesstorepages PRIVATE PEXA_NOTES_STORE_HOST="${CMAKE_CURRENT_LIST_DIR}/NotesStoreHost.qml")
