foreach(t tst_student_record_groups tst_teacher_record_groups)
    pexa_add_test(NAME ${t} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${t}.cpp LABELS unit models)
    target_compile_definitions(${t} PRIVATE MODELS_DATA="${CMAKE_CURRENT_LIST_DIR}/../data")
endforeach()
