pexa_add_test(NAME tst_layers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_layers.cpp LABELS unit)
target_compile_definitions(tst_layers PRIVATE PEXA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
