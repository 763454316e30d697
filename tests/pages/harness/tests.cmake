# The page harness itself: a QML fault in a page fails the test that shows it.
pexa_add_test(NAME tst_pageharness SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pageharness.cpp LABELS pages)
