pexa_add_test(NAME tst_chartwidget SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chartwidget.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 120)
pexa_add_test(NAME tst_homepageteacher SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_homepageteacher.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 180)
pexa_add_test(NAME tst_seeallteacherpage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_seeallteacherpage.cpp LABELS pages DEVSERVER
    LANG TIMEOUT 180)
pexa_add_test(NAME tst_searchteacher SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_searchteacher.cpp LABELS pages DEVSERVER LANG
    TIMEOUT 180)
