#include "core/utils/Translation.h"

#include "core/utils/Language.h"

#include <QJSEngine>

Translation &Translation::instance()
{
    static auto *t = new Translation;
    return *t;
}

Translation *Translation::create(QQmlEngine *, QJSEngine *)
{
    auto *t = &instance();
    QJSEngine::setObjectOwnership(t, QJSEngine::CppOwnership);
    return t;
}

QString Translation::t(const QString &key) const { return lookup(key, getLanguage()); }

QString Translation::lookup(const QString &key, const QString &) const
{
    return key; // the tables are not loaded yet
}

QString translate(const QString &key) { return Translation::instance().t(key); }
