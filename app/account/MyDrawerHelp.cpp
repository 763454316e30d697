// The help center's questions and their videos.
#include "account/MyDrawerController.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/utils/RichText.h"
#include "core/utils/UrlLauncher.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcHelp, "pexa.help")

QCoro::Task<> MyDrawerController::getFaqs()
{
    auto request = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("faqs"));
    auto load = reported(std::move(request), lcHelp, "faqs", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(load);
    if (reply && reply->succeeded()) {
        auto read = reply->record<QList<models::profile::Faqs>>();
        if (read.ok())
            m_faqs = std::move(*read.value);
        else
            qCWarning(lcHelp).noquote() << "faqs:" << read.error;
    }
    // Emitted after a failure too; the list is then the former one.
    Q_EMIT changed();
}

void MyDrawerController::loadFaqs() { getFaqs(); }

void MyDrawerController::loadContact() { contactUs(); }

QString MyDrawerController::contactLink(const QString &key) const
{
    if (!m_dataLoaded)
        return {};
    const auto &c = m_contactInfo;
    // The table holds pointers to the optionals, so no link is copied except the one returned. It
    // must not outlive this call.
    const std::pair<const char *, const std::optional<QString> *> links[] = {
        {"facebook", &c.facebook}, {"instagram", &c.instagram}, {"tiktok", &c.tiktok},  {"telegram", &c.telegram},
        {"snapchat", &c.snapchat}, {"xplatform", &c.xplatform}, {"youtube", &c.youtube}};
    for (const auto &[name, value] : links)
        if (key == QLatin1String(name))
            return value->value_or(QString());
    // An unknown key gets the same empty answer as a link the server did not send.
    return {};
}

void MyDrawerController::openLink(const QString &address, bool website)
{
    // launchUrlFun() throws when the address cannot be launched. QML calls this method, and an
    // exception must not travel through Qt's call into it, so it ends here as a log line.
    try {
        launchUrlFun(address, website);
    } catch (const std::exception &e) {
        qCInfo(lcHelp) << e.what();
    }
}

QVariantList MyDrawerController::faqMaps() const
{
    QVariantList out;
    for (const auto &f : m_faqs)
        out.append(f.toMap());
    return out;
}

QString MyDrawerController::faqHtml(const QString &text) { return RichText::fromServerHtml(text); }

void MyDrawerController::openFaqLink(const QString &address)
{
    if (!UrlLauncher::instance().tryLaunch(address))
        qCInfo(lcHelp) << "Could not launch a link of the help center";
}

bool MyDrawerController::openFaqWebVideo(const QString &address)
{
    const QUrl url(address);
    // QUrl gives the scheme in lower case, so HTTPS passes as well. An address without a scheme is
    // refused like one with a foreign scheme.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        qCWarning(lcHelp) << "help video address refused: not a web address";
        return false;
    }
    return Router::instance().toNamed(routes::videoWebView, {{QStringLiteral("url"), address}});
}

void MyDrawerController::openFaqVideo(const QString &address, int width, int height)
{
    // A video of 1280 by 720 gives landscape true and one of 720 by 1280 false; equal sides, 0 by
    // 0 included, count as landscape.
    m_faqVideoPlayer = {{QStringLiteral("url"), address},
                        {QStringLiteral("landscape"), !(height > width)},
                        {QStringLiteral("isLargeScreen"), constans().isLargeScreen()},
                        {QStringLiteral("startAt"), 0}};
    // Announced before the navigation, so that the handle can already be read when the page is
    // built.
    Q_EMIT changed();
    // A coroutine of its own waits for the page, so this method returns to QML without waiting for
    // it to close. The parameters are copied into the coroutine frame; captures would be lost with
    // the lambda object.
    [](MyDrawerController *self, QString address) -> QCoro::Task<> {
        auto page = Router::instance().toNamedForResult(
            routes::viewVideo, {{QStringLiteral("url"), address}, {QStringLiteral("player"), self->m_faqVideoPlayer}});
        co_await std::move(page);
        self->m_faqVideoPlayer.clear();
        Q_EMIT self->changed();
    }(this, address);
}
