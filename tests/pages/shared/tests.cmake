pexa_add_test(NAME tst_sharedviews SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sharedviews.cpp LABELS pages DEVSERVER LANG)
target_compile_definitions(tst_sharedviews PRIVATE PEXA_GALLERY="${CMAKE_CURRENT_LIST_DIR}/SharedViewsGallery.qml")
find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
pexa_add_test(NAME tst_mathview SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mathview.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 180)
target_compile_definitions(tst_mathview PRIVATE PEXA_MATH_HOST="${CMAKE_CURRENT_LIST_DIR}/MathHost.qml")
pexa_add_test(NAME tst_sharedpickers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sharedpickers.cpp LABELS pages LANG)
