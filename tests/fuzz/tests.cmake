# The record fuzzer is built by clang outside this build; the test exists only
# where clang++-14 is installed (label fuzz, FUZZ_SECONDS bounds the run).
find_program(PEXA_CLANGXX clang++-14)
if(PEXA_CLANGXX)
    add_test(NAME fuzz_records COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz-records.sh
        ${CMAKE_BINARY_DIR}/fuzz)
    set_tests_properties(fuzz_records PROPERTIES LABELS fuzz TIMEOUT 900
        ENVIRONMENT "CXX_FUZZ=${PEXA_CLANGXX}")
endif()
