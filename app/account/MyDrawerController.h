#pragma once

#include "core/state/Controller.h"
#include "models/OrderModels.h"
#include "models/UserModels.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The shared account state: the short profile of the drawer and the headers,
// the full profile with its field coins, countries and cities.
class MyDrawerController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
    Q_PROPERTY(QVariantMap shortProfile READ shortProfileMap NOTIFY changed)
    Q_PROPERTY(QVariantMap user READ userMap NOTIFY changed)
    Q_PROPERTY(QVariantMap fieldCoins READ fieldCoinsMap NOTIFY changed)
    Q_PROPERTY(QVariantList countries READ countryMaps NOTIFY changed)
    Q_PROPERTY(QVariantList cities READ cityMaps NOTIFY changed)

public:
    explicit MyDrawerController(QObject *parent = nullptr) : Controller(parent) {}

    // Empties the short profile (a visitor's drawer) and announces a change.
    void onInit() override;

    // Loads the full profile and takes the user's three levels from it.
    QCoro::Task<> myprofile();
    // Loads the short profile; turns both biometric switches on.
    QCoro::Task<> myprofileShort();

    const models::profile::Shortprofile &shortProfile() const { return m_shortProfile; }
    QVariantMap shortProfileMap() const { return m_shortProfile.toMap(); }
    const models::profile::User &user() const { return m_user; }
    QVariantMap userMap() const { return m_user.toMap(); }
    const models::profile::Fieldcoins &fieldCoins() const { return m_fieldCoins; }
    QVariantMap fieldCoinsMap() const { return m_fieldCoins.toMap(); }
    const QList<models::order::Country> &countries() const { return m_countries; }
    QVariantList countryMaps() const;
    const QList<models::order::City> &cities() const { return m_cities; }
    QVariantList cityMaps() const;

Q_SIGNALS:
    void changed();

private:
    void takeLevels(const models::profile::User &user);

    models::profile::Shortprofile m_shortProfile;
    models::profile::User m_user;
    models::profile::Fieldcoins m_fieldCoins;
    QList<models::order::Country> m_countries;
    QList<models::order::City> m_cities;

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
