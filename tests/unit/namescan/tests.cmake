pexa_add_test(NAME tst_namescan SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_namescan.cpp LABELS unit)
target_compile_definitions(tst_namescan PRIVATE PEXA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
