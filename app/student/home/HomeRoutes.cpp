/*
 * Registers the home page's route and, during static initialisation, gives the catalogue a
 * callback that reaches the home controller for its cart actions.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/state/ControllerRegistry.h"
#include "student/home/HomeController.h"

PEXA_ROUTES(RouteDef{
    routes::home, RouteTable::page(QStringLiteral("Pexa.Student.Home"), QStringLiteral("HomePage.qml")), {}, {}})

// The card actions the course pages use are the home controller's.
namespace {
// The constant exists so that its initialiser runs; its value is not read.
[[maybe_unused]] const bool kCartActionsInstalled = [] {
    catalogue::setCartActions([](bool make) -> CartActions * {
        auto &registry = ControllerRegistry::instance();
        return make ? registry.ensure<HomeController>() : registry.findOrNull<HomeController>();
    });
    return true;
}();
} // namespace
