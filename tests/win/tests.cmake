# The Windows host, cross-compiled with mingw-w64 (host/win as its own CMake
# project, with the stand-in engine) and run under Wine: label `wine`.
find_program(PEXA_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(PEXA_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(PEXA_WINE64 wine64)
find_program(PEXA_WINESERVER wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(PEXA_WINESERVER wineserver)
if(NOT PEXA_MINGW_CXX OR NOT PEXA_WINE64 OR NOT PEXA_WINESERVER)
    message(STATUS "Windows host tests: skipped (needs g++-mingw-w64-x86-64-posix and wine64)")
    return()
endif()

include(ExternalProject)
set(win_build ${CMAKE_BINARY_DIR}/win)
set(win_args
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=${CMAKE_CXX_FLAGS_RELWITHDEBINFO}
    -DPEXA_VERSION=${PROJECT_VERSION}
    -DPEXA_WIN_TESTS=ON)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    find_program(PEXA_CCACHE ccache)
    if(PEXA_CCACHE)
        list(APPEND win_args -DCMAKE_CXX_COMPILER_LAUNCHER=${PEXA_CCACHE})
    endif()
endif()
# Built on every build (its own Ninja decides what is out of date), two jobs:
# it is a handful of files beside the main build.
ExternalProject_Add(pexa_win
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/host/win
    BINARY_DIR ${win_build}
    CMAKE_ARGS ${win_args}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${win_build} -j 2
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${win_build}/tests/tst_win32.exe ${win_build}/tests/pexa_testengine.exe)

set(win_run ${CMAKE_CURRENT_LIST_DIR}/run-wine.sh)
# One prefix for every case, made once by the fixture (the first start takes
# the better part of a minute). The cases share it, and some change its DPI,
# so they run one at a time.
set(win_env "WINEPREFIX=${win_build}/wineprefix;PEXA_WINE=${PEXA_WINE64};PEXA_WINESERVER=${PEXA_WINESERVER}")
add_test(NAME win_prefix COMMAND ${win_run} --init)
set_tests_properties(win_prefix PROPERTIES LABELS wine TIMEOUT 300 ENVIRONMENT "${win_env}"
    FIXTURES_SETUP wine_prefix RESOURCE_LOCK wine_prefix)

function(pexa_wine_test name)
    add_test(NAME ${name} COMMAND ${win_run} ${ARGN} WORKING_DIRECTORY ${win_build}/tests)
    set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT 180 ENVIRONMENT "${win_env}"
        FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine_prefix)
endfunction()

# The layer in-process, and the resources of the built program.
pexa_wine_test(win_tst_win32 --dpi 96 -- tst_win32.exe pexa_testengine.exe)

# The program's window at each DPI: placement scaled and cut toward zero,
# hidden after Open, the view filling the client area; closing exits with 0.
foreach(row "96;10;1280x720" "120;12;1600x900" "144;15;1920x1080")
    list(GET row 0 dpi)
    list(GET row 1 origin)
    list(GET row 2 size)
    pexa_wine_test(win_window_dpi${dpi} --dpi ${dpi} --engine close --expect-exit 0
        --expect-line "rect=${origin},${origin},${size}" --expect-line "visible=0"
        --expect-line "class=PEXA_HOST_WINDOW" --expect-line "title=PEXA"
        --expect-line "view-size-is-client=1" --expect-line "child-fills-client=1"
        --expect-line "plugins=22" -- pexa_testengine.exe)
endforeach()

# What the engine is started with: the data folder's paths and the arguments.
pexa_wine_test(win_arguments_none --engine close --expect-exit 0
    --expect-line "args=" --expect-line "assets=data\\assets"
    --expect-line "icu=data\\icudtl.dat" --expect-line "library=data\\app.so" -- pexa_testengine.exe)
pexa_wine_test(win_arguments_kept --engine close --expect-exit 0
    --expect-line "args=[--one][اثنان][three four]"
    -- pexa_testengine.exe --one "اثنان" "three four")

# No engine, or an engine without a view: exit 1 and the message.
foreach(mode fail noview)
    pexa_wine_test(win_engine_${mode} --engine ${mode} --expect-exit 1
        --expect-stderr "Failed to create view controller." -- pexa_testengine.exe)
endforeach()
