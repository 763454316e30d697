#pragma once

#include "core/state/Controller.h"
#include "models/UserModels.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The shared account state of the drawer: the short profile the start-up resets.
class MyDrawerController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
    Q_PROPERTY(QVariantMap shortProfile READ shortProfileMap NOTIFY changed)

public:
    explicit MyDrawerController(QObject *parent = nullptr) : Controller(parent) {}

    // Empties the short profile (a visitor's drawer) and announces a change.
    void onInit() override
    {
        m_shortProfile = {};
        Q_EMIT changed();
    }

    const models::profile::Shortprofile &shortProfile() const { return m_shortProfile; }
    QVariantMap shortProfileMap() const { return m_shortProfile.toMap(); }

Q_SIGNALS:
    void changed();

private:
    models::profile::Shortprofile m_shortProfile;

    // Contact data and outside addresses.
    Q_PROPERTY(QVariantMap contactInfo READ contactInfoMap NOTIFY changed)
    Q_PROPERTY(bool dataLoaded READ dataLoaded NOTIFY changed)

public:
    // GET "contact_us" into contactInfo; dataLoaded tells whether it succeeded.
    QCoro::Task<> contactUs();
    const models::profile::Contactus &contactInfo() const { return m_contactInfo; }
    QVariantMap contactInfoMap() const { return m_contactInfo.toMap(); }
    bool dataLoaded() const { return m_dataLoaded; }
    // Throws LaunchError ("Could not launch " + the address).
    void launchUrlFun(const QString &address, bool website = false);
    // Opens a WhatsApp chat with the number's digits; a failure is only logged.
    Q_INVOKABLE void launchWhatsapp(const QString &phone);
    // The home page's support button: loads the contact data when no number is known yet.
    QCoro::Task<> openSupportChat();
    Q_INVOKABLE void support() { openSupportChat(); }
    // The drawer's maker entry (the version record's address); a failure is only logged.
    Q_INVOKABLE void openMakerLink();
    // The short profile again, after the picture changed.
    void reloadShortProfile();

private:
    models::profile::Contactus m_contactInfo;
    bool m_dataLoaded = false;
};
