pexa_add_test(NAME tst_chatmessages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chatmessages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../controller/chat/FakeVoiceMedia.h LABELS pages DEVSERVER LANG TIMEOUT 240)
target_include_directories(tst_chatmessages PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../controller/chat)
pexa_add_test(NAME tst_teacherchats SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_teacherchats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../controller/chat/FakeVoiceMedia.h LABELS pages DEVSERVER LANG TIMEOUT 240)
target_include_directories(tst_teacherchats PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../controller/chat)
