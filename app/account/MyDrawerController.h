#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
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
    // Settings, terms, password change and account deletion.
    Q_PROPERTY(QString termsText READ termsText NOTIFY changed)
    Q_PROPERTY(QString privacyText READ privacyText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)
    Q_PROPERTY(QString profileCardImage READ profileCardImage NOTIFY changed)
    PEXA_PROPERTY(QString, newPasswordController, setNewPasswordController);
    PEXA_PROPERTY(QString, confirmPasswordController, setConfirmPasswordController);
    PEXA_PROPERTY(bool, newPasswordFilled, setNewPasswordFilled) = false;
    PEXA_PROPERTY(bool, confirmPasswordFilled, setConfirmPasswordFilled) = false;
    PEXA_PROPERTY(bool, hideNewPassword, setHideNewPassword) = true;
    PEXA_PROPERTY(bool, hideConfirmPassword, setHideConfirmPassword) = true;
    // The password form shows its validators' messages once it has been saved.
    PEXA_PROPERTY(bool, changePasswordFormSaved, setChangePasswordFormSaved) = false;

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

    // ---- settings, terms, password, deletion, logout
    enum class PasswordFlag { HideNewPassword, HideConfirmPassword };
    Q_ENUM(PasswordFlag)

    QCoro::Task<> terms();
    QCoro::Task<> privacyPolicy();
    // Validates the password form first; a transport failure goes on to the caller.
    QCoro::Task<> changePassword();
    Q_INVOKABLE void togglePasswordView(MyDrawerController::PasswordFlag flag);
    QCoro::Task<> checkIfAccountCanBeDelete();
    // Both fail towards the caller after the overlay is removed.
    QCoro::Task<> deleteMyAccount();
    QCoro::Task<> logOut();

    // QML starts the operations without awaiting them; failures are logged.
    Q_INVOKABLE void loadTerms();
    Q_INVOKABLE void loadPrivacyPolicy();
    Q_INVOKABLE void submitPasswordChange();
    Q_INVOKABLE void startDeleteCheck();
    // The final confirmation closes once the server has accepted the deletion.
    Q_INVOKABLE void confirmDeletion(int dialogId);
    Q_INVOKABLE void confirmLogout();
    // The language dialog's choice ("en" or "ar"): stored and switched, the dialog
    // closed, then the server told.
    Q_INVOKABLE void chooseLanguage(int dialogId, const QString &code);
    // Opens a link of the terms (external) or of the privacy policy; only web,
    // mail and phone addresses. False, logged, for any other.
    Q_INVOKABLE bool openDocumentLink(const QString &address, bool external);
    // The stored "face" or "finger" switch; never stored counts as on.
    Q_INVOKABLE bool biometricFlag(const QString &key) const;
    Q_INVOKABLE void setBiometricFlag(const QString &key, bool on);
    // True when the password form's fields pass their validators.
    Q_INVOKABLE bool changePasswordFormValid() const;

    QString termsText() const { return m_termsText; }
    QString privacyText() const { return m_privacyText; }
    bool loading() const { return m_loading; }
    bool canDelete() const { return m_canDelete; }
    // The short profile's photo, or the backend's default avatar.
    QString profileCardImage() const;
    static QString defaultAvatar();

Q_SIGNALS:
    void changed();

private:
    void takeLevels(const models::profile::User &user);
    QCoro::Task<> loadText(QString path, QString *target);

    models::profile::Shortprofile m_shortProfile;
    models::profile::User m_user;
    models::profile::Fieldcoins m_fieldCoins;
    QList<models::order::Country> m_countries;
    QList<models::order::City> m_cities;
    QString m_termsText;
    QString m_privacyText;
    bool m_loading = false;
    bool m_canDelete = false;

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
    Q_INVOKABLE void reloadShortProfile();

private:
    models::profile::Contactus m_contactInfo;
    bool m_dataLoaded = false;

    // The help center (MyDrawerHelp.cpp).
    Q_PROPERTY(QVariantList faqs READ faqMaps NOTIFY changed)
    Q_PROPERTY(QVariantMap faqVideoPlayer READ faqVideoPlayer NOTIFY changed)

public:
    // The contact page: the load (failures logged) and its links (a refusal logged).
    Q_INVOKABLE void loadContact();
    Q_INVOKABLE void openLink(const QString &address, bool website);
    // A social link of the contact data ("facebook" … "youtube"); empty before they arrive.
    Q_INVOKABLE QString contactLink(const QString &key) const;
    // GET "faqs"; a failure leaves the list as it was.
    QCoro::Task<> getFaqs();
    Q_INVOKABLE void loadFaqs();
    const QList<models::profile::Faqs> &faqs() const { return m_faqs; }
    QVariantList faqMaps() const;
    // A question or answer as rich text: every "\r\n" starts a paragraph.
    Q_INVOKABLE static QString faqHtml(const QString &text);
    // A link inside a question or an answer; a refusal is only logged.
    Q_INVOKABLE void openFaqLink(const QString &address);
    // The web view opens a FAQ's address only when it is http(s).
    Q_INVOKABLE bool openFaqWebVideo(const QString &address);
    // A prepared direct video: the player handle (landscape unless taller than
    // wide), then the video page; the handle goes when that page closes.
    Q_INVOKABLE void openFaqVideo(const QString &address, int width, int height);
    QVariantMap faqVideoPlayer() const { return m_faqVideoPlayer; }

private:
    QList<models::profile::Faqs> m_faqs;
    QVariantMap m_faqVideoPlayer;
};
