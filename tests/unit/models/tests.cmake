foreach(t tst_record_groups tst_record_rules)
    pexa_add_test(NAME ${t} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${t}.cpp LABELS unit models)
    target_compile_definitions(${t} PRIVATE
        MODELS_DATA="${CMAKE_CURRENT_LIST_DIR}/data" DEVSERVER_DATA="${CMAKE_SOURCE_DIR}/devserver/data")
endforeach()
