pexa_add_test(NAME tst_sharedviews SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sharedviews.cpp LABELS pages DEVSERVER LANG)
target_compile_definitions(tst_sharedviews PRIVATE PEXA_GALLERY="${CMAKE_CURRENT_LIST_DIR}/SharedViewsGallery.qml")
