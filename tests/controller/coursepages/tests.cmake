# The lecture tests (listed after this folder) link QtPdf and Qt Print Support.
find_package(Qt6 REQUIRED COMPONENTS Pdf PrintSupport)
pexa_add_test(NAME tst_coursepages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_coursepages.cpp
    LABELS controller DEVSERVER TIMEOUT 240)
