pexa_add_test(NAME tst_layers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_layers.cpp LABELS unit)
# The feature modules as the build made them (app/ is read before the tests):
# each one's URI, its folder under app/ and the features it may use.
get_property(features GLOBAL PROPERTY PEXA_FEATURES)
set(feature_rows "")
foreach(feature IN LISTS features)
    get_target_property(uri ${feature} PEXA_URI)
    get_target_property(root ${feature} PEXA_ROOT)
    get_target_property(uses ${feature} PEXA_USES)
    set(used "")
    foreach(u IN LISTS uses)
        string(APPEND used "QStringLiteral(\"${u}\"), ")
    endforeach()
    string(APPEND feature_rows "    {QStringLiteral(\"${uri}\"), QStringLiteral(\"${root}\"), {${used}}},\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/layers_generated/FeatureTable.h CONTENT
"// Made by tests/unit/layers/tests.cmake from the pexa_feature() calls.
#pragma once
#include <QString>
#include <QStringList>
struct FeatureRow
{
    QString uri;
    QString root; // the feature's folder under app/
    QStringList uses;
};
inline const QList<FeatureRow> kFeatureTable{
${feature_rows}};
")
target_include_directories(tst_layers PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/layers_generated)
target_compile_definitions(tst_layers PRIVATE PEXA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
