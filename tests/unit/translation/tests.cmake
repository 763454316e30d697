pexa_add_test(NAME tst_translation SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_translation.cpp LABELS unit)
target_compile_definitions(tst_translation PRIVATE PEXA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
pexa_add_test(NAME tst_validator SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_validator.cpp LABELS unit)
