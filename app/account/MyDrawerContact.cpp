/*
 * Loads the support contact data into the shared controller and hands web addresses, phone numbers
 * and the maker link to the launcher. contactUs() fills the contact record and raises the loaded
 * flag only after a complete read. openSupportChat() relies on that record and runs the load
 * itself when it holds no number yet. The load ends in changed(), so QML reads the result through
 * the properties.
 */
#include "account/MyDrawerController.h"

#include "core/values/Constans.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/utils/UrlLauncher.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcContact, "pexa.contact")

QCoro::Task<> MyDrawerController::contactUs()
{
    // The flag is shared with the terms and the privacy policy: the contact page must see
    // it fall, or it shows rows for details that are not there.
    m_dataLoaded = false;
    Q_EMIT changed();
    auto request = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("contact_us"));
    auto load = reported(std::move(request), lcContact, "contact_us", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(load);
    // A failed request or an unreadable record leaves the flag down but keeps the contact record
    // of an earlier load.
    if (reply && reply->succeeded()) {
        auto read = reply->record<models::profile::Contactus>();
        if (read.ok()) {
            m_contactInfo = std::move(*read.value);
            m_dataLoaded = true;
        } else {
            qCWarning(lcContact).noquote() << "contact_us:" << read.error;
        }
    }
    Q_EMIT changed();
}

void MyDrawerController::launchUrlFun(const QString &address, bool website)
{
    UrlLauncher::instance().launchUrlFun(address, website);
}

void MyDrawerController::launchWhatsapp(const QString &phone) { UrlLauncher::instance().launchWhatsapp(phone); }

QCoro::Task<> MyDrawerController::openSupportChat()
{
    if (m_contactInfo.whatsapp.value_or(QString()).isEmpty()) {
        auto load = contactUs();
        co_await std::move(load);
    }
    // Read again after the load, since contactUs() may have filled it; if it is still empty, no
    // chat opens.
    const QString number = m_contactInfo.whatsapp.value_or(QString());
    if (!number.isEmpty())
        launchWhatsapp(number);
}

void MyDrawerController::openMakerLink()
{
    if (!UrlLauncher::instance().tryLaunch(constans().makerLinkUrl()))
        qCInfo(lcContact) << " could not launch ";
}

void MyDrawerController::reloadShortProfile() { myprofileShort(); }
