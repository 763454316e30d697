find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
# The main roads through the whole program over the stand-in's own demo data, in both languages.
pexa_add_test(NAME tst_road SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_road.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 300)
# A screen-reader user's road, by the accessibility tree alone: levels, sign-in, a course into the cart, the payment page's Pay.
pexa_add_test(NAME tst_screenreader SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_screenreader.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 300)
