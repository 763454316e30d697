find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
# The main roads through the whole program over the stand-in's own demo data, in both languages.
pexa_add_test(NAME tst_road SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_road.cpp LIBS Qt6::WebEngineQuick
    LABELS pages DEVSERVER LANG DISPLAY TIMEOUT 300)
