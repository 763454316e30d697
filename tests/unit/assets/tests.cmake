pexa_add_test(NAME tst_assets SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_assets.cpp LIBS Qt6::Gui LABELS unit)
target_compile_definitions(tst_assets PRIVATE PEXA_APP_SOURCE_DIR="${CMAKE_SOURCE_DIR}/app")
