/*
 * Walks the level selection through its steps as the page would, by position and with the back
 * button, and checks the step, the labels, the stored and app-wide selections and the final route.
 * The tests load one scripted tree of sections, universities and subjects whose branches differ in
 * the number of subjects, since that number decides whether picking a university goes on to a
 * choice, finishes or stops at an empty step. A restore is tested by writing selections to storage
 * before the state object is made and started.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "account/InitialSettingsState.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "models/UserModels.h"
#include "student/home/HomeController.h"

#include <QtTest>

namespace {
// The Arabic name is the English one with a letter added, so a label in the wrong language differs
// from the expected one.
QJsonObject name(const QString &en) { return {{"ar", en + QStringLiteral(" ع")}, {"en", en}}; }

// The default Undefined leaves third_categories out altogether, which is a different input from an
// empty array: Law has no list, Arts an empty one.
QJsonObject level(int id, const QString &en, const QJsonValue &third = QJsonValue::Undefined)
{
    QJsonObject o{
        {"id", id},
        {"name", name(en)},
        {"has_media", true},
        {"media", QJsonArray{QJsonObject{{"id", id}, {"url", QStringLiteral("http://pictures.test/%1.png").arg(id)}}}}};
    if (!third.isUndefined())
        o.insert("third_categories", third);
    return o;
}

// Section 1: a university with three subjects, one with a single subject,
// one with an empty list and one without a list. Section 2: one university.
QJsonArray tree()
{
    const QJsonArray three{level(102, "Math"), level(103, "Physics"), level(104, "Programming")};
    QJsonObject s1 = level(1, "University");
    s1.insert("second_categories",
              QJsonArray{level(101, "Engineering", three), level(105, "Medicine", QJsonArray{level(106, "Anatomy")}),
                         level(108, "Arts", QJsonArray{}), level(109, "Law")});
    QJsonObject s2 = level(2, "School");
    s2.insert("second_categories",
              QJsonArray{level(201, "Grade 12", QJsonArray{level(202, "Chemistry"), level(203, "Biology")})});
    return {s1, s2};
}

QString stored(int id, const QString &en)
{
    // Goes through the models' own writer, so the restore tests need not spell out the stored
    // form.
    return models::profile::storedSelection(models::profile::SelectedSections{Name{en + QStringLiteral(" ع"), en}, id});
}
} // namespace

// The first-start level selection as a machine: the start, the picks, the
// back button, what is stored and where it ends.
class TestLevelSelection : public QObject
{
    Q_OBJECT
    StandInFixture f;

    QStringList labels(const InitialSettingsState &s)
    {
        QStringList out;
        for (const auto &i : s.items())
            out << i.toMap().value("label").toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }

    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(QStringLiteral("en"));
        ControllerRegistry::instance().put(new HomeController);
        QVERIFY(f.script("sections", QJsonObject{{"success", true}, {"data", tree()}}, 200, -1));
    }

    void cleanup() { f.cleanup(); }

    // Ids in storedIds follow from the tree: picks 0 0 1 take University (1), Engineering (101)
    // and Physics (103). Expected labels end in a space and are compared as they come.
    void machine_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("storedLevels"); // "section/university" ids stored before, or ""
        QTest::addColumn<bool>("fromProfile");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("actions"); // picks by position, "b" the back button
        QTest::addColumn<int>("step");        // the step shown at the end (when not finished)
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("route");        // where it ended; "" not finished
        QTest::addColumn<QList<int>>("storedIds"); // section, university, subject after it; empty: unchanged

        QTest::newRow("three picks, student")
            << 0 << "" << false << 3 << "0 0 1" << 0 << QStringList{} << "/home" << QList<int>{1, 101, 103};
        // Medicine has a single subject, so picking it also selects Anatomy (106) and finishes
        // without a third pick.
        QTest::newRow("one subject finishes at once")
            << 0 << "" << false << 0 << "0 1" << 0 << QStringList{} << "/home" << QList<int>{1, 105, 106};
        // Grade 12 offers two subjects, so a third pick is needed; role 2 ends on the teacher's
        // home page instead of /home.
        QTest::newRow("teacher after a 410")
            << 0 << "" << false << 2 << "1 0 0" << 0 << QStringList{} << "/HomePageTeacher" << QList<int>{2, 201, 202};
        // Arts has an empty list: step 2 is entered but offers nothing, and the selection neither
        // finishes nor stores a subject.
        QTest::newRow("no subjects: empty step 2")
            << 0 << "" << false << 0 << "0 2" << 2 << QStringList{} << "" << QList<int>{};
        QTest::newRow("no subject list: empty step 2")
            << 0 << "" << false << 0 << "0 3" << 2 << QStringList{} << "" << QList<int>{};
        QTest::newRow("empty step 2, back to step 1")
            << 0 << "" << false << 0 << "0 2 b" << 1 << QStringList{"Engineering ", "Medicine ", "Arts ", "Law "} << ""
            << QList<int>{};
        // A section with one university still shows step 1, so a single back returns to the
        // sections.
        QTest::newRow("back twice keeps nothing stored")
            << 0 << "" << false << 0 << "1 b" << 0 << QStringList{"University ", "School "} << "" << QList<int>{};
        QTest::newRow("from the profile on step 2")
            << 2 << "2/201" << true << 3 << "" << 2 << QStringList{"Chemistry ", "Biology "} << "" << QList<int>{};
        // Started from the profile, the pick of Biology (203) ends on the page beneath,
        // /BasicInformation, although role 3 went to /home in the first row.
        QTest::newRow("from the profile, a subject pick")
            << 2 << "2/201" << true << 3 << "1" << 0 << QStringList{} << "/BasicInformation" << QList<int>{2, 201, 203};
        // Section 77 is not in the tree, so the first section's universities are shown.
        QTest::newRow("from the profile on step 1, section not in the tree")
            << 1 << "77/0" << true << 3 << "" << 1 << QStringList{"Engineering ", "Medicine ", "Arts ", "Law "} << ""
            << QList<int>{};
        QTest::newRow("step 1 restores the stored section")
            << 1 << "2/201" << false << 0 << "" << 1 << QStringList{"Grade 12 "} << "" << QList<int>{};
        // Section 1 is found but university 999 is not, so the subjects of its first university,
        // Engineering, are shown.
        QTest::newRow("step 2, university not in the section")
            << 2 << "1/999" << false << 0 << "" << 2 << QStringList{"Math ", "Physics ", "Programming "} << ""
            << QList<int>{};
    }

    void machine()
    {
        QFETCH(int, start);
        QFETCH(QString, storedLevels);
        QFETCH(bool, fromProfile);
        QFETCH(int, role);
        QFETCH(QString, actions);
        QFETCH(int, step);
        QFETCH(QStringList, shown);
        QFETCH(QString, route);
        QFETCH(QList<int>, storedIds);

        constans().setRoleId(role);
        if (!storedLevels.isEmpty()) {
            const QStringList ids = storedLevels.split(u'/');
            f.storage().saveToDisk("sectionData", stored(ids[0].toInt(), QStringLiteral("S")));
            f.storage().saveToDisk("unvData", stored(ids[1].toInt(), QStringLiteral("U")));
        }
        const QVariant subjectBefore = f.storage().getFromDisk("subjectData");
        // Builds the stack home, basic information, settings, so that a finish from the profile
        // has a page to go back to.
        if (fromProfile) {
            QVERIFY(Router::instance().offAllNamed(routes::home));
            QVERIFY(Router::instance().toNamed(routes::basicInformation));
            QVERIFY(Router::instance().toNamed(routes::initialSettings, {{"fromProfile", true}, {"value", start}}));
        }

        InitialSettingsState s;
        s.setFromProfile(fromProfile);
        // Attached before start, so a finish during the start would be counted as well.
        QSignalSpy finished(&s, &InitialSettingsState::finished);
        PEXA_AWAIT(s.start(start));
        QVERIFY(!s.loading());
        // Without SkipEmptyParts an empty actions string would give one empty entry, whose toInt
        // is 0, and so an unwanted pick of the first item.
        for (const QString &a : actions.split(u' ', Qt::SkipEmptyParts)) {
            if (a == QLatin1String("b"))
                s.back();
            else
                s.pick(a.toInt());
        }

        if (route.isEmpty()) {
            QCOMPARE(finished.size(), 0);
            QCOMPARE(s.currentStep(), step);
            QCOMPARE(labels(s), shown);
            // An unfinished selection must leave the stored subject as it was before the start.
            QCOMPARE(f.storage().getFromDisk("subjectData"), subjectBefore);
            return;
        }
        QCOMPARE(finished.size(), 1);
        QCOMPARE(Router::instance().current(), route);
        // Pairs a storage key with the app-wide value it mirrors, in the order of storedIds, so
        // that the loop checks both copies of a level against one id.
        const QList<std::pair<QString, models::profile::SelectedSections *>> levels{
            {"sectionData", &constans().sectionData},
            {"unvData", &constans().unvData},
            {"subjectData", &constans().subjectData}};
        for (int i = 0; i < 3; ++i) {
            auto read = models::profile::readStoredSelection(f.storage().getFromDisk(levels[i].first));
            QVERIFY(read.ok());
            // No expected id is -1, so a selection without an id fails the comparison instead of
            // being dereferenced.
            QCOMPARE(read.value->id.value_or(-1), storedIds[i]);
            QCOMPARE(levels[i].second->id.value_or(-1), storedIds[i]);
        }
    }

    // A pick of a section changes the app-wide section at once, nothing stored.
    void sectionPickIsNotStored()
    {
        InitialSettingsState s;
        PEXA_AWAIT(s.start(0));
        s.pick(1);
        QCOMPARE(constans().sectionData.id.value_or(-1), 2);
        QVERIFY(!f.storage().getFromDisk("sectionData").isValid());
    }

    // The stored form of each level: the title object, then the id.
    void storedJson()
    {
        InitialSettingsState s;
        PEXA_AWAIT(s.start(0));
        s.pick(0);
        // Medicine's single subject finishes the selection here, so the three levels are stored by
        // this pick.
        s.pick(1);
        QCOMPARE(f.storage().getFromDisk("sectionData").toString(),
                 QString::fromUtf8(R"({"title":{"ar":"University ع","en":"University"},"id":1})"));
        QCOMPARE(f.storage().getFromDisk("unvData").toString(),
                 QString::fromUtf8(R"({"title":{"ar":"Medicine ع","en":"Medicine"},"id":105})"));
        QCOMPARE(f.storage().getFromDisk("subjectData").toString(),
                 QString::fromUtf8(R"({"title":{"ar":"Anatomy ع","en":"Anatomy"},"id":106})"));
    }

    // An unreadable stored section stops the restore: step 1 shows the first section.
    void unreadableStoredSection()
    {
        f.storage().saveToDisk("sectionData", QStringLiteral("{not json"));
        InitialSettingsState s;
        PEXA_AWAIT(s.start(1));
        QCOMPARE(s.sectionIndex(), 0);
        QCOMPARE(labels(s).size(), 4);
    }

    // A failed tree load leaves step 0 empty; the visitor keeps the login button.
    void treeFails()
    {
        // Drops the sections script set in init, so that the failure below is what the load meets.
        QVERIFY(f.server.reset());
        QVERIFY(f.script("sections", QJsonObject{{"success", false}, {"message", "down"}}, 500, -1));
        InitialSettingsState s;
        PEXA_AWAIT(s.start(0));
        QVERIFY(s.items().isEmpty());
        QVERIFY(!s.loading());
        QVERIFY(s.showLogin());
    }

    // The button needs both an empty token and an arrival from elsewhere than the login page.
    void loginButton_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("fromLogin");
        QTest::addColumn<bool>("shown");
        QTest::newRow("visitor by the route") << "" << false << true;
        QTest::newRow("visitor from the login page") << "" << true << false;
        QTest::newRow("signed in") << "student-token" << false << false;
    }

    void loginButton()
    {
        QFETCH(QString, token);
        QFETCH(bool, fromLogin);
        QFETCH(bool, shown);
        constans().setToken(token);
        InitialSettingsState s;
        s.setFromLogin(fromLogin);
        QCOMPARE(s.showLogin(), shown);
    }
};

QTEST_GUILESS_MAIN(TestLevelSelection)
#include "tst_levelselection.moc"
