pexa_add_test(NAME tst_homepages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_homepages.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 240)
target_compile_definitions(tst_homepages PRIVATE PEXA_LEVELS_HOST="${CMAKE_CURRENT_LIST_DIR}/LevelsHost.qml")
pexa_add_test(NAME tst_homewindow SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_homewindow.cpp LABELS pages)
