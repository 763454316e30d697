pexa_add_test(NAME tst_registry SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_registry.cpp LABELS unit)
pexa_add_test(NAME tst_registryhelpers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_registryhelpers.cpp LABELS unit)
