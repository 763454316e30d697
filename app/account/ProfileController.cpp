/*
 * Drives the steps of editing a profile: basic information, alternate number and address, birthday
 * and gender, then the bio. The init methods fill the form properties from the user held by the
 * drawer controller, the submit methods send them, and a success leads to a code sheet, a gift
 * pop-up or the next page. The steps share the four code boxes, the id of the open sheet and the
 * won coins, so these must be reset between uses. Because each step reads the drawer's user and
 * not a reply, the order of reload and init matters.
 */
#include "account/ProfileController.h"

#include "account/CodeBoxes.h"
#include "account/MyDrawerController.h"
#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/time/Clock.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Language.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "models/UserModels.h"
#include "account/AccountPages.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcProfile, "pexa.profile")

namespace {
// The steps and the picture upload all post to this path and differ only in the fields they send.
const QString kUpdate = QStringLiteral("user/update");

NetworkService &net() { return locator().get<NetworkService>(); }

// No reply, a missing data key and a data that is not an object all give an empty object, so
// callers can look up keys without a check.
QJsonObject dataOf(const NetworkService::Result &reply)
{
    return reply ? reply->toObject().value(QStringLiteral("data")).toObject() : QJsonObject();
}

// A reply whose success key is missing or not a boolean counts as refused, just like no reply.
bool succeeded(const NetworkService::Result &reply)
{
    return reply && reply->toObject().value(QStringLiteral("success")).toBool();
}

// `data.coins`, 0 when absent.
int coinsOf(const QJsonObject &data) { return data.value(QStringLiteral("coins")).toInt(); }

// Uses the same three keys as the empty city that getUserAddressData() starts with, so readers of
// selectedCity find them in both cases.
QVariantMap cityMap(const models::order::City &c)
{
    return QVariantMap{
        {QStringLiteral("id"), c.id.value_or(0)}, {QStringLiteral("en"), c.en}, {QStringLiteral("ar"), c.ar}};
}

QString text(const std::optional<QString> &v) { return v.value_or(QString()); }
} // namespace

// The birthday starts at the current day, which birthdayText() and birthdayBody() take for not
// chosen because its year is this year.
ProfileController::ProfileController(QObject *parent)
    : Controller(parent), m_birthday(Clock::instance().now().toLocalTime())
{}

// Null when no drawer controller is registered; the callers then use an empty user or do nothing.
MyDrawerController *ProfileController::drawer() const
{
    return ControllerRegistry::instance().findOrNull<MyDrawerController>();
}

void ProfileController::onInit()
{
    // This method is also the slot for a deleted account, so it can reach this line repeatedly.
    // The unique connection keeps the slot from being attached twice.
    connect(&Session::instance(), &Session::accountDeleted, this, &ProfileController::onInit, Qt::UniqueConnection);
    clearCodes();
    setEmailController({});
    setAvatarUrl({});
    setPickedImagePath({});
}

void ProfileController::onClose()
{
    clearCodes();
    setEmailController({});
}

// Starts the load without awaiting it, so callers go on before the new short profile has arrived.
// reloadProfile() is the one to await when the next line needs the data.
void ProfileController::reloadShortProfile()
{
    if (auto *d = drawer())
        d->myprofileShort();
}

QCoro::Task<> ProfileController::reloadProfile()
{
    if (auto *d = drawer()) {
        auto load = d->myprofile();
        co_await std::move(load);
    }
}

// Index 0 is the section and 1 the second level; any other index gives the third.
QString ProfileController::levelTitle(int index) const
{
    const models::profile::SelectedSections &level = index == 0   ? constans().sectionData
                                                     : index == 1 ? constans().unvData
                                                                  : constans().subjectData;
    return level.title.translated(getLanguage());
}

// ---- basic information

void ProfileController::initDataProfile()
{
    // Emptied first, because the avatar is set below only when the user has a picture; otherwise
    // the former one would stay.
    setAvatarUrl({});
    setPickedImagePath({});
    clearCodes();
    const models::profile::User user = drawer() ? drawer()->user() : models::profile::User{};
    setFirstNameController(text(user.firstName));
    setFatherNameController(text(user.fatherName));
    setLastNameController(text(user.lastName));
    // A stored 965 is shown as +965; basicInfoForm() passes the field through digitsOfCode()
    // before sending it.
    setPhoneCodeController(QStringLiteral("+") + text(user.phoneCode));
    setEmailController(text(user.email));
    setPhoneController(text(user.phone));
    setFirstNameFilled(!m_firstNameController.isEmpty());
    setFatherNameFilled(!m_fatherNameController.isEmpty());
    setLastNameFilled(!m_lastNameController.isEmpty());
    setEmailFilled(!m_emailController.isEmpty());
    // An absent flag counts as no picture. The list is tested as well, since first() must not be
    // called on an empty one.
    if (user.hasMedia.value_or(false) && user.media && !user.media->isEmpty())
        setAvatarUrl(user.media->first().url.value_or(QString()));
    Q_EMIT changed();
}

// Sends the file under a fixed name with the extension of the picked one: a path ending in
// my.album/photo.png gives image.png and the type image/png. Only the part after the last slash is
// searched, so a dot in a folder name does not count.
void ProfileController::addImagePart(MultipartForm &form, const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot + 1) : QString();
    form.addFile(QStringLiteral("image"), path, QStringLiteral("image.") + extension,
                 QByteArrayLiteral("image/") + extension.toUtf8());
}

// An empty path means nothing was picked, and the former picture stays. With updateonly the
// picture is sent at once; otherwise its path waits until basicInfoForm() adds it to the form.
QCoro::Task<> ProfileController::uploadImage(bool updateonly)
{
    auto pick = ImagePicker::instance().pickImage();
    const QString path = co_await std::move(pick);
    if (path.isEmpty())
        co_return;
    setPickedImagePath(path);
    if (updateonly) {
        auto send = UpdateImage();
        co_await std::move(send);
    }
    Q_EMIT changed();
}

QCoro::Task<> ProfileController::UpdateImage()
{
    if (m_pickedImagePath.isEmpty())
        co_return;
    MultipartForm form;
    addImagePart(form, m_pickedImagePath);
    BotToastOverride();
    // reported() logs a failure instead of passing it on, so the lines below also run then and
    // close the overlay.
    auto send = reported(net().postWithFormData(kUpdate, form), lcProfile, "image upload", Report::Log);
    const NetworkService::Result reply = co_await std::move(send);
    const bool accepted = succeeded(reply);
    closeAllLoading();
    // The drawer shows the picked file while the path is set: a refused one must not stay.
    if (!accepted)
        setPickedImagePath({});
    if (auto *d = drawer())
        d->reloadShortProfile();
}

// The anchored pattern must cover the whole text, so an address inside a longer text does not
// match. Before the @ it takes a dotted name or a quoted one, after it four numbers in square
// brackets or a domain whose last label has at least two letters: host.org matches, host alone
// does not.
bool ProfileController::isEmailAddress(const QString &text)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral(
        R"re((?:[^()<>\[\]\\.,;:@"\s]+(?:\.[^()<>\[\]\\.,;:@"\s]+)*|".+")@(?:\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\]|(?:[a-zA-Z0-9-]+\.)+[a-zA-Z]{2,}))re")));
    return re.match(text).hasMatch();
}

// An empty e-mail is accepted, and basicInfoForm() then leaves it out. False means nothing was
// sent; true means only that the sending has begun, as the request runs detached and its failure
// is just logged.
bool ProfileController::submitBasicInfo()
{
    if (!m_emailController.isEmpty() && !isEmailAddress(m_emailController)) {
        showCustomSnackBar(LanguageStore::instance().lang() == QLatin1String("ar")
                               ? QString::fromUtf8("أدخل بريد إلكتروني صالح")
                               : QStringLiteral("Enter Valid Email"));
        return false;
    }
    detach(updateBasicInfo(), lcProfile, "basic information", Report::Log);
    return true;
}

MultipartForm ProfileController::basicInfoForm() const
{
    MultipartForm form;
    form.addField(QStringLiteral("first_name"), m_firstNameController);
    form.addField(QStringLiteral("father_name"), m_fatherNameController);
    form.addField(QStringLiteral("last_name"), m_lastNameController);
    if (!m_emailController.isEmpty())
        form.addField(QStringLiteral("email"), m_emailController);
    // The number and its code go together, and only when the number differs from the stored one.
    // Without a drawer controller the stored one is empty, so any typed number counts as changed.
    const QString stored = drawer() ? text(drawer()->user().phone) : QString();
    if (m_phoneController != stored) {
        form.addField(QStringLiteral("phone"), m_phoneController);
        form.addField(QStringLiteral("phone_code"), digitsOfCode(m_phoneCodeController));
    }
    // The ids come from the app-wide selections, not from the user; a level without an id goes as
    // 0.
    form.addField(QStringLiteral("first_category_id"), QString::number(constans().sectionData.id.value_or(0)));
    form.addField(QStringLiteral("second_category_id"), QString::number(constans().unvData.id.value_or(0)));
    form.addField(QStringLiteral("third_category_id"), QString::number(constans().subjectData.id.value_or(0)));
    if (!m_pickedImagePath.isEmpty())
        addImagePart(form, m_pickedImagePath);
    return form;
}

QCoro::Task<> ProfileController::updateBasicInfo()
{
    // sendPhoneCode() and sendEmailCode() read both values later to choose the next step, so
    // nothing may remain from an earlier save.
    setCoins(0);
    m_emailCodePending = false;
    // The fields are read once, before the suspension, so edits made while the request runs are
    // not part of it.
    const MultipartForm form = basicInfoForm();
    BotToastOverride();
    // Runs also when the request throws; the exception itself goes on to detach() in
    // submitBasicInfo(), which logs it.
    const auto done = finally([this] {
        closeAllLoading();
        reloadShortProfile();
    });
    auto send = net().postWithFormData(kUpdate, form);
    const NetworkService::Result reply = co_await std::move(send);
    if (succeeded(reply)) {
        // The loading overlay has to go before a sheet, pop-up or page opens; the guard would
        // close it only at the end.
        closeAllLoading();
        const QJsonObject data = dataOf(reply);
        const QJsonObject user = data.value(QStringLiteral("user")).toObject();
        // An absent has_media counts as true, so the media list alone decides. An explicit false
        // leaves the avatar as it is.
        if (user.value(QStringLiteral("has_media")).toBool(true)) {
            const QJsonArray media = user.value(QStringLiteral("media")).toArray();
            if (!media.isEmpty())
                setAvatarUrl(media.first().toObject().value(QStringLiteral("url")).toString());
        }
        // Kept for the code sheets: when a code is due, the gift is shown only after it was
        // accepted. The two branches without a code set the coins back to 0.
        setCoins(coinsOf(data));
        // Only the presence of the key counts; the code itself is not read.
        const bool emailCode = user.contains(QStringLiteral("email_activation_code"));
        const bool phoneChanged = user.value(QStringLiteral("phone_changed")).toBool();
        m_emailCodePending = emailCode;
        // When both codes are due, the phone comes first, and sendPhoneCode() opens the e-mail
        // sheet afterwards because m_emailCodePending is set.
        if (phoneChanged && emailCode) {
            showCodeSheet(QLatin1String(kPhoneSheet));
        } else if (phoneChanged) {
            clearCodes();
            showCodeSheet(QLatin1String(kPhoneSheet));
        } else if (emailCode) {
            clearCodes();
            showCodeSheet(QLatin1String(kEmailSheet));
        } else if (coinsOf(data) != 0) {
            // The pop-up receives the step to go on with, so no page is opened here.
            showGiftPopUp(coinsOf(data), AlternateStep);
            setCoins(0);
        } else {
            setCoins(0);
            // initAlternateDate() fills the next page from the drawer's user, so the reload must
            // be finished before it runs.
            auto load = reloadProfile();
            co_await std::move(load);
            auto init = initAlternateDate();
            co_await std::move(init);
            Router::instance().toNamed(routes::alternateData);
        }
    }
    Q_EMIT changed();
}

// ---- alternate number and address

void ProfileController::getUserAddressData()
{
    const models::profile::User user = drawer() ? drawer()->user() : models::profile::User{};
    setStreetController(text(user.street));
    setBuildingNumberController(text(user.buildingNumber));
    setAvenueController(text(user.avenue));
    setFloorController(text(user.floor));
    setFlatController(text(user.flat));
    setShippingPhoneController(text(user.shippingPhone));
    const qint64 cityId = user.cityId.value_or(0);
    // A city missing from the list keeps the empty one with its id, so the hint shows.
    QVariantMap city{
        {QStringLiteral("id"), cityId}, {QStringLiteral("en"), QString()}, {QStringLiteral("ar"), QString()}};
    // An id of 0 means no city, so the list is not searched; alternateDataBody() likewise leaves
    // such an id out.
    if (cityId != 0 && drawer()) {
        for (const auto &c : drawer()->cities())
            if (c.id.value_or(0) == cityId) {
                city = cityMap(c);
                break;
            }
    }
    setSelectedCity(city);
}

// Nothing in here suspends, so the fields are set by the time an awaiting caller goes on and opens
// the page. The address comes from getUserAddressData(), the rest from the same user.
QCoro::Task<> ProfileController::initAlternateDate()
{
    clearCodes();
    getUserAddressData();
    const models::profile::User user = drawer() ? drawer()->user() : models::profile::User{};
    // An empty stored code falls back to 965, so the field shows +965; the number itself may stay
    // empty.
    setSecondPhoneCodeController(
        QStringLiteral("+") + (user.secondaryPhoneCode.isEmpty() ? QStringLiteral("965") : user.secondaryPhoneCode));
    setSecondPhoneController(text(user.secondaryPhone));
    const QString country = text(user.country);
    // An absent country and the text "0" both become 414, the value alternateDataBody() sends; a
    // stored "12" is looked up as 12.
    const qint64 wanted = country.isEmpty() || country == QLatin1String("0") ? 414 : country.toLongLong();
    QVariantMap chosen;
    if (drawer()) {
        for (const auto &c : drawer()->countries())
            if (c.id.value_or(0) == wanted) {
                chosen = QVariantMap{
                    {QStringLiteral("id"), wanted}, {QStringLiteral("en"), c.en}, {QStringLiteral("ar"), c.ar}};
                break;
            }
    }
    // The map is still empty when the list does not hold the wanted id, so a former choice is not
    // kept.
    setSelectedCountry(chosen);
    Q_EMIT changed();
    co_return;
}

void ProfileController::selectCity(const QVariantMap &city)
{
    // An empty map carries no choice, so the former city stays.
    if (city.isEmpty())
        return;
    setSelectedCity(city);
    Q_EMIT changed();
}

// Optional fields go into the body only when filled: with just a street and the city 7, it holds
// country, city_id and street.
JsonBody ProfileController::alternateDataBody() const
{
    JsonBody body;
    body.insert(QStringLiteral("country"), 414);
    if (!m_secondPhoneController.isEmpty()) {
        body.insert(QStringLiteral("secondary_phone"), m_secondPhoneController);
        body.insert(QStringLiteral("secondary_phone_code"), digitsOfCode(m_secondPhoneCodeController));
    }
    const qint64 cityId = m_selectedCity.value(QStringLiteral("id")).toLongLong();
    if (cityId != 0)
        body.insert(QStringLiteral("city_id"), cityId);
    // Keys and fields stand side by side, so another text field of this kind needs only a new pair
    // here.
    const std::pair<const char *, const QString *> fields[] = {{"street", &m_streetController},
                                                               {"building_number", &m_buildingNumberController},
                                                               {"shipping_phone", &m_shippingPhoneController},
                                                               {"avenue", &m_avenueController},
                                                               {"floor", &m_floorController},
                                                               {"flat", &m_flatController}};
    for (const auto &[key, value] : fields)
        if (!value->isEmpty())
            body.insert(QLatin1String(key), *value);
    return body;
}

// Answers with the validator's message, or with an empty text once the request has been started.
// The outcome of the request is not part of the answer.
QString ProfileController::submitAlternateData()
{
    const QString refused = Validator::validatePhone(m_secondPhoneController, m_secondPhoneCodeController);
    if (refused.isEmpty())
        detach(updateAltrenteData(), lcProfile, "alternate data", Report::Log);
    return refused;
}

QCoro::Task<> ProfileController::updateAltrenteData()
{
    setCoins(0);
    BotToastOverride();
    // The profile is read again whatever the server said.
    auto send = reported(sendAlternateData(), lcProfile, "alternate data", Report::Log);
    co_await std::move(send);
    // The overlay goes only after sendAlternateData() has opened its page, pop-up or sheet, or has
    // failed.
    closeAllLoading();
    auto load = reloadProfile();
    co_await std::move(load);
    reloadShortProfile();
}

QCoro::Task<> ProfileController::sendAlternateData()
{
    auto send = net().postwithtoken(kUpdate, alternateDataBody());
    const NetworkService::Result reply = co_await std::move(send);
    // A success without a user is treated as a failure: the exception ends in the log of
    // reported() in updateAltrenteData(), and no next step opens. A refusal or a missing reply
    // just returns below.
    if (reply && !dataOf(reply).contains(QStringLiteral("user")) && succeeded(reply))
        throw std::runtime_error("reply without a user");
    if (!succeeded(reply))
        co_return;
    const QJsonObject data = dataOf(reply);
    setCoins(coinsOf(data));
    // The presence of the key means the second number must be confirmed first. The coins then stay
    // in the property until verifySecondPhoneCode() shows them.
    if (!data.value(QStringLiteral("user")).toObject().contains(QStringLiteral("secondary_activation_code"))) {
        if (coinsOf(data) != 0) {
            // Leaves the current page before the pop-up opens, which takes birthday as its next
            // step.
            Router::instance().back();
            showGiftPopUp(coinsOf(data), BirthdayStep);
        } else {
            initDateOfBirthday();
            Router::instance().toNamed(routes::dateOfBirth);
        }
    } else {
        // The boxes are shared by the three sheets, so digits of an earlier check must go before
        // this one opens.
        clearCodes();
        showCodeSheet(QLatin1String(kSecondPhoneSheet));
    }
}

// ---- date of birth and gender

void ProfileController::initDateOfBirthday()
{
    const models::profile::User user = drawer() ? drawer()->user() : models::profile::User{};
    const QString g = text(user.gender);
    // 1 is male, 2 is female and 0 anything else; birthdayBody() turns the numbers back and leaves
    // out a 0.
    setGender(g == QLatin1String("male") ? 1 : g == QLatin1String("female") ? 2 : 0);
    if (user.birthday) {
        // When the text does not parse as a date with a time, its date alone is tried. A stored
        // 2001-02-03 thus ends as the start of that day in local time.
        QDateTime stored = QDateTime::fromString(*user.birthday, Qt::ISODate);
        if (!stored.isValid()) {
            const QDate day = QDate::fromString(*user.birthday, Qt::ISODate);
            if (day.isValid())
                stored = QDateTime(day, QTime(0, 0));
        }
        // Not an ISO date: no birthday chosen rather than a broken one.
        if (stored.isValid())
            setBirthday(stored.toLocalTime());
    }
    Q_EMIT changed();
}

void ProfileController::updateBirthDay(const QDateTime &date)
{
    setBirthday(date);
    Q_EMIT changed();
}

QDate ProfileController::today() const { return Clock::instance().now().toLocalTime().date(); }

// A date in the current year stands for no choice and gives an empty text, the rule birthdayBody()
// follows too. The third of February 2001 gives "2001 / 2 / 3", without leading zeros.
QString ProfileController::birthdayText() const
{
    const QDate d = m_birthday.date();
    if (d.year() == Clock::instance().now().toLocalTime().date().year())
        return {};
    return QStringLiteral("%1 / %2 / %3").arg(d.year()).arg(d.month()).arg(d.day());
}

// The third of February 2001 goes as "2001/2/3". With no birthday and no gender chosen the body is
// empty, and the request is still sent.
JsonBody ProfileController::birthdayBody() const
{
    JsonBody body;
    const QDate d = m_birthday.date();
    if (d.year() != Clock::instance().now().toLocalTime().date().year())
        body.insert(QStringLiteral("birthday"), QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day()));
    // Any value but 0 and 1 goes out as female, so chooseGender() must be given 0, 1 or 2.
    if (m_gender != 0)
        body.insert(QStringLiteral("gender"), m_gender == 1 ? QStringLiteral("male") : QStringLiteral("female"));
    return body;
}

QCoro::Task<> ProfileController::updateDateOfBirthday()
{
    setCoins(0);
    BotToastOverride();
    // The guard waits for the end of the coroutine, so the overlay also covers the reload of the
    // profile below.
    const auto done = finally([this] {
        closeAllLoading();
        reloadShortProfile();
    });
    auto send = net().postwithtoken(kUpdate, birthdayBody());
    const NetworkService::Result reply = co_await std::move(send);
    // A refusal ends the step on the same page; the guard still closes the overlay.
    if (!succeeded(reply))
        co_return;
    const int won = coinsOf(dataOf(reply));
    // Awaited, because initBio() fills the interests page from the drawer's user.
    auto load = reloadProfile();
    co_await std::move(load);
    if (won != 0) {
        showGiftPopUp(won, InterestsStep);
    } else {
        initBio();
        Router::instance().toNamed(routes::interests);
    }
}

void ProfileController::submitDateOfBirthday()
{
    detach(updateDateOfBirthday(), lcProfile, "date of birth", Report::Log);
}

void ProfileController::chooseGender(int dialogId, int value)
{
    // Set and announced before the dialog closes, so the form behind it already shows the choice.
    setGender(value);
    Q_EMIT changed();
    Overlay::instance().close(dialogId);
}

// ---- interests

void ProfileController::initBio()
{
    const models::profile::User user = drawer() ? drawer()->user() : models::profile::User{};
    setBioController(text(user.bio));
    Q_EMIT changed();
}

QCoro::Task<> ProfileController::updateBio()
{
    setCoins(0);
    BotToastOverride();
    const auto done = finally([this] {
        closeAllLoading();
        reloadShortProfile();
    });
    // The bio is sent even when it is empty, unlike the address fields, so a cleared text reaches
    // the server as well.
    auto send = net().postwithtoken(kUpdate, JsonBody{{QStringLiteral("bio"), m_bioController}});
    const NetworkService::Result reply = co_await std::move(send);
    if (!succeeded(reply))
        co_return;
    const int won = coinsOf(dataOf(reply));
    auto load = reloadProfile();
    co_await std::move(load);
    if (won != 0) {
        showGiftPopUp(won, ProfileStep);
    } else {
        Router &router = Router::instance();
        // Goes back page by page until the profile page is on top. If it is not in the stack, the
        // depth test stops the loop at the last page.
        while (router.depth() > 1 && router.current() != routes::profile)
            router.back();
    }
}

void ProfileController::submitBio() { detach(updateBio(), lcProfile, "interests", Report::Log); }

// ---- the code sheet

QString ProfileController::codeBox(int box) const
{
    switch (box) {
    case 1: return m_code1Controller;
    case 2: return m_code2Controller;
    case 3: return m_code3Controller;
    default: return m_code4Controller;
    }
}

void ProfileController::setCode(int box, const QString &text)
{
    switch (box) {
    case 1: setCode1Controller(text); break;
    case 2: setCode2Controller(text); break;
    case 3: setCode3Controller(text); break;
    default: setCode4Controller(text); break;
    }
}

void ProfileController::clearCodes()
{
    for (int box = 1; box <= 4; ++box)
        setCode(box, {});
    // Only the first three boxes have a filled flag, in editCode() as well.
    setCode1Filled(false);
    setCode2Filled(false);
    setCode3Filled(false);
}

QString ProfileController::code() const
{
    return m_code1Controller + m_code2Controller + m_code3Controller + m_code4Controller;
}

// CodeBoxes::change() works out the new contents, and this method writes back the boxes it names.
// Box numbers start at 1 while edit.boxes starts at 0, so box 3 is edit.boxes[2]. box must lie
// between 1 and 4, or the index used below is out of range.
void ProfileController::editCode(const QString &type, int box, const QString &typed)
{
    const CodeBoxes::Change edit = CodeBoxes::change({codeBox(1), codeBox(2), codeBox(3), codeBox(4)}, box, typed);
    for (const int b : edit.written) {
        setCode(b, edit.boxes[b - 1]);
        const bool filled = !edit.boxes[b - 1].isEmpty();
        if (b == 1)
            setCode1Filled(filled);
        else if (b == 2)
            setCode2Filled(filled);
        else if (b == 3)
            setCode3Filled(filled);
    }
    // The field shows what the controller keeps, also after a refused character.
    Q_EMIT changed();
    // A refused character or an emptied box neither moves the focus nor starts a check.
    if (edit.refused || edit.boxes[box - 1].isEmpty())
        return;
    if (edit.focus) {
        // A request, not a state: the sheet's box takes it as it changes.
        setCodeFocus(edit.focus);
        // Back to 0, so that a later request for the same box is a change again.
        setCodeFocus(0);
        Q_EMIT codeFocusRequested(edit.focus);
    }
    // An emptied box 4 would send three digits and spend an attempt: only a full code is checked.
    if ((box == 1 || box == 4) && CodeBoxes::full(edit.boxes))
        startCheck(type);
}

// Any type but the two phone sheets is checked as an e-mail code.
void ProfileController::startCheck(const QString &type)
{
    // The what-texts name the check, never the code.
    if (type == QLatin1String(kPhoneSheet))
        detach(verifyCode(), lcProfile, "phone code check", Report::Log);
    else if (type == QLatin1String(kSecondPhoneSheet))
        detach(verifySecondPhoneCode(), lcProfile, "alternate number code check", Report::Log);
    else
        detach(verifyEmailCode(), lcProfile, "e-mail code check", Report::Log);
}

void ProfileController::showCodeSheet(const QString &type)
{
    // The id is kept so that an accepted code can close the sheet. There is room for one id only,
    // so an open sheet must be closed before the next is shown.
    m_codeSheet = Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), AccountPages::kVerificationCodeSheet},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("type"), type}}}});
}

// Hands the pop-up the coins and, as a number, the step to continue with. Its id is not kept, so
// nothing here closes it.
void ProfileController::showGiftPopUp(int coins, Step next)
{
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), AccountPages::kGiftPopUp},
         {QStringLiteral("childProperties"),
          QVariantMap{{QStringLiteral("coins"), coins}, {QStringLiteral("nextStep"), int(next)}}}});
}

QCoro::Task<> ProfileController::verifyCode()
{
    // The codes are cleared and the profile read again whatever the server said.
    auto check = reported(sendPhoneCode(), lcProfile, "phone code check", Report::Log);
    co_await std::move(check);
    clearCodes();
    auto load = reloadProfile();
    co_await std::move(load);
    reloadShortProfile();
    Q_EMIT changed();
}

QCoro::Task<> ProfileController::sendPhoneCode()
{
    auto send = net().postwithtoken(QStringLiteral("user/verify_phone_profile"),
                                    JsonBody{{QStringLiteral("activation_code"), code()}});
    const NetworkService::Result reply = co_await std::move(send);
    // A refused code leaves the sheet open, and verifyCode() then empties the boxes for another
    // try.
    if (!succeeded(reply))
        co_return;
    // Must come before showCodeSheet() below, which overwrites the id with that of the e-mail
    // sheet.
    Overlay::instance().close(m_codeSheet);
    // Emptied here already, so that the e-mail sheet does not open with the digits of the phone
    // code.
    clearCodes();
    if (m_emailCodePending) {
        showCodeSheet(QLatin1String(kEmailSheet));
    } else if (m_coins != 0) {
        // No e-mail code was sent: the wizard goes on as after a correct one.
        showGiftPopUp(m_coins, AlternateStep);
    } else {
        auto init = initAlternateDate();
        co_await std::move(init);
        Router::instance().toNamed(routes::alternateData);
    }
}

QCoro::Task<> ProfileController::verifyEmailCode()
{
    // The profile is read again whatever the server said.
    auto check = reported(sendEmailCode(), lcProfile, "e-mail code check", Report::Log);
    co_await std::move(check);
    auto load = reloadProfile();
    co_await std::move(load);
    reloadShortProfile();
    Q_EMIT changed();
}

QCoro::Task<> ProfileController::sendEmailCode()
{
    auto send =
        net().postwithtoken(QStringLiteral("user/verify_code"), JsonBody{{QStringLiteral("email"), m_emailController},
                                                                         {QStringLiteral("activation_code"), code()}});
    const NetworkService::Result reply = co_await std::move(send);
    if (!succeeded(reply))
        co_return;
    Overlay::instance().close(m_codeSheet);
    // The e-mail code is settled, so a later phone check must not ask for it again.
    m_emailCodePending = false;
    // updateBasicInfo() left the coins here until the last code due was accepted.
    if (m_coins != 0) {
        showGiftPopUp(m_coins, AlternateStep);
    } else {
        auto init = initAlternateDate();
        co_await std::move(init);
        Router::instance().toNamed(routes::alternateData);
    }
}

QCoro::Task<> ProfileController::verifySecondPhoneCode()
{
    // The e-mail check uses the same path; the fields of the body tell which contact the code
    // belongs to.
    auto send = net().postwithtoken(
        QStringLiteral("user/verify_code"),
        JsonBody{{QStringLiteral("secondary_phone"), m_secondPhoneController},
                 {QStringLiteral("secondary_phone_code"), digitsOfCode(m_secondPhoneCodeController)},
                 {QStringLiteral("activation_code"), code()}});
    const NetworkService::Result reply = co_await std::move(send);
    if (!succeeded(reply))
        co_return;
    Overlay::instance().close(m_codeSheet);
    // These are the coins of sendAlternateData(), held back until the second number was confirmed.
    if (m_coins != 0) {
        showGiftPopUp(m_coins, BirthdayStep);
    } else {
        initDateOfBirthday();
        Router::instance().toNamed(routes::dateOfBirth);
    }
    // Reached only after an accepted code; a refusal has returned above with the sheet still open.
    reloadShortProfile();
}
