#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/controllers/AppController.h"
#include "core/router/Router.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"

#include <QQuickItem>
#include <QtTest>

// The profile wizard's pages in a real window, in the language of PEXA_TEST_LANG.
class ProfilePagesTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    // drawer and profile are borrowed from the registry and replaced by each init(); nothing here
    // deletes them.
    MyDrawerController *drawer = nullptr;
    ProfileController *profile = nullptr;
    // Held by pointer so that cleanup() can end the manual clock at a chosen point.
    std::unique_ptr<ScopedManualClock> clock;

    // Route and page are given separately and must match, as neither is derived from the other:
    // the router only records where the app is, while showPage() builds the page from the one-line
    // QML "<page> {}".
    void open(const QString &route, const char *page)
    {
        QVERIFY(Router::instance().toNamed(route));
        QVERIFY(m_page.showPage({"Pexa.Account"}, QByteArray(page) + " {}", QSize(1280, 800)));
        QTest::qWait(150); // the first frame's refill
    }
    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }
    QString textOf(const char *name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QStringLiteral("<none>");
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }

    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        // Set before the controllers are made, so they never see the real time.
        clock = std::make_unique<ScopedManualClock>(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        ControllerRegistry::instance().put(new AppController);
        drawer = ControllerRegistry::instance().put(new MyDrawerController);
        profile = ControllerRegistry::instance().put(new ProfileController);
        f.signIn(QStringLiteral("student-token-101"), 3);
        PEXA_AWAIT(drawer->myprofile());
        PEXA_AWAIT(drawer->myprofileShort());
    }

    void cleanup()
    {
        // The window goes first, so that no page is still bound to the controllers while the
        // fixture is torn down.
        m_page.reset();
        f.cleanup();
        clock.reset(); // after the controllers that tick on it
    }

    void profilePage_data()
    {
        // The percentage stays at 60 in every row, so only profile_completed decides: 0 and a
        // missing key show the button, 1 hides it.
        QTest::addColumn<QJsonValue>("completed");
        QTest::addColumn<bool>("button");
        QTest::newRow("0") << QJsonValue(0) << true;
        QTest::newRow("1 hides") << QJsonValue(1) << false;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << true;
    }
    void profilePage()
    {
        QFETCH(QJsonValue, completed);
        QFETCH(bool, button);
        QJsonObject p{{"id", 101}, {"first_name", "Sara"}, {"profile_completed_percentage", 60}, {"balance", 0}};
        // Undefined stands for a reply that lacks the key altogether.
        if (!completed.isUndefined())
            p.insert("profile_completed", completed);
        QVERIFY(f.script("user/my_profile_short", QJsonObject{{"success", true}, {"data", p}}));
        // init() has already loaded the short profile, so it is loaded again to take in the
        // scripted reply.
        PEXA_AWAIT(drawer->myprofileShort());
        // Counted after the earlier loads, so the check below sees only the one request that
        // opening the page adds.
        const int loads = f.requestsTo("user/my_profile").size();
        open("/Profile", "Profile");
        QTRY_COMPARE(f.requestsTo("user/my_profile").size(), loads + 1);
        QCOMPARE(item("completeInformationButton")->isVisible(), button);
        m_page.verifyNamedControls();
        if (button)
            m_page.shot("profile");
        m_page.click(item("dateOfBirthRow"));
        // Compared without waiting: the route has to change within the click itself.
        QCOMPARE(Router::instance().current(), QStringLiteral("/DateOfBirth"));
    }

    void basicInformation()
    {
        // The chosen levels live in shared state, filled here before the page is built.
        constans().sectionData.title = Name{QString::fromUtf8("الثانوية"), QStringLiteral("High school")};
        constans().sectionData.id = 1;
        constans().unvData.title = Name{QString::fromUtf8("الصف الثاني عشر"), QStringLiteral("Grade 12")};
        constans().unvData.id = 101;
        constans().subjectData.title = Name{QString::fromUtf8("الرياضيات"), QStringLiteral("Mathematics")};
        constans().subjectData.id = 102;
        open("/BasicInformation", "BasicInformation");
        // "Sara" and 60 come from the replies loaded in init(); nothing is scripted in this test.
        QCOMPARE(textOf("firstNameField"), QStringLiteral("Sara"));
        QVERIFY(textOf("completionText").contains(QStringLiteral("60")));
        QVERIFY(item("levelBox0"));
        m_page.verifyNamedControls();
        m_page.shot("basic_information");
        // The signal is raised directly, so the box need not lie within the visible part of the
        // page.
        QMetaObject::invokeMethod(item("levelBox1"), "clicked");
        QCOMPARE(Router::instance().current(), QStringLiteral("/InitialSettings"));
        QCOMPARE(Router::instance().arguments().value("value").toInt(), 1);
        QCOMPARE(Router::instance().arguments().value("fromProfile").toBool(), true);
    }

    void levelBoxesAbsentAfter411()
    {
        constans().setAfter411Res(true);
        open("/BasicInformation", "BasicInformation");
        // The box must not exist at all; a hidden item would still be found by item().
        QVERIFY(!item("levelBox0"));
        constans().setAfter411Res(false);
    }

    void alternateData()
    {
        open("/AlternateData", "AlternateData");
        QVERIFY(item("cityDropdown") && item("cityDropdown")->isVisible());
        m_page.verifyNamedControls();
        m_page.shot("alternate_data");
        // "+965" with 7 characters: refused on the page, nothing sent.
        profile->setSecondPhoneController("5551234");
        m_page.click(item("nextButton"));
        // A request that must not happen cannot be polled for, so a fixed wait gives it time to
        // arrive before the count.
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("user/update").size(), 0);
        QVERIFY(item("secondPhoneField")->property("error").toString().size() > 0);
    }

    // The picker's range on a fixed today (1 June 2026): 1 January 1926 to 1 January 2016.
    void dateOfBirthPicker()
    {
        open("/DateOfBirth", "DateOfBirth");
        QCOMPARE(textOf("birthdayText"), translate(QStringLiteral("Year/ Month / Day")));
        m_page.click(item("birthdayBox"));
        QObject *picker = PageHarness::object(m_page.root(), QStringLiteral("birthdayPicker"));
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("opened").toBool());
        QObject *years = PageHarness::object(m_page.root(), QStringLiteral("yearWheel"));
        QObject *months = PageHarness::object(m_page.root(), QStringLiteral("monthWheel"));
        QObject *days = PageHarness::object(m_page.root(), QStringLiteral("dayWheel"));
        QVERIFY(years && months && days);
        // Both ends count: 2016 - 1926 + 1 = 91.
        QCOMPARE(years->property("count").toInt(), 91);
        QCOMPARE(picker->property("lastYear").toInt(), 2016);
        QCOMPARE(picker->property("firstYear").toInt(), 1926);
        // At the latest date only January and its first day are offered.
        QCOMPARE(months->property("count").toInt(), 1);
        QCOMPARE(days->property("count").toInt(), 1);
        m_page.verifyNamedControls();
        m_page.shot("date_of_birth_picker");
        // A wheel change is taken at once: 2005, 7 March.
        years->setProperty("currentIndex", 2016 - 2005);
        // Years run downwards from 2016 at index 0, so index 11 is 2005. The month wheel has to
        // grow from 1 entry to 12 before March, index 2, can be chosen.
        QTRY_COMPARE(months->property("count").toInt(), 12);
        months->setProperty("currentIndex", 2);
        QTRY_COMPARE(days->property("count").toInt(), 31);
        // The index is set again on every try until it reads back as 6, the seventh day.
        QTRY_VERIFY(days->setProperty("currentIndex", 6) && days->property("currentIndex").toInt() == 6);
        QTRY_COMPARE(profile->birthdayText(), QStringLiteral("2005 / 3 / 7"));
        // Rejecting the picker does not undo the date, since each wheel change has already reached
        // the controller.
        QMetaObject::invokeMethod(picker, "reject");
        QTRY_COMPARE(textOf("birthdayText"), QStringLiteral("2005 / 3 / 7"));
    }

    void interests()
    {
        profile->setBioController(QString(260, QLatin1Char('a')));
        open("/Interests", "Interests");
        // Text over the limit is counted in full, not cut to 240; the trailing blank belongs to
        // the expected text.
        QCOMPARE(textOf("bioCounter"), QStringLiteral("260 / 240 "));
        m_page.verifyNamedControls();
        profile->setBioController(QStringLiteral("I like mathematics and reading."));
        QTRY_COMPARE(textOf("bioCounter"), QStringLiteral("31 / 240 "));
        m_page.shot("interests");
    }

    void codeSheetAndGender()
    {
        open("/DateOfBirth", "DateOfBirth");
        m_page.click(item("genderBox"));
        QTRY_VERIFY(item("selectGender"));
        m_page.click(item("genderFemale"));
        // The gender dialog must be gone before the code sheet opens in its place.
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(profile->gender(), 2);
        profile->showCodeSheet(QStringLiteral("1"));
        QTRY_VERIFY(item("codeBox1"));
        m_page.click(item("codeBox1"));
        m_page.type(QStringLiteral("5"));
        QCOMPARE(profile->code1Controller(), QStringLiteral("5"));
        // One digit fills a box and moves the focus on to the next.
        QTRY_VERIFY(item("codeBox2")->hasActiveFocus());
        m_page.verifyNamedControls();
        m_page.shot("code_sheet");
    }
};

QTEST_MAIN(ProfilePagesTest)
#include "tst_profilepages.moc"
