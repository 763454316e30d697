/*
 * Collects named page parts and gives QML their files, from one instance shared by C++ and QML.
 */
#include "core/router/PageParts.h"

#include <QJSEngine>

PageParts &PageParts::instance()
{
    static auto *parts = new PageParts;
    return *parts;
}

PageParts *PageParts::create(QQmlEngine *, QJSEngine *)
{
    auto *p = &instance();
    // Keeps the QML engine from deleting the instance C++ still uses.
    QJSEngine::setObjectOwnership(p, QJSEngine::CppOwnership);
    return p;
}

void PageParts::add(PagePart part) { m_parts.push_back(std::move(part)); }

QUrl PageParts::source(const QString &name) const
{
    for (const auto &p : m_parts)
        if (p.name == name)
            return p.source;
    return {};
}
