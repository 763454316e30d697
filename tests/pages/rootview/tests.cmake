pexa_add_test(NAME tst_rootview_ar SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_rootview.cpp LABELS pages)
add_test(NAME tst_rootview_en COMMAND tst_rootview_ar)
set_tests_properties(tst_rootview_en PROPERTIES LABELS pages TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PEXA_KEYCHAIN=memory;PEXA_TEST_LANG=en")
# With the system keyring (unreachable on a bare machine) the store opens asynchronously.
add_test(NAME tst_rootview_keyring COMMAND tst_rootview_ar)
set_tests_properties(tst_rootview_keyring PROPERTIES LABELS pages TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
