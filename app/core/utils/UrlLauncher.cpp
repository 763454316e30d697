/*
 * Hands web, mail and phone addresses, local files and chat links to one opener, which is the
 * system's unless another is set. Addresses and chat links must pass isAllowed() before open() is
 * reached; files are checked for existence instead. launchUrlFun() reports failure by throwing,
 * and the other launching methods return false, each failure leaving a warning in the log.
 */
#include "core/utils/UrlLauncher.h"

#include "core/services/NetworkService.h"
#include "core/values/Settings.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcLaunch, "pexa.launch")

namespace {
// A phone or mail address, and the values of a query (the chat link's phone),
// stay out of the log.
QString loggable(const QString &address, const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Only the scheme is kept here, since the number or mail address is the rest of the URL.
    if (scheme == QLatin1String("tel") || scheme == QLatin1String("sms") || scheme == QLatin1String("mailto"))
        return scheme + QStringLiteral(":…");
    return url.hasQuery() ? NetworkService::loggableAddress(url) : address;
}
}

LaunchError::LaunchError(const QString &address)
    : std::runtime_error((QStringLiteral("Could not launch ") + address).toStdString()), address(address)
{}

UrlLauncher &UrlLauncher::instance()
{
    static UrlLauncher launcher;
    return launcher;
}

void UrlLauncher::setOpener(Opener opener) { m_opener = std::move(opener); }

bool UrlLauncher::isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A web address needs a host and a mail or phone address needs a path, so a bare "https:" or
    // "tel:" is refused.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"))
        return !url.path().isEmpty();
    return false;
}

// An empty std::function tests false, which is how clearing the opener brings back the system's.
bool UrlLauncher::open(const QUrl &url) const { return m_opener ? m_opener(url) : QDesktopServices::openUrl(url); }

void UrlLauncher::launchUrlFun(const QString &address, bool website)
{
    Q_UNUSED(website)
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // The order matters: a refused address short-circuits the test and never reaches the opener.
    if (!isAllowed(url) || !open(url)) {
        qCWarning(lcLaunch).noquote() << "Could not launch" << loggable(address, url);
        throw LaunchError(address);
    }
}

bool UrlLauncher::tryLaunch(const QString &address)
{
    try {
        launchUrlFun(address);
        return true;
    } catch (const LaunchError &) {
        return false;
    }
}

bool UrlLauncher::openFile(const QString &path)
{
    const QFileInfo info(path);
    // isAllowed() is not asked because it refuses the file scheme. A folder fails isFile() and is
    // not opened.
    if (path.isEmpty() || !info.isFile() || !open(QUrl::fromLocalFile(info.absoluteFilePath()))) {
        qCWarning(lcLaunch).noquote() << "Could not open the file" << info.fileName();
        return false;
    }
    return true;
}

QUrl UrlLauncher::whatsappLink(const QString &phone)
{
    QString digits;
    // Signs, blanks and dashes are dropped: "+965 1234-5678" becomes "96512345678".
    for (const QChar c : phone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(Settings::whatsappHost());
    url.setPath(QStringLiteral("/send"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("phone"), digits);
    url.setQuery(query);
    return url;
}

bool UrlLauncher::launchWhatsapp(const QString &phone)
{
    const QUrl link = whatsappLink(phone);
    if (isAllowed(link) && open(link))
        return true;
    qCWarning(lcLaunch).noquote() << "Could not launch" << loggable(link.toString(), link);
    return false;
}
