/*
 * Keeps the account state that QML reads: it fetches the profiles, the legal texts and the
 * deletion check, changes the password and runs logout and deletion. Coroutines do the requests,
 * and plain invokable methods start them detached with their failures logged. A reply reaches the
 * members only after it was read successfully, and changed() then tells QML. The full profile also
 * feeds the app-wide user and level selections, whose stored ids loadText() later puts into its
 * query.
 */
#include "account/MyDrawerController.h"

#include <functional>

#include "core/values/Constans.h"
#include "core/values/Settings.h"
#include "core/services/AuthService.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/controllers/AppController.h"
#include "core/utils/Language.h"
#include "core/utils/UrlLauncher.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "core/state/LevelTree.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcDrawer, "pexa.drawer")

namespace {
using namespace models::profile;

// The `data` of "user/my_profile".
struct MyProfile
{
    User user{};
    Fieldcoins fieldCoins{};
    QList<models::order::Country> countries{};
    QList<models::order::City> cities{};

    PEXA_RECORD(MyProfile)
};

LocalStorageService &storage() { return locator().get<LocalStorageService>(); }
} // namespace

const models::Schema<MyProfile> &MyProfile::schema()
{
    using namespace models::rules;
    // Built on the first call and shared by every later one.
    static const models::Schema<MyProfile> s{
        {
            models::field<&MyProfile::user, Rec<User>>("user"),
            models::field<&MyProfile::fieldCoins, Rec<Fieldcoins>>("field_coins"),
            models::field<&MyProfile::countries, List<models::order::Country>>("countries"),
            models::field<&MyProfile::cities, List<models::order::City>>("cities"),
        },
        {"user", "field_coins", "countries", "cities"}};
    return s;
}

void MyDrawerController::onInit()
{
    m_shortProfile = {};
    Q_EMIT changed();
}

QCoro::Task<> MyDrawerController::myprofile()
{
    auto request = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("user/my_profile"));
    auto load = reported(std::move(request), lcDrawer, "my_profile", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(load);
    if (reply && reply->succeeded()) {
        auto read = reply->record<MyProfile>();
        if (read.ok()) {
            // The app-wide user is replaced only by a profile that was read whole,
            // so a failed load keeps its picture.
            m_user = read.value->user;
            m_fieldCoins = read.value->fieldCoins;
            m_countries = read.value->countries;
            m_cities = read.value->cities;
            constans().userMain = m_user;
            // ProfileController sends these level ids back with its basic information form, so
            // they must come from the same user as the rest.
            takeLevels(m_user);
        }
    }
    Q_EMIT changed();
}

// The user's levels become the app-wide selections. A title is never left beside
// another level's id, and the three are stored only when the tree holds all three.
void MyDrawerController::takeLevels(const User &user)
{
    auto &c = constans();
    c.sectionData.id = user.firstCategoryId;
    c.unvData.id = user.secondCategoryId;
    c.subjectData.id = user.thirdCategoryId;

    const LevelTree &tree = LevelTree::instance();
    if (tree.sections().isEmpty())
        return;

    // Each level is searched only inside the one found above it. With first category 3 and second
    // category 7, id 7 is looked for only under section 3, so a category of another section does
    // not match.
    const models::category::Sections *section = nullptr;
    for (const auto &s : tree.sections())
        if (s.id == user.firstCategoryId) {
            section = &s;
            break;
        }
    const models::category::DCategory *university = nullptr;
    if (section)
        for (const auto &d : section->secondCategories)
            if (d.id == user.secondCategoryId) {
                university = &d;
                break;
            }
    const models::category::DCategory *subject = nullptr;
    if (university && university->thirdCategories)
        for (const auto &t : *university->thirdCategories)
            if (t.id == user.thirdCategoryId) {
                subject = &t;
                break;
            }

    // A level that was not found gets an empty title. As the search goes downwards, a missing
    // section empties all three.
    c.sectionData.title = section ? section->name : Name{};
    c.unvData.title = university ? university->name : Name{};
    c.subjectData.title = subject ? subject->name : Name{};
    if (!section || !university || !subject)
        return;
    // storedLevelId() reads these three keys back for the query of the terms and the privacy
    // policy, so the names must stay the same in both places.
    storage().saveToDisk(QStringLiteral("subjectData"), storedSelection(c.subjectData));
    storage().saveToDisk(QStringLiteral("unvData"), storedSelection(c.unvData));
    storage().saveToDisk(QStringLiteral("sectionData"), storedSelection(c.sectionData));
}

QCoro::Task<> MyDrawerController::myprofileShort()
{
    // A visitor's short profile is refused: the drawer keeps showing the visitor.
    auto request = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("user/my_profile_short"));
    auto load = reported(std::move(request), lcDrawer, "my_profile_short", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(load);
    if (reply && reply->succeeded()) {
        auto read = reply->record<Shortprofile>();
        if (read.ok()) {
            m_shortProfile = std::move(*read.value);
            storage().saveToDisk(QStringLiteral("finger"), true);
            storage().saveToDisk(QStringLiteral("face"), true);
        }
    }
    Q_EMIT changed();
}

// Builds a new list at each read, so QML holds a copy that does not follow m_countries until
// changed() makes it read again.
QVariantList MyDrawerController::countryMaps() const
{
    QVariantList out;
    for (const auto &c : m_countries)
        out.append(c.toMap());
    return out;
}

QVariantList MyDrawerController::cityMaps() const
{
    QVariantList out;
    for (const auto &c : m_cities)
        out.append(c.toMap());
    return out;
}

// ---------------------------------------------------------------- settings

namespace {
// The stored selection's id; a missing or unreadable entry counts as 0.
qint64 storedLevelId(const char *key)
{
    const auto read = readStoredSelection(storage().getFromDisk(QLatin1String(key)));
    // A selection that was read but carries no id also counts as 0.
    return read.ok() ? read.value->id.value_or(0) : 0;
}
} // namespace

QCoro::Task<> MyDrawerController::terms() { return loadText(QStringLiteral("terms"), &m_termsText); }

QCoro::Task<> MyDrawerController::privacyPolicy() { return loadText(QStringLiteral("privacy_policy"), &m_privacyText); }

// Fetches one legal text for the stored levels and writes it through target, which must outlive
// the request; both callers pass a member of this controller. path is taken by value because the
// coroutine still uses it after the suspension, when a caller's temporary would be gone.
QCoro::Task<> MyDrawerController::loadText(QString path, QString *target)
{
    m_dataLoaded = false;
    // Announced before the request, so that QML sees the flag fall while the reply is awaited.
    Q_EMIT changed();
    // Stored ids 3, 7 and 12 give ?first_category_id=3&second_category_id=7&third_category_id=12;
    // a level that is not stored goes as 0.
    const QString query = QStringLiteral("?first_category_id=%1&second_category_id=%2&third_category_id=%3")
                              .arg(storedLevelId("sectionData"))
                              .arg(storedLevelId("unvData"))
                              .arg(storedLevelId("subjectData"));
    // The path is one of this controller's own ("terms", "privacy_policy").
    const QByteArray what = path.toLatin1();
    auto request = locator().get<NetworkService>().getwithTokenReply(path + query);
    // what is a local of this coroutine, so the bytes behind constData() last across the
    // suspension.
    auto load = reported(std::move(request), lcDrawer, what.constData(), Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(load);
    if (reply && reply->succeeded()) {
        const QJsonValue data = reply->json().toObject().value(QStringLiteral("data"));
        // An empty string counts as loaded. Anything but a string leaves the former text in place
        // and the flag down.
        if (data.isString()) {
            *target = data.toString();
            m_dataLoaded = true;
        } else {
            qCWarning(lcDrawer) << path << "answered without a text";
        }
    }
    Q_EMIT changed();
}

// The validators answer with a message, so an empty answer means the field is accepted.
bool MyDrawerController::changePasswordFormValid() const
{
    return Validator::validatePassword(newPasswordController()).isEmpty()
           && Validator::validatePasswordConf(confirmPasswordController(), newPasswordController()).isEmpty();
}

QCoro::Task<> MyDrawerController::changePassword()
{
    // Raised before the check, so that a refused form shows its messages.
    setChangePasswordFormSaved(true);
    if (!changePasswordFormValid())
        co_return;
    m_loading = true;
    Q_EMIT changed();
    BotToastOverride();
    // The guard runs on every way out, also when the request throws, so neither the loading flag
    // nor the overlay can stay behind.
    const auto done = finally([this] {
        m_loading = false;
        closeAllLoading();
        Q_EMIT changed();
    });
    // Copied before the suspension: the field can be edited while the request runs, and the
    // password stored below must be the one that was sent.
    const QString password = newPasswordController();
    auto task = locator().get<AuthService>().changePassword(password);
    const bool accepted = co_await std::move(task);
    if (accepted) {
        // Logout writes the held value back, so both must take the new one.
        storage().saveToDisk(QStringLiteral("password"), password);
        constans().setSavedPassword(password);
        // The form starts afresh after a success. The saved flag falls with the fields, or the
        // emptied fields could show validation messages at once.
        setNewPasswordController({});
        setConfirmPasswordController({});
        setNewPasswordFilled(false);
        setConfirmPasswordFilled(false);
        setChangePasswordFormSaved(false);
    }
}

void MyDrawerController::togglePasswordView(PasswordFlag flag)
{
    if (flag == PasswordFlag::HideNewPassword)
        setHideNewPassword(!hideNewPassword());
    else
        setHideConfirmPassword(!hideConfirmPassword());
    Q_EMIT changed();
}

// Asks the server whether the account may be deleted and keeps the answer in m_canDelete. A failed
// request leaves the former answer, and loading falls in either case.
QCoro::Task<> MyDrawerController::checkIfAccountCanBeDelete()
{
    m_loading = true;
    Q_EMIT changed();
    auto request = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("user/check_delete_my_account"));
    auto check = reported(std::move(request), lcDrawer, "check_delete_my_account", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(check);
    if (reply && reply->succeeded()) {
        // A missing object or key gives an undefined value here, which isBool() refuses, so it is
        // logged and not taken for a no.
        const QJsonValue v =
            reply->json().toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("can_delete"));
        if (v.isBool())
            m_canDelete = v.toBool();
        else
            qCWarning(lcDrawer) << "check_delete_my_account: can_delete is not a yes/no";
    }
    m_loading = false;
    Q_EMIT changed();
}

namespace {
// Runs a request under the loading overlay, which goes on every road; a failure
// reaches the caller after that.
QCoro::Task<> underOverlay(std::function<QCoro::Task<>()> start)
{
    BotToastOverride();
    // Set before start() is called, so the overlay also goes when start() itself throws.
    const auto closing = finally([] { closeAllLoading(); });
    auto task = start();
    co_await std::move(task);
}
} // namespace

QCoro::Task<> MyDrawerController::deleteMyAccount()
{
    // The lambda captures nothing, so the returned coroutine depends on no local of this method.
    return underOverlay([] { return locator().get<AuthService>().deleteMyAccount(); });
}

QCoro::Task<> MyDrawerController::logOut()
{
    return underOverlay([] { return locator().get<NetworkService>().logOut(); });
}

void MyDrawerController::loadTerms() { detach(terms(), lcDrawer, "terms", Report::Log); }
void MyDrawerController::loadPrivacyPolicy() { detach(privacyPolicy(), lcDrawer, "privacy_policy", Report::Log); }
void MyDrawerController::submitPasswordChange() { detach(changePassword(), lcDrawer, "change_password", Report::Log); }
void MyDrawerController::startDeleteCheck()
{
    detach(checkIfAccountCanBeDelete(), lcDrawer, "check_delete_my_account", Report::Log);
}
void MyDrawerController::confirmDeletion(int dialogId)
{
    // The controller and the id are passed as parameters because those are copied into the
    // coroutine frame. Captures would belong to the lambda object, which is gone at the end of
    // this statement while the deletion is still awaited.
    [](MyDrawerController *self, int id) -> QCoro::Task<> {
        // A failure is logged here and makes deleted false, so the dialog stays open.
        auto deletion = reported(self->deleteMyAccount(), lcDrawer, "delete_my_account", Report::Log);
        const bool deleted = co_await std::move(deletion);
        // The token goes only with an accepted deletion.
        if (deleted && constans().token().isEmpty())
            Overlay::instance().close(id);
    }(this, dialogId);
}
void MyDrawerController::confirmLogout() { detach(logOut(), lcDrawer, "logout", Report::Log); }

void MyDrawerController::chooseLanguage(int dialogId, const QString &code)
{
    // Any other code ends here with the dialog still open and the language unchanged.
    if (code != QLatin1String("en") && code != QLatin1String("ar"))
        return;
    Overlay::instance().close(dialogId);
    detach(changeLanguageTo(code), lcDrawer, "language switch", Report::Log);
    // The server is told only when an AppController is registered; the switch above does not
    // depend on it.
    if (auto *app = ControllerRegistry::instance().findOrNull<AppController>())
        detach(app->changeLanguage(), lcDrawer, "change_language", Report::Log);
}

namespace {
// Limits the two methods below to these storage keys, so that QML cannot read or overwrite another
// entry, such as a stored level, through them.
bool isBiometricKey(const QString &key) { return key == QLatin1String("face") || key == QLatin1String("finger"); }
}

// An unknown key answers false without a look at the storage, while a known key without an entry
// answers true.
bool MyDrawerController::biometricFlag(const QString &key) const
{
    if (!isBiometricKey(key))
        return false;
    const QVariant v = storage().getFromDisk(key);
    return v.isValid() ? v.toBool() : true;
}

void MyDrawerController::setBiometricFlag(const QString &key, bool on)
{
    if (isBiometricKey(key))
        storage().saveToDisk(key, on);
}

bool MyDrawerController::openDocumentLink(const QString &address, bool external)
{
    // On the desktop an outside application and the default handling are the same road.
    Q_UNUSED(external)
    return UrlLauncher::instance().tryLaunch(address);
}

QString MyDrawerController::defaultAvatar() { return Settings::imageHost() + QStringLiteral("avatar_default.png"); }

QString MyDrawerController::profileCardImage() const
{
    // An absent photo and an empty one are treated alike.
    const QString image = m_shortProfile.image.value_or(QString());
    return image.isEmpty() ? defaultAvatar() : image;
}
