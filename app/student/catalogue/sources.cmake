pexa_feature(URI Pexa.Student.Catalogue
    SOURCES ItemTypes.h ItemTypes.cpp CatalogueEvents.h CatalogueEvents.cpp CatalogueMarks.h CatalogueMarks.cpp
        PackageCountdowns.h PackageCountdowns.cpp CardRoles.h CardRoles.cpp CardRules.h CardRules.cpp
        CartActions.h CartActions.cpp)
