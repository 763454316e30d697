/*
 * Registers two pages, the favourites and the see-all lists. The see-all route also carries a
 * callback that makes sure the course controller exists, while the favourites route leaves that
 * place empty.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/state/ControllerRegistry.h"
#include "student/course/CourseController.h"

PEXA_ROUTES(RouteDef{routes::favorites,
                     RouteTable::page(QStringLiteral("Pexa.Student.Favorites"), QStringLiteral("Favorites.qml")),
                     {},
                     {}},
            // The see-all lists read the course controller's paged lists.
            RouteDef{routes::seeAll,
                     RouteTable::page(QStringLiteral("Pexa.Student.Home"), QStringLiteral("seeall/SeeAll.qml")),
                     [] { ControllerRegistry::instance().ensure<CourseController>(); },
                     {}})
