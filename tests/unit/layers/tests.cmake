pexa_add_test(NAME tst_layers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_layers.cpp LABELS unit)
# The feature modules as the build made them (app/ is read before the tests).
get_property(features GLOBAL PROPERTY PEXA_FEATURES)
set(feature_uris "")
foreach(feature IN LISTS features)
    get_property(uri GLOBAL PROPERTY PEXA_FEATURE_${feature}_URI)
    list(APPEND feature_uris ${uri})
endforeach()
list(JOIN feature_uris "," feature_uris)
target_compile_definitions(tst_layers PRIVATE PEXA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PEXA_FEATURE_URIS="${feature_uris}")
