pexa_add_test(NAME tst_levelpicker SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_levelpicker.cpp LIBS Qt6::Quick
    LABELS pages LANG)
target_compile_definitions(tst_levelpicker PRIVATE PEXA_SECTIONS="${PROJECT_SOURCE_DIR}/devserver/data/sections.json")
