# Lints every QML file of the app and the QML hosts of the tests against the
# built module's type information. Any warning fails (unqualified access,
# unknown property or type, failed import, ...); infos do not.
#   cmake -DQMLLINT=... -DSOURCE_DIR=... -DBUILD_DIR=... -DQT_QML_DIR=... -P qmllint.cmake
file(GLOB_RECURSE files ${SOURCE_DIR}/app/*.qml ${SOURCE_DIR}/tests/*.qml)
list(SORT files)
if(EXTRA_FILES)
    list(APPEND files ${EXTRA_FILES})
endif()
file(GLOB_RECURSE resources ${BUILD_DIR}/app/*.qrc)
if(NOT files OR NOT resources)
    message(FATAL_ERROR "nothing to lint (build the app first)")
endif()
set(args --bare -I ${BUILD_DIR}/app/qml -I ${QT_QML_DIR})
foreach(r IN LISTS resources)
    list(APPEND args --resource ${r})
endforeach()
execute_process(COMMAND ${QMLLINT} ${args} ${files}
    WORKING_DIRECTORY ${SOURCE_DIR}/app
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
list(LENGTH files count)
message("${out}")
if(NOT rc EQUAL 0 OR out MATCHES "Warning: ")
    message(FATAL_ERROR "qmllint found problems in ${count} files")
endif()
message("qmllint: ${count} files clean")
