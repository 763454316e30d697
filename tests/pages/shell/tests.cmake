pexa_add_test(NAME tst_shell_layers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_shell_layers.cpp LABELS pages)
target_compile_definitions(tst_shell_layers PRIVATE PEXA_SHELL_HOST="${CMAKE_CURRENT_LIST_DIR}/ShellLayersHost.qml")
