# Each feature folder of app/ has a sources.cmake that calls pexa_app_sources();
# app/CMakeLists.txt collects them into the one `app` library and QML module.
# LIBS are linked into `app` (targets found by the folder's own find_package).
function(pexa_app_sources)
    cmake_parse_arguments(ARG "" "" "SOURCES;QML;RESOURCES;LIBS" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY PEXA_APP_LIBS ${ARG_LIBS})
    foreach(kind SOURCES QML RESOURCES)
        set(list "")
        foreach(f IN LISTS ARG_${kind})
            file(RELATIVE_PATH rel ${PEXA_APP_DIR} ${CMAKE_CURRENT_LIST_DIR}/${f})
            list(APPEND list ${rel})
        endforeach()
        set_property(GLOBAL APPEND PROPERTY PEXA_APP_${kind} ${list})
    endforeach()
endfunction()

# pexa_add_test(NAME name SOURCES ... [LIBS ...] [LABELS ...] [DEVSERVER] [LANG] [DISPLAY])
# A test runs on the offscreen platform; DEVSERVER makes the stand-in's path known.
# DISPLAY (web views, video) runs on the test command's X display (Xvfb) instead
# of the offscreen platform, with Chromium's sandbox off (the tests run as root).
# LANG runs the test twice, as name_ar and name_en, with PEXA_TEST_LANG set to
# the language (the executable stays `name`).
function(pexa_add_test)
    cmake_parse_arguments(ARG "DEVSERVER;LANG;DISPLAY" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "pexa_add_test(${ARG_NAME}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE app pexa_testsupport Qt6::Test ${ARG_LIBS})
    target_precompile_headers(${ARG_NAME} REUSE_FROM pexa_test_pch)
    # A test's moc output is included by its own source, so this file is empty:
    # loading the header would be its whole cost.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON COMPILE_OPTIONS -g0)
    set(env "PEXA_KEYCHAIN=memory;QT_LOGGING_RULES=qt.qpa.*=false;QT_MEDIA_BACKEND=ffmpeg")
    if(ARG_DISPLAY)
        list(APPEND env "QT_QPA_PLATFORM=xcb;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox")
    else()
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(ARG_DEVSERVER)
        add_dependencies(${ARG_NAME} devserver)
        list(APPEND env "PEXA_DEVSERVER=$<TARGET_FILE:devserver>")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    if(ARG_LANG)
        foreach(lang ar en)
            add_test(NAME ${ARG_NAME}_${lang} COMMAND ${ARG_NAME})
            set_tests_properties(${ARG_NAME}_${lang} PROPERTIES ENVIRONMENT "${env};PEXA_TEST_LANG=${lang}"
                TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
        endforeach()
    else()
        add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
        set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT}
            LABELS "${ARG_LABELS}")
    endif()
endfunction()

# A feature folder of app/ (account, student/home, ...) is a static library and
# a QML module of its own, URI Pexa.<Folder>..., linked whole into `app`. Its
# files may use the core and the features named in USES (by URI); the core uses
# none of them. USES is no link: every feature is linked into `app` once, and
# tst_layers holds the code to it. Each folder of a feature lists its own files;
# several calls with one URI add to the same feature.
function(pexa_feature)
    cmake_parse_arguments(ARG "" "URI" "SOURCES;QML;RESOURCES;LIBS;USES" ${ARGN})
    string(REPLACE "." "_" target ${ARG_URI})
    string(TOLOWER ${target} target)
    get_property(known GLOBAL PROPERTY PEXA_FEATURES)
    if(NOT target IN_LIST known)
        set_property(GLOBAL APPEND PROPERTY PEXA_FEATURES ${target})
        set_property(GLOBAL PROPERTY PEXA_FEATURE_${target}_URI ${ARG_URI})
        # Page and resource paths inside the module start at the feature's top folder.
        set_property(GLOBAL PROPERTY PEXA_FEATURE_${target}_ROOT ${CMAKE_CURRENT_LIST_DIR})
    else()
        # A sub-folder may be listed before its parent: the parent is the top folder.
        get_property(root GLOBAL PROPERTY PEXA_FEATURE_${target}_ROOT)
        string(FIND "${root}/" "${CMAKE_CURRENT_LIST_DIR}/" at)
        if(at EQUAL 0)
            set_property(GLOBAL PROPERTY PEXA_FEATURE_${target}_ROOT ${CMAKE_CURRENT_LIST_DIR})
        endif()
    endif()
    set_property(GLOBAL APPEND PROPERTY PEXA_FEATURE_${target}_LIBS ${ARG_LIBS})
    set_property(GLOBAL APPEND PROPERTY PEXA_FEATURE_${target}_USES ${ARG_USES})
    foreach(kind SOURCES QML RESOURCES)
        set(list "")
        foreach(f IN LISTS ARG_${kind})
            list(APPEND list ${CMAKE_CURRENT_LIST_DIR}/${f})
        endforeach()
        set_property(GLOBAL APPEND PROPERTY PEXA_FEATURE_${target}_${kind} ${list})
    endforeach()
endfunction()
