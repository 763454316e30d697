pexa_add_test(NAME tst_detailslecturepages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_detailslecturepages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../media/MediaSamples.cpp LABELS pages DEVSERVER LANG TIMEOUT 240)
