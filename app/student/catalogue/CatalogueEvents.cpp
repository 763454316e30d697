/*
 * Creates the one event object on first use and never deletes it.
 */
#include "student/catalogue/CatalogueEvents.h"

CatalogueEvents &CatalogueEvents::instance()
{
    static CatalogueEvents *events = new CatalogueEvents;
    return *events;
}
