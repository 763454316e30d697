/*
 * Loads the country list once from a bundled JSON resource and answers searches from memory.
 * instance() holds the one object for C++ and create() hands the same one to QML.
 */
#include "account/DialCodes.h"

#include "core/utils/Language.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDialCodes, "pexa.dialcodes")

DialCodes &DialCodes::instance()
{
    // Allocated once and not deleted, so no destructor runs at exit.
    static auto *d = new DialCodes;
    return *d;
}

DialCodes *DialCodes::create(QQmlEngine *, QJSEngine *)
{
    auto *d = &instance();
    // Without this the QML engine would take ownership and delete the object that instance() still
    // returns.
    QJSEngine::setObjectOwnership(d, QJSEngine::CppOwnership);
    return d;
}

DialCodes::DialCodes()
{
    QFile file(QStringLiteral(":/qt/qml/Pexa/Account/countries.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        // The list then stays empty and searches return nothing.
        qCWarning(lcDialCodes) << "country list missing";
        return;
    }
    // Malformed JSON yields an empty array, and a missing key an empty string.
    const QJsonArray all = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &v : all) {
        const QJsonObject o = v.toObject();
        m_countries.push_back({o.value(QStringLiteral("iso")).toString(), o.value(QStringLiteral("en")).toString(),
                               o.value(QStringLiteral("ar")).toString(), o.value(QStringLiteral("code")).toString()});
    }
}

QVariantList DialCodes::search(const QString &query) const
{
    const QString q = query.trimmed();
    const bool arabic = getLanguage() == QLatin1String("ar");
    QVariantList out;
    for (const Country &c : m_countries) {
        // Names and dial code match on any part, the iso code only as a whole: "eg" matches the
        // iso code EG, "e" does not.
        const bool match = q.isEmpty() || c.en.contains(q, Qt::CaseInsensitive) || c.ar.contains(q)
                           || c.code.contains(q) || c.iso.compare(q, Qt::CaseInsensitive) == 0;
        if (match)
            out.append(QVariantMap{{QStringLiteral("iso"), c.iso},
                                   {QStringLiteral("name"), arabic ? c.ar : c.en},
                                   {QStringLiteral("code"), c.code}});
    }
    return out;
}
