pexa_add_test(NAME tst_overlay_views SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_overlay_views.cpp LIBS Qt6::Quick
    LABELS pages)
