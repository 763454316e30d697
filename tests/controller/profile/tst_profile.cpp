/*
 * Drives the profile controller through its wizard steps and checks the results from outside: the
 * requests logged by the test server, the dialogs on the overlay and the routes on the router.
 * Before each test row, init() builds a manual clock, a signed-in session, both controllers and a
 * visible page, and cleanup() takes them down again. A test usually fills controller fields,
 * queues a reply with f.script(), triggers a save or types a code, then reads the newest logged
 * request. The free helpers at the top turn logged bodies into ordered lists, because the order of
 * parts and keys is checked as well as their values.
 */
#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/time/Clock.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Language.h"
#include "models/UserModels.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// A plain form field leaves fileName and type empty; a file part fills all four.
struct Part
{
    QString name, fileName, type, value;
};

// The parts of a multipart request of the log, in order.
QList<Part> partsOf(const QJsonObject &request)
{
    // Everything after "boundary=" is taken as the boundary, so it has to be the last parameter of
    // the header. Quotes around it are removed, since the delimiters in the body are written
    // without them.
    const QString type = StandInFixture::header(request, QStringLiteral("Content-Type"));
    QString boundary = type.section(QStringLiteral("boundary="), 1).trimmed();
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QString body = request.value("body").toString();
    QList<Part> out;
    // Splitting also yields the text before the first delimiter and the "--" tail of the closing
    // one. Neither contains a blank line after headers, so the search for an empty line below
    // drops both.
    const QStringList chunks = body.split(QStringLiteral("--") + boundary);
    // This pattern would also match inside filename="...", and only the first match is used. It
    // gives the field name because name comes before filename in the part's header.
    static const QRegularExpression name(QStringLiteral("name=\"([^\"]*)\""));
    static const QRegularExpression file(QStringLiteral("filename=\"([^\"]*)\""));
    static const QRegularExpression ctype(QStringLiteral("Content-Type: *([^\\r\\n]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString &c : chunks) {
        const int end = c.indexOf(QStringLiteral("\r\n\r\n"));
        if (end < 0)
            continue;
        const QString head = c.left(end);
        Part p;
        p.name = name.match(head).captured(1);
        p.fileName = file.match(head).captured(1);
        // Only file parts report a type; a text part keeps it empty even if it carries a
        // Content-Type header.
        p.type = p.fileName.isEmpty() ? QString() : ctype.match(head).captured(1);
        // The 4 skips the blank line that ends the headers. The line break before the next
        // delimiter belongs to the delimiter, so exactly one is cut and breaks within the value
        // survive.
        p.value = c.mid(end + 4);
        if (p.value.endsWith(QStringLiteral("\r\n")))
            p.value.chop(2);
        out << p;
    }
    return out;
}

QStringList names(const QList<Part> &parts)
{
    QStringList out;
    for (const auto &p : parts)
        out << p.name;
    return out;
}

// Returns a marker for a missing part, so that a field left out is not mistaken for one sent
// empty. With duplicate names the first part wins.
QString value(const QList<Part> &parts, const QString &n)
{
    for (const auto &p : parts)
        if (p.name == n)
            return p.value;
    return QStringLiteral("<absent>");
}

// The keys of a JSON body as sent, in order.
QStringList keysInOrder(const QString &body)
{
    // Works on the raw text because QJsonObject sorts its keys and would lose the order sent. The
    // colon must follow the closing quote directly, so the body has to be compact JSON; keys of
    // nested objects would be listed too.
    static const QRegularExpression key(QStringLiteral("\"(\\w+)\":"));
    QStringList out;
    for (auto it = key.globalMatch(body); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// Builds a successful reply to a save. Leaving coins out omits the key altogether, which is a
// different reply from one with coins set to 0.
QJsonObject updateReply(const QJsonObject &user, const QJsonValue &coins = QJsonValue::Undefined)
{
    QJsonObject data{{"user", user}};
    if (!coins.isUndefined())
        data.insert("coins", coins);
    return {{"success", true}, {"message", ""}, {"data", data}};
}

// Global because qInstallMessageHandler() takes a plain function pointer, which cannot carry a
// reference to the test object.
QStringList captured;
// Nothing is passed on to the former handler, so messages do not reach the console while this one
// is installed.
void capture(QtMsgType, const QMessageLogContext &, const QString &message) { captured << message; }
} // namespace

// The profile wizard's operations against the stand-in, with the overlay layer
// on screen so that the gift pop-up's delay runs on a manual clock.
class ProfileTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // The page must be on screen for the gift pop-up to be created as an item and start its delay.
    PageHarness m_page;
    // Both controllers are replaced in init(), so neither pointer may be kept from one test row to
    // the next.
    MyDrawerController *drawer = nullptr;
    ProfileController *profile = nullptr;
    std::unique_ptr<ScopedManualClock> clock;

    // The top dialog: "sheet:<type>", "gift:<coins>:<step>" or "".
    QString top() const
    {
        // The last entry of the overlay's list is the topmost dialog. The sheet or pop-up itself
        // is described by the child entries of that dialog's properties, not by the dialog entry.
        const QVariantList all = Overlay::instance().dialogs();
        if (all.isEmpty())
            return {};
        const QVariantMap p = all.last().toMap().value("properties").toMap();
        const QString source = p.value("childSource").toString();
        const QVariantMap child = p.value("childProperties").toMap();
        if (source.endsWith("VerficationCodeBottomSheet"))
            return "sheet:" + child.value("type").toString();
        if (source.endsWith("GiftPopUp"))
            return QStringLiteral("gift:%1:%2").arg(child.value("coins").toInt()).arg(child.value("nextStep").toInt());
        // An unexpected dialog yields its own source, so a failed comparison names what was
        // actually open.
        return source;
    }
    // Joins the four boxes, so an empty box leaves no gap: "123" tells that three boxes are filled
    // but not which ones.
    QString codes() const
    {
        return profile->code1Controller() + profile->code2Controller() + profile->code3Controller()
               + profile->code4Controller();
    }
    // Sets the boxes through the plain setters, bypassing editCode(). mid() past the end gives an
    // empty string, so "123" empties box 4 and "" empties all four.
    void fillCodes(const QString &digits)
    {
        profile->setCode1Controller(digits.mid(0, 1));
        profile->setCode2Controller(digits.mid(1, 1));
        profile->setCode3Controller(digits.mid(2, 1));
        profile->setCode4Controller(digits.mid(3, 1));
    }
    // Enters digits as a user would, one editCode() call per box, with boxes counted from 1. For
    // "1234" the last call is box 4 with "4", and that one triggers the check.
    void type(const QString &sheet, const QString &digits)
    {
        for (int i = 0; i < digits.size(); ++i)
            profile->editCode(sheet, i + 1, digits.mid(i, 1));
    }
    // Decodes the newest save only; the log may also hold earlier ones. No save at all gives an
    // empty list, so a comparison fails instead of reading out of range.
    QList<Part> lastForm()
    {
        const QJsonArray all = f.requestsTo("user/update");
        return all.isEmpty() ? QList<Part>{} : partsOf(all.last().toObject());
    }
    QString lastRawBody(const QString &path)
    {
        const QJsonArray all = f.requestsTo(path);
        return all.isEmpty() ? QString() : all.last().toObject().value("body").toString();
    }

private Q_SLOTS:
    // The server is started once and shared by all tests; per-test state is set up in init().
    void initTestCase() { QVERIFY(f.startServer()); }

    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang("en");
        // The clock has to exist before the controllers that tick on it. Its fixed start also
        // keeps results independent of the day the tests run.
        clock = std::make_unique<ScopedManualClock>(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        f.signIn();
        drawer = ControllerRegistry::instance().put(new MyDrawerController);
        profile = ControllerRegistry::instance().put(new ProfileController);
        // Loads the user that the profile controller's init functions read from. This is already
        // one request to user/my_profile, so tests counting those need a baseline.
        PEXA_AWAIT(drawer->myprofile());
        QVERIFY(drawer->user().id.has_value());
        // "/Profile" becomes the bottom of the route stack, which the tests comparing
        // Router::names() rely on.
        QVERIFY(Router::instance().toNamed("/Profile"));
        QVERIFY(m_page.showPage({}, QSize(1280, 800)));
    }

    void cleanup()
    {
        // The page goes first, while the controllers it shows still exist.
        m_page.reset();
        f.cleanup();
        clock.reset(); // after the controllers that tick on it
    }

    void basicInfoForm_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("phoneCode");
        QTest::addColumn<QString>("image"); // a file name to pick, "" none
        QTest::addColumn<bool>("levels");
        QTest::addColumn<QStringList>("parts");
        // The lists are joined in the order in which the parts are sent, since the test compares
        // whole lists. The local list hides the free function names() in this function.
        const QStringList names{"first_name", "father_name", "last_name"};
        const QStringList levels{"first_category_id", "second_category_id", "third_category_id"};
        QTest::newRow("empty e-mail, same phone") << ""
                                                  << "55500001"
                                                  << "+965"
                                                  << "" << false << names + levels;
        QTest::newRow("e-mail as typed") << " a@b.co "
                                         << "55500001"
                                         << "+965"
                                         << "" << true << names + QStringList{"email"} + levels;
        // The number and its country code are sent together, and only when they differ from the
        // loaded profile, as the rows keeping 55500001 with +965 show.
        QTest::newRow("changed phone") << ""
                                       << "55500009"
                                       << "+44"
                                       << "" << true << names + QStringList{"phone", "phone_code"} + levels;
        QTest::newRow("picked .PNG") << ""
                                     << "55500001"
                                     << "+965"
                                     << "face.PNG" << false << names + levels + QStringList{"image"};
    }
    void basicInfoForm()
    {
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, phoneCode);
        QFETCH(QString, image);
        QFETCH(bool, levels);
        QFETCH(QStringList, parts);
        // This state is global and outlives a test row, so it is emptied before the row sets its
        // own ids. A level that was not picked is still sent, as "0".
        constans().sectionData = {};
        constans().unvData = {};
        constans().subjectData = {};
        if (levels) {
            constans().sectionData.id = 1;
            constans().unvData.id = 101;
            constans().subjectData.id = 102;
        }
        profile->initDataProfile();
        QCOMPARE(profile->phoneCodeController(), QStringLiteral("+965"));
        profile->setFirstNameController(" Sara ");
        profile->setEmailController(email);
        profile->setPhoneController(phone);
        profile->setPhoneCodeController(phoneCode);
        // Declared outside the if so that the directory, which is deleted with this object, still
        // holds the picture while updateBasicInfo() uploads it.
        QTemporaryDir dir;
        if (!image.isEmpty()) {
            const QString path = dir.filePath(image);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("picture");
            file.close();
            profile->setPickedImagePath(path);
        }
        PEXA_AWAIT(profile->updateBasicInfo());
        const QList<Part> form = lastForm();
        QCOMPARE(names(form), parts);
        // The blanks around the name are expected back, which pins that the text is sent
        // untrimmed.
        QCOMPARE(value(form, "first_name"), QStringLiteral(" Sara "));
        QCOMPARE(value(form, "first_category_id"), levels ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(value(form, "second_category_id"), levels ? QStringLiteral("101") : QStringLiteral("0"));
        QCOMPARE(value(form, "third_category_id"), levels ? QStringLiteral("102") : QStringLiteral("0"));
        if (parts.contains("email"))
            QCOMPARE(value(form, "email"), email);
        if (parts.contains("phone")) {
            QCOMPARE(value(form, "phone"), phone);
            // The plus sign is for display only: "+44" in the field goes out as "44".
            QCOMPARE(value(form, "phone_code"), QStringLiteral("44"));
        }
        if (!image.isEmpty()) {
            // The upload is renamed, but the extension keeps its case and also forms the type:
            // face.PNG becomes image.PNG with image/PNG. last() works because the image is the
            // final part.
            QCOMPARE(form.last().fileName, QStringLiteral("image.PNG"));
            QCOMPARE(form.last().type, QStringLiteral("image/PNG"));
        }
    }

    void replyBranches_data()
    {
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<QJsonValue>("coins");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<int>("coinsKept");
        QTest::addColumn<QString>("route"); // the top route once 5 s have passed
        // The phone sheet takes precedence when both codes are due. This row keeps the old digits
        // in the boxes, whereas a changed phone alone or an e-mail code alone clears them.
        QTest::newRow("phone changed with an e-mail code")
            << QJsonObject{{"phone_changed", true}, {"email_activation_code", "x"}} << QJsonValue(QJsonValue::Undefined)
            << "sheet:1"
            << "9876" << 0 << "/Profile";
        QTest::newRow("phone changed alone")
            << QJsonObject{{"phone_changed", true}} << QJsonValue(QJsonValue::Undefined) << "sheet:1"
            << "" << 0 << "/Profile";
        QTest::newRow("e-mail code alone")
            << QJsonObject{{"email_activation_code", "x"}} << QJsonValue(QJsonValue::Undefined) << "sheet:3"
            << "" << 0 << "/Profile";
        // With no code to confirm, the 20 coins go straight into the pop-up and coins() stays 0.
        // The page changes only after the pop-up's delay.
        QTest::newRow("coins 20") << QJsonObject{} << QJsonValue(20) << "gift:20:1"
                                  << "9876" << 0 << "/AlternateData";
        QTest::newRow("none") << QJsonObject{} << QJsonValue(0) << ""
                              << "" << 0 << "/AlternateData";
        // The code sheet comes before the gift, so the 15 coins are held in coins() until the code
        // is confirmed.
        QTest::newRow("coins 15 with an e-mail code")
            << QJsonObject{{"email_activation_code", "x"}} << QJsonValue(15) << "sheet:3"
            << "" << 15 << "/Profile";
    }
    void replyBranches()
    {
        QFETCH(QJsonObject, user);
        QFETCH(QJsonValue, coins);
        QFETCH(QString, dialog);
        QFETCH(QString, boxes);
        QFETCH(int, coinsKept);
        QFETCH(QString, route);
        profile->initDataProfile();
        // Old digits are put in first, so that boxes cleared by the save can be told from boxes it
        // left alone.
        fillCodes("9876");
        const int loadsBefore = f.requestsTo("user/my_profile").size();
        QVERIFY(f.script("user/update", updateReply(user, coins)));
        PEXA_AWAIT(profile->updateBasicInfo());
        QCOMPARE(top(), dialog);
        QCOMPARE(codes(), boxes);
        QCOMPARE(profile->coins(), coinsKept);
        QVERIFY(!Overlay::instance().loading());
        // Without a dialog the save reloads the profile once and moves on at once. This is checked
        // before the clock advances, which proves that no delay is involved.
        if (dialog.isEmpty()) {
            QCOMPARE(f.requestsTo("user/my_profile").size(), loadsBefore + 1);
            QCOMPARE(Router::instance().current(), QStringLiteral("/AlternateData"));
        }
        // A gift's delay can run only once the pop-up item exists, so the clock must not be
        // advanced earlier. Rows that expect a sheet or nothing pass this wait immediately.
        QTRY_VERIFY(Overlay::instance().dialogCount() == 0 || m_page.item("giftPopUp") || !dialog.startsWith("gift"));
        clock->advance(5s);
        QCOMPARE(Router::instance().current(), route);
    }

    void codeSheet_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("path");
        // The phone sheet has its own endpoint. Sheets 2 and 3 share one, so their requests are
        // told apart by the keys in the body.
        QTest::newRow("phone") << "1"
                               << "user/verify_phone_profile";
        QTest::newRow("alternate number") << "2"
                                          << "user/verify_code";
        QTest::newRow("e-mail") << "3"
                                << "user/verify_code";
    }
    void codeSheet()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, path);
        profile->setEmailController("sara@example.com");
        profile->setSecondPhoneController("55512345");
        profile->setSecondPhoneCodeController("+965");

        // Digit by digit: one check, when the 4 is typed; a letter is dropped.
        profile->showCodeSheet(sheet);
        profile->editCode(sheet, 1, "a");
        QCOMPARE(codes(), QString());
        // The reply must be queued before the fourth digit, because that digit sends the request.
        QVERIFY(f.script(path, QJsonObject{{"success", false}, {"message", "wrong"}}));
        type(sheet, "123");
        // An absent request cannot be waited for, so a short real delay gives a premature one time
        // to arrive. The manual clock does not affect this wait.
        QTest::qWait(100);
        QCOMPARE(f.requestsTo(path).size(), 0);
        profile->editCode(sheet, 4, "4");
        QTRY_COMPARE(f.requestsTo(path).size(), 1);
        QCOMPARE(f.lastBody(path).value("activation_code").toString(), QStringLiteral("1234"));
        if (sheet == "2") {
            // The key order identifies the alternate-number request, and its code loses the plus
            // sign: "+965" is sent as "965".
            QCOMPARE(keysInOrder(lastRawBody(path)),
                     (QStringList{"secondary_phone", "secondary_phone_code", "activation_code"}));
            QCOMPARE(f.lastBody(path).value("secondary_phone_code").toString(), QStringLiteral("965"));
        } else if (sheet == "3") {
            QCOMPARE(keysInOrder(lastRawBody(path)), (QStringList{"email", "activation_code"}));
        }
        // Wrong: the phone sheet empties the boxes, the others keep them.
        QTRY_COMPARE(f.shown().count("wrong"), 1);
        QTRY_COMPARE(codes(), sheet == "1" ? QString() : QStringLiteral("1234"));
        QCOMPARE(top(), "sheet:" + sheet);

        // Emptying box 4 sends nothing.
        fillCodes("123");
        profile->setCode4Controller("4");
        profile->editCode(sheet, 4, "");
        QTest::qWait(100);
        QCOMPARE(f.requestsTo(path).size(), 1);

        // A paste into box 1 spreads over the boxes and checks.
        fillCodes("");
        profile->editCode(sheet, 1, "");
        QVERIFY(f.script(path, QJsonObject{{"success", false}, {"message", "wrong"}}));
        profile->editCode(sheet, 1, "5678");
        // The count goes from 1 to 2: the whole paste causes a single request, not one per digit.
        QTRY_COMPARE(f.requestsTo(path).size(), 2);
        QCOMPARE(f.lastBody(path).value("activation_code").toString(), QStringLiteral("5678"));
    }

    // A correct phone code opens the e-mail sheet only when the save reported an e-mail code.
    void correctPhoneCode_data()
    {
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<QJsonValue>("coins");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("route");
        QTest::newRow("with an e-mail code")
            << QJsonObject{{"phone_changed", true}, {"email_activation_code", "x"}} << QJsonValue(0) << "sheet:3"
            << "/Profile";
        QTest::newRow("without, no coins") << QJsonObject{{"phone_changed", true}} << QJsonValue(0) << ""
                                           << "/AlternateData";
        // The route stays at "/Profile" because the clock is not advanced here, so the pop-up is
        // still waiting.
        QTest::newRow("without, coins 30") << QJsonObject{{"phone_changed", true}} << QJsonValue(30) << "gift:30:1"
                                           << "/Profile";
    }
    void correctPhoneCode()
    {
        QFETCH(QJsonObject, user);
        QFETCH(QJsonValue, coins);
        QFETCH(QString, dialog);
        QFETCH(QString, route);
        // Only the save is scripted. The check of "1234" is answered by the server itself, which
        // has to accept that code for the sheet to close.
        QVERIFY(f.script("user/update", updateReply(user, coins)));
        PEXA_AWAIT(profile->updateBasicInfo());
        QCOMPARE(top(), QStringLiteral("sheet:1"));
        type("1", "1234");
        QTRY_COMPARE(top(), dialog);
        QTRY_COMPARE(Router::instance().current(), route);
        QCOMPARE(codes(), QString());
        // The next dialog replaces the phone sheet instead of stacking on it, so at most one is
        // open.
        QCOMPARE(Overlay::instance().dialogCount(), dialog.isEmpty() ? 0 : 1);
    }

    void correctAlternateCode()
    {
        // The save reports both a pending code and 5 coins. The sheet opens first with the coins
        // kept; once "1234" is accepted, they appear as "gift:5:2", and step 2 leads to
        // "/DateOfBirth" after the delay.
        QVERIFY(f.script("user/update", updateReply({{"secondary_activation_code", "x"}}, 5)));
        profile->setSecondPhoneController("55512345");
        profile->setSecondPhoneCodeController("+965");
        PEXA_AWAIT(profile->updateAltrenteData());
        QCOMPARE(top(), QStringLiteral("sheet:2"));
        QCOMPARE(profile->coins(), 5);
        type("2", "1234");
        QTRY_COMPARE(top(), QStringLiteral("gift:5:2"));
        QTRY_VERIFY(m_page.item("giftPopUp"));
        clock->advance(5s);
        QCOMPARE(Router::instance().current(), QStringLiteral("/DateOfBirth"));
    }

    void birthdayAndGender()
    {
        // No pick: an empty object.
        QCOMPARE(profile->birthdayText(), QString());
        PEXA_AWAIT(profile->updateDateOfBirthday());
        // Neither key is sent when nothing was picked, yet the wizard still moves on to the next
        // page.
        QCOMPARE(lastRawBody("user/update"), QStringLiteral("{}"));
        QCOMPARE(Router::instance().current(), QStringLiteral("/Interests"));

        profile->updateBirthDay(QDateTime(QDate(2005, 3, 7), QTime(0, 0)));
        profile->setGender(2);
        // Month and day are not padded with zeros. The display puts blanks around the slashes,
        // "2005 / 3 / 7", while the request has "2005/3/7".
        QCOMPARE(profile->birthdayText(), QStringLiteral("2005 / 3 / 7"));
        PEXA_AWAIT(profile->updateDateOfBirthday());
        QCOMPARE(keysInOrder(lastRawBody("user/update")), (QStringList{"birthday", "gender"}));
        QCOMPARE(f.lastBody("user/update").value("birthday").toString(), QStringLiteral("2005/3/7"));
        QCOMPARE(f.lastBody("user/update").value("gender").toString(), QStringLiteral("female"));

        // Read back from the stand-in, which keeps it as an ISO date.
        PEXA_AWAIT(drawer->myprofile());
        // Both fields are overwritten with other values, so the results below can come only from
        // the reloaded profile.
        profile->setBirthday(clock->now());
        profile->setGender(0);
        profile->initDateOfBirthday();
        QCOMPARE(profile->gender(), 2);
        QCOMPARE(profile->birthdayText(), QStringLiteral("2005 / 3 / 7"));
    }

    void bioAsTyped_data()
    {
        QTest::addColumn<QString>("bio");
        QTest::newRow("typed") << QStringLiteral(" about me ");
        QTest::newRow("empty") << QString();
    }
    void bioAsTyped()
    {
        QFETCH(QString, bio);
        // The stack becomes "/Profile", "/DateOfBirth", "/Interests". Saving the bio without a
        // gift must leave just "/Profile".
        QVERIFY(Router::instance().toNamed("/DateOfBirth"));
        QVERIFY(Router::instance().toNamed("/Interests"));
        profile->setBioController(bio);
        PEXA_AWAIT(profile->updateBio());
        // The raw body is compared, so blanks must survive and an empty bio must still be sent as
        // a key with an empty string.
        QCOMPARE(lastRawBody("user/update"), QStringLiteral("{\"bio\":\"%1\"}").arg(bio));
        QCOMPARE(Router::instance().names(), QStringList{"/Profile"});
    }

    void lastStepWithCoins()
    {
        QVERIFY(Router::instance().toNamed("/DateOfBirth"));
        QVERIFY(Router::instance().toNamed("/Interests"));
        QVERIFY(f.script("user/update", updateReply({}, 10)));
        PEXA_AWAIT(profile->updateBio());
        QCOMPARE(top(), QStringLiteral("gift:10:4"));
        QTRY_VERIFY(m_page.item("giftPopUp"));
        clock->advance(5s);
        // With a gift, only the top page is replaced: "/Interests" gives way to a second
        // "/Profile" and "/DateOfBirth" stays beneath it.
        QCOMPARE(Router::instance().names(), (QStringList{"/Profile", "/DateOfBirth", "/Profile"}));
    }

    void alternateBody_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("city");
        QTest::addColumn<QString>("street");
        QTest::addColumn<QStringList>("keys");
        // The country is sent in both rows. City, street and number appear only when filled in,
        // and the phone code goes along with the number.
        QTest::newRow("number only") << "55512345" << false << ""
                                     << QStringList{"country", "secondary_phone", "secondary_phone_code"};
        QTest::newRow("city picked, block") << "" << true << "12" << QStringList{"country", "city_id", "street"};
    }
    void alternateBody()
    {
        QFETCH(QString, number);
        QFETCH(bool, city);
        QFETCH(QString, street);
        QFETCH(QStringList, keys);
        PEXA_AWAIT(profile->initAlternateDate());
        QCOMPARE(profile->secondPhoneCodeController(), QStringLiteral("+965"));
        QCOMPARE(profile->selectedCountry().value("id").toInt(), 414);
        // An id of 0 means that no city is chosen, and city_id is then left out of the request.
        QCOMPARE(profile->selectedCity().value("id").toInt(), 0);
        profile->setSecondPhoneController(number);
        // Index 1 is the second city of the loaded list, the one whose id is 2.
        if (city)
            profile->selectCity(drawer->cityMaps().at(1).toMap());
        profile->setStreetController(street);
        QVERIFY(f.script("user/update", updateReply({}, 0)));
        PEXA_AWAIT(profile->updateAltrenteData());
        QCOMPARE(keysInOrder(lastRawBody("user/update")), keys);
        const QJsonObject body = f.lastBody("user/update");
        QCOMPARE(body.value("country").toInt(), 414);
        if (!number.isEmpty())
            QCOMPARE(body.value("secondary_phone_code").toString(), QStringLiteral("965"));
        if (city)
            QCOMPARE(body.value("city_id").toInt(), 2);
        QCOMPARE(Router::instance().current(), QStringLiteral("/DateOfBirth"));
    }

    void alternateNumberCheck_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        // With +965 the number must have exactly eight digits, so seven and nine both fail. For
        // +44 three digits pass; an empty number is refused with a message of its own.
        QTest::newRow("+965, 7") << "+965"
                                 << "5551234"
                                 << "Enter Valid Phone Number";
        QTest::newRow("+965, 9") << "+965"
                                 << "555123456"
                                 << "Enter Valid Phone Number";
        QTest::newRow("+965, 8") << "+965"
                                 << "55512345"
                                 << "";
        QTest::newRow("+44, 3") << "+44"
                                << "123"
                                << "";
        QTest::newRow("+44, empty") << "+44"
                                    << ""
                                    << "The Phone Number field is required";
    }
    void alternateNumberCheck()
    {
        QFETCH(QString, code);
        QFETCH(QString, number);
        QFETCH(QString, message);
        profile->setSecondPhoneCodeController(code);
        profile->setSecondPhoneController(number);
        QVERIFY(f.script("user/update", updateReply({}, 0)));
        // submitAlternateData() returns the error text, or an empty string once it has started the
        // save. It gives nothing to await, so the request is polled for below.
        QCOMPARE(profile->submitAlternateData(), message);
        if (message.isEmpty())
            QTRY_COMPARE(f.requestsTo("user/update").size(), 1);
        else {
            QTest::qWait(100);
            QCOMPARE(f.requestsTo("user/update").size(), 0);
        }
    }

    void storedValuesRead()
    {
        QVERIFY(f.script(
            "user/my_profile",
            QJsonObject{{"success", true},
                        {"data", QJsonObject{{"user", QJsonObject{{"id", 101},
                                                                  {"secondary_phone_code", "44"},
                                                                  {"city_id", 77},
                                                                  {"birthday", "7/3/2005"},
                                                                  {"gender", "other"}}},
                                             {"field_coins", QJsonObject{}},
                                             {"countries", QJsonArray{QJsonObject{{"id", 414}, {"en", "Kuwait"}}}},
                                             {"cities", QJsonArray{QJsonObject{{"id", 1}, {"en", "A"}}}}}}}));
        PEXA_AWAIT(drawer->myprofile());
        PEXA_AWAIT(profile->initAlternateDate());
        QCOMPARE(profile->secondPhoneCodeController(), QStringLiteral("+44"));
        // A city missing from the list: the empty city with its id.
        QCOMPARE(profile->selectedCity().value("id").toInt(), 77);
        QCOMPARE(profile->selectedCity().value("en").toString(), QString());
        // The stored "7/3/2005" is not taken over as a birthday, so this earlier pick has to
        // survive initDateOfBirthday(). The unknown gender "other" ends up as 0.
        profile->updateBirthDay(QDateTime(QDate(2001, 2, 3), QTime(0, 0)));
        profile->initDateOfBirthday();
        QCOMPARE(profile->birthdayText(), QStringLiteral("2001 / 2 / 3"));
        QCOMPARE(profile->gender(), 0);
    }

    void emailRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "sara@example.com" << true;
        QTest::newRow("no dot in the domain") << "sara@example" << false;
        QTest::newRow("quoted with blanks") << "\"sara ali\"@example.com" << true;
        QTest::newRow("bracketed address") << "a@[10.0.0.1]" << true;
        QTest::newRow("two dots") << "a..b@example.com" << false;
    }
    void emailRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // The rule is checked twice, by itself and through the form, where a refused address also
        // has to show exactly one message.
        QCOMPARE(ProfileController::isEmailAddress(text), valid);
        profile->setEmailController(text);
        QCOMPARE(profile->submitBasicInfo(), valid);
        if (!valid)
            QCOMPARE(f.shown(), QStringList{"Enter Valid Email"});
    }

    // The whole wizard with real codes from the stand-in: none reaches the log.
    void noCodeInTheLog()
    {
        // The list is global, so lines from an earlier capture are dropped first.
        captured.clear();
        // Debug output is switched on for all categories, so that a code written at the lowest
        // level is caught too.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const auto previous = qInstallMessageHandler(capture);
        profile->initDataProfile();
        profile->setEmailController("new@example.com");
        profile->setPhoneController("55500077");
        PEXA_AWAIT(profile->updateBasicInfo());
        QCOMPARE(top(), QStringLiteral("sheet:1"));
        type("1", "1234");
        QTRY_COMPARE(top(), QStringLiteral("sheet:3"));
        type("3", "1234");
        QTRY_VERIFY(top() != QStringLiteral("sheet:3"));
        PEXA_AWAIT(profile->initAlternateDate());
        // The numbers in this test must not contain "1234" themselves. The 55512345 used elsewhere
        // would be found in any line that logs the number and fail the search below.
        profile->setSecondPhoneController("55599999");
        PEXA_AWAIT(profile->updateAltrenteData());
        QCOMPARE(top(), QStringLiteral("sheet:2"));
        type("2", "1234");
        QTRY_VERIFY(top() != QStringLiteral("sheet:2"));
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        // Guards against an empty result: with nothing captured, the loop below would pass without
        // checking a line.
        QVERIFY(!captured.isEmpty());
        // Object addresses in Qt's own lines may hold the same digits.
        static const QRegularExpression address(QStringLiteral("0x[0-9a-fA-F]+"));
        // remove() changes the string in place, so it works on a copy and the failure message
        // still prints the full line.
        for (const QString &line : std::as_const(captured))
            QVERIFY2(!QString(line).remove(address).contains(QStringLiteral("1234")), qPrintable(line));
    }
};

// Supplies main() with a Qt application object. The moc include after it is required because the
// Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(ProfileTest)
#include "tst_profile.moc"
