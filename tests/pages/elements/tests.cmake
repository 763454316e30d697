pexa_add_test(NAME tst_elementcardspages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_elementcardspages.cpp
    LABELS pages DEVSERVER LANG TIMEOUT 240)
target_compile_definitions(tst_elementcardspages PRIVATE
    PEXA_ELEMENT_CARDS_HOST="${CMAKE_CURRENT_LIST_DIR}/ElementCardsHost.qml")
