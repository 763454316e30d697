# qmllint over all QML; reads the built app's type information, compiles nothing.
add_test(NAME qmllint COMMAND ${CMAKE_COMMAND}
    -DQMLLINT=$<TARGET_FILE:Qt6::qmllint>
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DQT_QML_DIR=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_QML}
    -P ${CMAKE_CURRENT_LIST_DIR}/qmllint.cmake)
set_tests_properties(qmllint PROPERTIES LABELS lint TIMEOUT 120)
