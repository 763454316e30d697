pexa_add_test(NAME tst_notesstore SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_notesstore.cpp
    LABELS controller DEVSERVER TIMEOUT 180)
