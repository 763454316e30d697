# The record fuzzer: clang++-14 with libFuzzer, ASan and UBSan. Its objects are
# build steps of their own (compiled by clang beside the rest of the build);
# the test only runs it. Without clang-14 and libclang-rt-14-dev it is skipped.
set(PEXA_FUZZ_SECONDS 60 CACHE STRING "How long the fuzz_records test fuzzes")
# The number of cases of the target's switch; every fixture is a seed for each.
set(PEXA_FUZZ_READERS 58)

find_program(PEXA_CLANGXX clang++-14)
if(PEXA_CLANGXX AND NOT PEXA_FUZZ_PROBED STREQUAL PEXA_CLANGXX)
    # Some installs have clang but not its fuzzer runtime: try one link.
    set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/fuzz_probe)
    file(WRITE ${probe}.cpp
        "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n")
    execute_process(COMMAND ${PEXA_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe}.cpp -o ${probe}
        RESULT_VARIABLE probe_rc OUTPUT_QUIET ERROR_QUIET)
    if(probe_rc EQUAL 0)
        set(PEXA_FUZZ_WORKS ON CACHE INTERNAL "")
    else()
        set(PEXA_FUZZ_WORKS OFF CACHE INTERNAL "")
    endif()
    set(PEXA_FUZZ_PROBED ${PEXA_CLANGXX} CACHE INTERNAL "")
endif()
if(NOT PEXA_CLANGXX OR NOT PEXA_FUZZ_WORKS)
    message(STATUS "fuzz_records: skipped (needs clang++-14 with libFuzzer: Debian clang-14 and libclang-rt-14-dev)")
    return()
endif()

set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
file(GLOB fuzz_sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/app/models/*.cpp ${CMAKE_SOURCE_DIR}/app/models/teacher/*.cpp)
list(SORT fuzz_sources)
list(APPEND fuzz_sources ${CMAKE_CURRENT_LIST_DIR}/fuzz_records.cpp)
get_target_property(qt_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
get_target_property(qt_definitions Qt6::Core INTERFACE_COMPILE_DEFINITIONS)
list(TRANSFORM qt_includes PREPEND -I)
list(REMOVE_DUPLICATES qt_definitions)
# Some definitions are generator expressions that are empty in a configuration
# (QT_NO_DEBUG in Debug): a bare -D would swallow the next flag.
set(defs "")
foreach(d IN LISTS qt_definitions)
    list(APPEND defs "-D$<IF:$<BOOL:${d}>,${d},PEXA_FUZZ_NO_DEFINE>")
endforeach()
set(qt_definitions ${defs})
set(fuzz_flags -std=c++20 -gline-tables-only -O1 -fPIC
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -I${CMAKE_SOURCE_DIR}/app ${qt_includes} ${qt_definitions})
set(fuzz_objects "")
foreach(src IN LISTS fuzz_sources)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    string(REGEX REPLACE "[/.]" "_" stem ${rel})
    set(obj ${fuzz_dir}/obj/${stem}.o)
    add_custom_command(OUTPUT ${obj}
        COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${PEXA_CLANGXX} ${fuzz_flags}
            -MD -MF ${obj}.d -c ${src} -o ${obj}
        DEPENDS ${src}
        DEPFILE ${obj}.d
        COMMENT "Building fuzzer object ${rel}"
        COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND fuzz_objects ${obj})
endforeach()
add_custom_command(OUTPUT ${fuzz_dir}/fuzz_records
    COMMAND ${PEXA_CLANGXX} -fsanitize=fuzzer,address,undefined ${fuzz_objects}
        $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:simdjson::simdjson> -o ${fuzz_dir}/fuzz_records
    DEPENDS ${fuzz_objects}
    COMMENT "Linking the record fuzzer"
    VERBATIM)

# Seeds: the record fixtures and the stand-in's data, written in one run.
add_executable(fuzz_write_seeds ${CMAKE_CURRENT_LIST_DIR}/write_seeds.cpp)
file(GLOB fuzz_fixtures CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/unit/models/data/*.json ${CMAKE_SOURCE_DIR}/devserver/data/*.json)
list(SORT fuzz_fixtures)
add_custom_command(OUTPUT ${fuzz_dir}/seeds.stamp
    COMMAND fuzz_write_seeds ${fuzz_dir}/seeds ${PEXA_FUZZ_READERS} ${fuzz_fixtures}
    COMMAND ${CMAKE_COMMAND} -E touch ${fuzz_dir}/seeds.stamp
    DEPENDS fuzz_write_seeds ${fuzz_fixtures}
    COMMENT "Writing the fuzzer's seeds"
    VERBATIM)
add_custom_target(fuzz_records ALL DEPENDS ${fuzz_dir}/fuzz_records ${fuzz_dir}/seeds.stamp)

# New inputs go to corpus/ (kept between runs); seeds/ stays as written.
file(MAKE_DIRECTORY ${fuzz_dir}/corpus)
add_test(NAME fuzz_records COMMAND ${fuzz_dir}/fuzz_records -max_total_time=${PEXA_FUZZ_SECONDS}
    -max_len=65536 -print_final_stats=1 ${fuzz_dir}/corpus ${fuzz_dir}/seeds
    WORKING_DIRECTORY ${fuzz_dir})
math(EXPR fuzz_timeout "${PEXA_FUZZ_SECONDS} + 120")
set_tests_properties(fuzz_records PROPERTIES LABELS fuzz TIMEOUT ${fuzz_timeout}
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
