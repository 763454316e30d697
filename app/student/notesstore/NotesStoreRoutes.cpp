/*
 * Ties the notes store's route name to its QML page and the binding that registers its controller.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "student/notesstore/NotesStoreController.h"

PEXA_ROUTES(RouteDef{
    routes::notesStore,
    RouteTable::page(QStringLiteral("Pexa.Student.NotesStore"), QStringLiteral("NotesStoreScreen.qml")),
    NotesStoreBinding::dependencies,
    {}})
