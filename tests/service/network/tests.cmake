pexa_add_test(NAME tst_network SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_network.cpp
    LABELS service DEVSERVER TIMEOUT 240)
pexa_add_test(NAME tst_connectivity SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_connectivity.cpp
    LABELS service)
# The record groups' mutation table, each payload read through NetworkService from the stand-in.
pexa_add_test(NAME tst_record_groups_network
    SOURCES ${CMAKE_SOURCE_DIR}/tests/unit/models/tst_record_groups.cpp ${CMAKE_CURRENT_LIST_DIR}/RecordsThroughNetwork.h
    LABELS service models DEVSERVER TIMEOUT 240)
target_include_directories(tst_record_groups_network PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(tst_record_groups_network PRIVATE RECORDS_THROUGH_NETWORK
    MODELS_DATA="${CMAKE_SOURCE_DIR}/tests/unit/models/data" DEVSERVER_DATA="${CMAKE_SOURCE_DIR}/devserver/data")
