pexa_app_sources(SOURCES
    RouteTable.cpp RouteTable.h
    Router.cpp Router.h
    CoreRoutes.cpp
)
