find_package(Qt6 REQUIRED COMPONENTS Pdf PrintSupport)
pexa_add_test(NAME tst_lecturetabs SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lecturetabs.cpp
    LIBS Qt6::Pdf Qt6::PrintSupport LABELS controller DEVSERVER TIMEOUT 240)
