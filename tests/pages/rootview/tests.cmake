pexa_add_test(NAME tst_rootview SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_rootview.cpp LABELS pages LANG)
# With the system keyring (unreachable on a bare machine) the store opens
# asynchronously; no language stored, so the Arabic default is the one shown.
add_test(NAME tst_rootview_keyring COMMAND tst_rootview)
set_tests_properties(tst_rootview_keyring PROPERTIES LABELS pages TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
pexa_add_test(NAME tst_rootlayers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_rootlayers.cpp LABELS pages)
