pexa_add_test(NAME tst_network SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_network.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NetworkFixture.h LABELS service DEVSERVER TIMEOUT 240)
pexa_add_test(NAME tst_connectivity SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_connectivity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NetworkFixture.h LABELS service)
