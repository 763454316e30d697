/*
 * Gives C++ and QML one shared object, marked as C++-owned so the QML engine never deletes it.
 */
#include "core/state/LeavingPage.h"

#include <QJSEngine>

LeavingPage &LeavingPage::instance()
{
    static auto *p = new LeavingPage;
    return *p;
}

LeavingPage *LeavingPage::create(QQmlEngine *, QJSEngine *)
{
    auto *p = &instance();
    QJSEngine::setObjectOwnership(p, QJSEngine::CppOwnership);
    return p;
}
