/*
 * Registers the two search pages and the level panels' search row with the router, and names the
 * function that sets up the controllers both pages need.
 */
#include "core/router/PageParts.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "student/search/SearchController.h"
#include "student/subscriptions/SubscriptionsController.h"

namespace {
// The course cards of both pages open the locked-course sheet through the subscriptions controller.
void searchPages()
{
    SubscriptionsControllerBinding::dependencies();
    // An already registered controller is reused, so going from one page to the other keeps the
    // text and the results.
    SearchController::ensure();
}
} // namespace

PEXA_ROUTES(RouteDef{routes::search,
                     RouteTable::page(QStringLiteral("Pexa.Student.Search"), QStringLiteral("Search.qml")),
                     searchPages,
                     {}},
            RouteDef{routes::searchAdv,
                     RouteTable::page(QStringLiteral("Pexa.Student.Search"), QStringLiteral("SearchAdv.qml")),
                     searchPages,
                     {}})

PEXA_PAGE_PARTS(PagePart{QString::fromLatin1(parts::levelSearchRow),
                         RouteTable::page(QStringLiteral("Pexa.Student.Search"), QStringLiteral("LevelSearchRow.qml"))})
