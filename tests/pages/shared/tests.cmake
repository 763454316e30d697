pexa_add_test(NAME tst_sharedviews_ar SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sharedviews.cpp LABELS pages DEVSERVER)
target_compile_definitions(tst_sharedviews_ar PRIVATE PEXA_GALLERY="${CMAKE_CURRENT_LIST_DIR}/SharedViewsGallery.qml")
add_test(NAME tst_sharedviews_en COMMAND tst_sharedviews_ar)
set_tests_properties(tst_sharedviews_en PROPERTIES LABELS pages TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PEXA_KEYCHAIN=memory;PEXA_TEST_LANG=en;PEXA_DEVSERVER=$<TARGET_FILE:devserver>")
