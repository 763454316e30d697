add_executable(tst_keychain ${CMAKE_CURRENT_LIST_DIR}/tst_keychain.cpp)
target_link_libraries(tst_keychain PRIVATE app pexa_testsupport Qt6::Test)
add_test(NAME tst_keychain_real COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-with-keyring.sh $<TARGET_FILE:tst_keychain>)
set_tests_properties(tst_keychain_real PROPERTIES LABELS unit TIMEOUT 60
    ENVIRONMENT "PEXA_TEST_KEYRING=real;QT_QPA_PLATFORM=offscreen")
add_test(NAME tst_keychain_none COMMAND env -u DBUS_SESSION_BUS_ADDRESS $<TARGET_FILE:tst_keychain>)
set_tests_properties(tst_keychain_none PROPERTIES LABELS unit TIMEOUT 60
    ENVIRONMENT "PEXA_TEST_KEYRING=none;QT_QPA_PLATFORM=offscreen")
