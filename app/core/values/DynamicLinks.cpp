/*
 * Builds a link that wraps a page address, with the id in its query, inside another address on the
 * same domain.
 */
#include "core/values/DynamicLinks.h"

#include "core/values/Settings.h"

#include <QUrl>

namespace {
QString linkTo(const QString &page, qint64 id)
{
    const QString domain = Settings::dynamicLinkDomain();
    const QString target = QStringLiteral("https://%1/%2?id=%3").arg(domain, page).arg(id);
    // Encoding turns "?id=5" into "%3Fid%3D5", keeping it inside `link`. One arg() call fills all
    // markers together, so these percent codes are not taken for markers.
    return QStringLiteral("https://%1?amv=0&apn=%2&ibi=%3&link=%4")
        .arg(domain, QString::fromLatin1(QUrl::toPercentEncoding(Settings::androidPackageId())),
             QString::fromLatin1(QUrl::toPercentEncoding(Settings::iosAppId())),
             QString::fromLatin1(QUrl::toPercentEncoding(target)));
}
}

QString DynamicLinks::activeClass(qint64 id) { return linkTo(QStringLiteral("ActiveClass"), id); }
QString DynamicLinks::payToTeacher(qint64 id) { return linkTo(QStringLiteral("PayToTeacher"), id); }
