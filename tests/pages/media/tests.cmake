pexa_add_test(NAME tst_pdfviewers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pdfviewers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaSamples.cpp LABELS pages DEVSERVER LANG)
target_compile_definitions(tst_pdfviewers PRIVATE PEXA_MEDIA_HOST="${CMAKE_CURRENT_LIST_DIR}/MediaHost.qml")
pexa_add_test(NAME tst_mediaviews SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mediaviews.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaSamples.cpp LABELS pages LANG)
target_compile_definitions(tst_mediaviews PRIVATE PEXA_MEDIA_HOST="${CMAKE_CURRENT_LIST_DIR}/MediaHost.qml")
find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
pexa_add_test(NAME tst_viewvideo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_viewvideo.cpp LIBS Qt6::WebEngineQuick
    LABELS pages LANG DISPLAY)
target_compile_definitions(tst_viewvideo PRIVATE PEXA_MEDIA_HOST="${CMAKE_CURRENT_LIST_DIR}/MediaHost.qml")
pexa_add_test(NAME tst_webvideo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_webvideo.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER DISPLAY)
target_compile_definitions(tst_webvideo PRIVATE PEXA_MEDIA_HOST="${CMAKE_CURRENT_LIST_DIR}/MediaHost.qml")
pexa_add_test(NAME tst_inpagevideo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_inpagevideo.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 180)
