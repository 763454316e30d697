pexa_app_sources(SOURCES
    RouteNames.h
    RouteTable.cpp RouteTable.h
    Router.cpp Router.h
    PageParts.cpp PageParts.h
    CoreRoutes.cpp
)
