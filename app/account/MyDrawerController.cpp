#include "account/MyDrawerController.h"

#include "core/constatns/Constans.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "student/home/HomeController.h"

#include <QLoggingCategory>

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
    try {
        NetworkService &net = locator().get<NetworkService>();
        auto task = net.getwithTokenReply(QStringLiteral("user/my_profile"));
        const std::optional<ApiReply> reply = co_await std::move(task);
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
                takeLevels(m_user);
            }
        }
    } catch (const std::exception &e) {
        qCWarning(lcDrawer) << "my_profile failed:" << e.what();
    } catch (...) {
        qCWarning(lcDrawer) << "my_profile failed";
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

    auto *home = ControllerRegistry::instance().isRegistered<HomeController>()
                     ? ControllerRegistry::instance().find<HomeController>()
                     : nullptr;
    if (!home || home->sections().isEmpty())
        return;

    const models::category::Sections *section = nullptr;
    for (const auto &s : home->sections())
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

    c.sectionData.title = section ? section->name : Name{};
    c.unvData.title = university ? university->name : Name{};
    c.subjectData.title = subject ? subject->name : Name{};
    if (!section || !university || !subject)
        return;
    storage().saveToDisk(QStringLiteral("subjectData"), storedSelection(c.subjectData));
    storage().saveToDisk(QStringLiteral("unvData"), storedSelection(c.unvData));
    storage().saveToDisk(QStringLiteral("sectionData"), storedSelection(c.sectionData));
}

QCoro::Task<> MyDrawerController::myprofileShort()
{
    try {
        NetworkService &net = locator().get<NetworkService>();
        auto task = net.getwithTokenReply(QStringLiteral("user/my_profile_short"));
        const std::optional<ApiReply> reply = co_await std::move(task);
        if (reply && reply->succeeded()) {
            auto read = reply->record<Shortprofile>();
            if (read.ok()) {
                m_shortProfile = std::move(*read.value);
                storage().saveToDisk(QStringLiteral("finger"), true);
                storage().saveToDisk(QStringLiteral("face"), true);
            }
        }
    } catch (...) {
        // A visitor's refused short profile is expected: nothing to report.
    }
    Q_EMIT changed();
}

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
