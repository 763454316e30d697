#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "teacher/billing/profile/ProfileTeacherController.h"
#include "teacher/billing/profile/TeacherProfilePages.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using Entry = ProfileTeacherController::Entry;

namespace {
// Builds an experience without reading it from the server. The English name carries the institute
// id, so entry(7001, 21, 2015) is called "Institute 21" and cannot be mistaken for an entry of the
// demo teacher.
Entry entry(qint64 id, qint64 institute, qint64 year)
{
    Entry e;
    e.id = id;
    e.secondCategoryId = institute;
    e.year = year;
    e.name = Name{QStringLiteral("مؤسسة"), QStringLiteral("Institute %1").arg(institute)};
    return e;
}
} // namespace

// The profile controller against the stand-in's demo teacher (201): 45 courses
// read 20 a page, three experiences (7001 at 21, 7002 at 22, 7003 at 23, the
// last refused on delete), institutes 21 to 25.
class TestProfileTeacher : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // The folder and the files in it are removed when the test object is destroyed.
    QTemporaryDir m_files;

    // Looked up on each call rather than kept in a member, because init() runs the binding again
    // for every test and a stored pointer could belong to an earlier one.
    ProfileTeacherController *c() const { return ControllerRegistry::instance().find<ProfileTeacherController>(); }
    // Writes 64 filler bytes and returns the full path. QFile closes when it leaves scope, so the
    // content is on disk before the caller hands the path on. It is no real picture; the tests
    // look at names only.
    QString file(const QString &name)
    {
        QFile out(m_files.filePath(name));
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(64, 'x'));
        return out.fileName();
    }
    // Keeps order and duplicates, so one comparison shows which entries are left and where. An
    // entry without an id appears as "0".
    QStringList ids(const QList<Entry> &entries) const
    {
        QStringList out;
        for (const auto &e : entries)
            out << QString::number(e.id.value_or(0));
        return out;
    }
    // Runs the event loop until the loading overlay is gone and gives false on a timeout, which is
    // why callers wrap it in QVERIFY.
    bool settled()
    {
        return QTest::qWaitFor([] { return !Overlay::instance().loading(); });
    }
    // The order matters: initControllerData() works from the profile that the read has just
    // stored.
    void readProfile()
    {
        PEXA_AWAIT(c()->getTeacherDetails(201, 0));
        c()->initControllerData();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        // The router is a singleton that lives on between tests, so it is reset here; otherwise a
        // check of the current route could see a page opened by an earlier test.
        Router::instance().reset();
        Router::instance().setHome(QUrl("qrc:/home.qml"));
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        ProfileTeacherControllerBinding::dependencies();
    }
    void cleanup()
    {
        // The picker is shared by all tests too, and an answer left in place would serve the next
        // test's uploadImage().
        ImagePicker::instance().setAnswer({});
        f.cleanup();
    }

    // Later pages add their courses only; page 0 takes the whole record again.
    void pageZeroAfterLaterPagesHoldsTheFirstPageAgain()
    {
        PEXA_AWAIT(c()->getTeacherDetails(201, 0));
        // The 45 courses arrive as 20, 20 and 5, so only after page 2 is there nothing more to
        // read.
        QCOMPARE(c()->courses().count(), 20);
        QVERIFY(c()->hasMoreCourses());
        PEXA_AWAIT(c()->getTeacherDetails(201, 1));
        PEXA_AWAIT(c()->getTeacherDetails(201, 2));
        QCOMPARE(c()->courses().count(), 45);
        QCOMPARE(c()->teacherDetails().courses.size(), 45);
        QVERIFY(!c()->hasMoreCourses());
        PEXA_AWAIT(c()->getTeacherDetails(201, 0));
        QCOMPARE(c()->courses().count(), 20);
        QCOMPARE(c()->teacherDetails().courses.size(), 20);
        // The offset is the page number and not a count of courses: page 2 goes out as offset=2,
        // not offset=40.
        QCOMPARE(f.queriesOf("teachers/201"),
                 (QStringList{"limit=20&offset=0", "limit=20&offset=1", "limit=20&offset=2", "limit=20&offset=0"}));
        // Read without the token.
        QVERIFY(StandInFixture::header(f.requestsTo("teachers/201").last().toObject(), "Authorization").isEmpty());
        QVERIFY(!c()->isLoading());
    }

    // A refusal (shown by the request) or a reply without a profile keeps what was held.
    void aRefusedReadKeepsTheProfile_data()
    {
        QTest::addColumn<int>("page");
        // Both pages are tried because a successful page 0 replaces the record while a later page
        // adds to it, so a refusal could spoil the held data in two different ways.
        QTest::newRow("page 0") << 0;
        QTest::newRow("page 1") << 1;
    }
    void aRefusedReadKeepsTheProfile()
    {
        QFETCH(int, page);
        PEXA_AWAIT(c()->getTeacherDetails(201, 0));
        const QString name = c()->teacherDetails().firstName.value_or(QString());
        QVERIFY(
            f.script("teachers/201", QJsonObject{{"success", false}, {"message", "Not now"}, {"data", QJsonValue()}}));
        PEXA_AWAIT(c()->getTeacherDetails(201, page));
        QCOMPARE(c()->teacherDetails().firstName.value_or(QString()), name);
        QCOMPARE(c()->courses().count(), 20);
        QCOMPARE(c()->profileExperiencesModel()->rowCount(), 3);
        // Comparing the whole list also proves that the message appears once, not a second time
        // from the controller.
        QCOMPARE(f.shown(), QStringList{"Not now"});
        QVERIFY(!c()->isLoading());
    }

    // The name sent is "image." plus the extension, so nothing else of the user's own file name or
    // folders leaves the machine.
    void imageFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("jpg") << "/home/t/Pictures/me.jpg"
                             << "image.jpg";
        QTest::newRow("windows path") << "C:\\Users\\t\\Pictures\\me.png"
                                      << "image.png";
        // The dot in "t.files" must not count. The last path segment has no dot at all, so the
        // whole segment "photo" takes the place of the extension.
        QTest::newRow("dot in a folder only") << "/home/t.files/photo"
                                              << "image.photo";
        // Only the text after the last dot counts, and its case is kept.
        QTest::newRow("two dots") << "/tmp/me.final.JPEG"
                                  << "image.JPEG";
        // A quote or a semicolon has a meaning of its own in the header that carries a part's file
        // name, so both are taken out: p"n;g becomes png.
        QTest::newRow("signs dropped") << "/tmp/a.p\"n;g"
                                       << "image.png";
    }
    void imageFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(ProfileTeacherController::imageFileName(path), name);
    }

    // The parts in order; the photo a file part named by its extension, or an empty text.
    void aSaveSendsTheProfileParts_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("no photo") << ""
                                  << "";
        QTest::newRow("jpg") << "me.jpg"
                             << "image.jpg";
        QTest::newRow("backslashes, no slash") << "C:\\Users\\t\\me.png"
                                               << "image.png";
    }
    void aSaveSendsTheProfileParts()
    {
        QFETCH(QString, picked);
        QFETCH(QString, fileName);
        readProfile();
        // Stays empty in the "no photo" row; the picker then answers as if it was cancelled, and
        // the image part has to be an empty text.
        QString path;
        if (picked.contains(QLatin1Char('\\'))) {
            // A path with no "/" at all: a name in the working folder.
            QVERIFY(QDir::setCurrent(m_files.path()));
            // Where a backslash is an ordinary character in file names, this makes a single file
            // with the whole string as its name, and the relative path finds it through the
            // working folder.
            file(picked);
            path = picked;
        } else if (!picked.isEmpty()) {
            path = file(picked);
        }
        ImagePicker::instance().setAnswer([path] { return path; });
        PEXA_AWAIT(c()->uploadImage());
        QCOMPARE(c()->imagePath(), path);
        c()->setFirstNameController(QStringLiteral("Omar"));
        c()->setBioController(QStringLiteral("<p>Hi</p>"));
        PEXA_AWAIT(c()->updateProfile());
        const QJsonObject sent = f.requestsTo("teacher/profile/update").last().toObject();
        // Only two fields were changed above, yet all five parts go out, so the server receives
        // the complete form each time.
        QCOMPARE(StandInFixture::parts(sent), (QStringList{"first_name", "last_name", "job", "bio", "image"}));
        const QJsonArray parts = sent.value("parts").toArray();
        QCOMPARE(parts.at(3).toObject().value("value").toString(), QStringLiteral("<p>Hi</p>"));
        const QJsonObject image = parts.at(4).toObject();
        QCOMPARE(image.value("filename").toString(), fileName);
        if (fileName.isEmpty())
            QCOMPARE(image.value("value").toString(), QString());
        QVERIFY(settled());
    }

    // Cancelling the picker keeps the photo picked before.
    void aCancelledPickChangesNothing()
    {
        const QString path = file("kept.png");
        ImagePicker::instance().setAnswer([path] { return path; });
        PEXA_AWAIT(c()->uploadImage());
        // An empty path is how the picker reports a cancelled choice; uploadImage() must not store
        // it over the earlier one.
        ImagePicker::instance().setAnswer([] { return QString(); });
        PEXA_AWAIT(c()->uploadImage());
        QCOMPARE(c()->imagePath(), path);
    }

    // The green bar and a new profile page on top; a refusal is told once and opens nothing.
    void aSaveOpensTheProfileAgain_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << "Omar" << true;
        QTest::newRow("refused") << "" << false;
    }
    void aSaveOpensTheProfileAgain()
    {
        QFETCH(QString, firstName);
        QFETCH(bool, accepted);
        // The editing page has to be on top before the save, so that a refusal can be seen to
        // leave it there.
        QVERIFY(Router::instance().toNamed(routes::editProfileTeacher));
        readProfile();
        // The empty first name of the second row is what brings about the refusal.
        c()->setFirstNameController(firstName);
        QSignalSpy bars(&Overlay::instance(), &Overlay::messageShown);
        PEXA_AWAIT(c()->updateProfile());
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(bars.size(), 1);
        // The second argument of messageShown is true for a refusal and false for the green bar.
        QCOMPARE(bars.at(0).at(1).toBool(), !accepted);
        QCOMPARE(Router::instance().current(),
                 QString(accepted ? routes::teacherDetailsPage : routes::editProfileTeacher));
    }

    void withoutMediaThePhotoAddressStaysEmpty()
    {
        // The record has no "bio" key either, which must end as an empty text in the editing
        // field.
        QJsonObject data{{"id", 201},
                         {"first_name", "Omar"},
                         {"has_media", false},
                         {"media", QJsonArray()},
                         {"second_category", QJsonArray()},
                         {"courses", QJsonArray()},
                         {"total_courses", 0}};
        QVERIFY(f.script("teachers/201", QJsonObject{{"success", true}, {"message", ""}, {"data", data}}));
        PEXA_AWAIT(c()->getTeacherDetails(201, 0));
        c()->initControllerData();
        QCOMPARE(c()->imageUrl(), QString());
        QCOMPARE(c()->firstNameController(), QStringLiteral("Omar"));
        QCOMPARE(c()->bioController(), QString());

        // The scripted reply is used up, so this read gets the demo record again and the photo
        // address must follow it.
        PEXA_AWAIT(c()->getTeacherDetails(201, 0));
        c()->initControllerData();
        QVERIFY(c()->imageUrl().endsWith("/pictures/teacher/201.png"));
    }

    // Entries go only once the server agreed, every one with that id; the profile keeps them.
    void aDeletionWaitsForTheServer()
    {
        readProfile();
        // 7001 stands in the list twice, around 7003, to show that a deletion goes by id and not
        // by the first match or a position.
        c()->teacherExperiences().setRecords({entry(7001, 21, 2015), entry(7003, 23, 2021), entry(7001, 21, 2015)});
        // The server refuses 7003, so all three entries must still be there, in the same order.
        PEXA_AWAIT(c()->deleteExperience(7003));
        QCOMPARE(ids(c()->teacherExperiences().records()), (QStringList{"7001", "7003", "7001"}));
        PEXA_AWAIT(c()->deleteExperience(7001));
        QCOMPARE(ids(c()->teacherExperiences().records()), QStringList{"7003"});
        QCOMPARE(ids(c()->teacherDetails().secondCategory), (QStringList{"7001", "7002", "7003"}));
        QCOMPARE(f.queriesOf("teacher/profile/delete_experience"), (QStringList{"id=7003", "id=7001"}));
        QVERIFY(!c()->isLoading());
    }

    // A new entry joins the editing page's list only, with the server's id and the year as a number.
    void aCreatedEntryIsNotInTheProfile()
    {
        readProfile();
        // std::nullopt starts a new entry; passing an existing one starts a change.
        teacherprofile::startExperience(*c(), std::nullopt);
        PEXA_AWAIT(c()->getAllSecoundCategories());
        QCOMPARE(c()->allSecondCategories().count(), 5);
        InstituteSheetState list;
        // The institutes run from 21 to 25, so index 3 is institute 24, the id expected in the
        // request body below.
        list.choose(3);
        QCOMPARE(c()->instituteNameController(), c()->allSecondCategories().at(3).name.translated());
        c()->setYearController(QStringLiteral("2020"));
        // Counted before the dialog is opened: the same number at the end means that the
        // successful creation closed it.
        const int dialogs = Overlay::instance().dialogCount();
        Overlay::instance().openDialog(QStringLiteral("WindowsDialog"));
        PEXA_AWAIT(c()->CreateExperience());
        // The year travels as the text that was typed; it becomes a number only in the entry added
        // to the list.
        QCOMPARE(lastBody(), QByteArray(R"({"second_category_id":24,"year":"2020"})"));
        QCOMPARE(c()->teacherExperiences().count(), 4);
        const Entry made = c()->teacherExperiences().at(3);
        QCOMPARE(made.id.value_or(0), 7101);
        QCOMPARE(made.year.value_or(0), 2020);
        QCOMPARE(made.name.en.value_or(QString()), QStringLiteral("Public Authority for Applied Education"));
        QCOMPARE(c()->teacherDetails().secondCategory.size(), 3);
        QCOMPARE(Overlay::instance().dialogCount(), dialogs);
    }

    // A change sends the entry's own institute unless another one was tapped.
    void anUpdateSendsTheEntrysInstitute_data()
    {
        QTest::addColumn<int>("tapped");
        QTest::addColumn<qint64>("sent");
        QTest::addColumn<QString>("shownName");
        // -1 means that no institute is tapped. Row 1 is entry 7002 with institute 22, so 22 is
        // sent; tapping index 4 sends 25 instead.
        QTest::newRow("none tapped") << -1 << qint64(22) << "College of Engineering";
        QTest::newRow("another tapped") << 4 << qint64(25) << "Gulf University for Science and Technology";
    }
    void anUpdateSendsTheEntrysInstitute()
    {
        QFETCH(int, tapped);
        QFETCH(qint64, sent);
        QFETCH(QString, shownName);
        readProfile();
        PEXA_AWAIT(c()->getAllSecoundCategories());
        // If starting the change did not drop this choice, the first data row would send 21
        // instead of 22.
        c()->setSelectedInstitute(c()->allSecondCategories().at(0)); // another entry's choice, earlier
        ExperienceSheetState sheet;
        sheet.setRow(1);
        QVERIFY(sheet.isEdit());
        teacherprofile::startExperience(*c(), c()->teacherExperiences().at(1));
        teacherprofile::fillExperience(*c(), c()->teacherExperiences().at(1));
        QCOMPARE(c()->yearController(), QStringLiteral("2018"));
        QCOMPARE(c()->instituteNameController(), c()->teacherExperiences().at(1).name.translated());
        if (tapped >= 0) {
            InstituteSheetState list;
            list.choose(tapped);
        }
        c()->setYearController(QStringLiteral("19x"));
        sheet.save();
        // save() is not awaited here, so the test first polls for the request and then waits for
        // the overlay, since a recorded request does not mean that its reply has been handled.
        QTRY_VERIFY(!f.requestsTo("teacher/profile/update_experience").isEmpty());
        QVERIFY(settled());
        QCOMPARE(lastBody(), QStringLiteral(R"({"second_category_id":%1,"year":"19x","id":7002})").arg(sent).toUtf8());
        // The changed entry shows in the list and in the profile; a year that is no number is 0.
        for (const Entry &e : {c()->teacherExperiences().at(1), c()->teacherDetails().secondCategory.at(1)}) {
            QCOMPARE(e.secondCategoryId.value_or(0), sent);
            // The fallback is -1 so that a missing year is not taken for the expected 0.
            QCOMPARE(e.year.value_or(-1), 0);
            QCOMPARE(e.name.en.value_or(QString()), shownName);
        }
    }

    // Without a chosen institute nothing is sent and the field says why.
    void aNewEntryWithoutAnInstituteSendsNothing()
    {
        readProfile();
        c()->setSelectedInstitute(entry(0, 21, 0)); // chosen for another entry before
        ExperienceSheetState sheet;
        teacherprofile::startExperience(*c(), std::nullopt);
        QVERIFY(!sheet.isEdit());
        c()->setYearController(QStringLiteral("2020"));
        sheet.save();
        QVERIFY(f.requestsTo("teacher/profile/create_experience").isEmpty());
        // The expected text comes from the validator itself, so the next line makes sure that the
        // two are not equal merely by both being empty.
        QCOMPARE(c()->instituteError(), Validator::validateInstitute(QString()));
        QVERIFY(!c()->instituteError().isEmpty());
        QCOMPARE(c()->teacherExperiences().count(), 3);
    }

    // The institute list is emptied first and a refusal leaves it empty.
    void theInstituteListIsReadAgain()
    {
        // The list is filled first; without these five institutes the empty list after the refusal
        // would prove nothing.
        PEXA_AWAIT(c()->getAllSecoundCategories());
        QCOMPARE(c()->allSecondCategories().count(), 5);
        QVERIFY(f.script("teacher/profile/second_categories",
                         QJsonObject{{"success", false}, {"message", "No"}, {"data", QJsonValue()}}));
        PEXA_AWAIT(c()->getAllSecoundCategories());
        QCOMPARE(c()->allSecondCategories().count(), 0);
        QVERIFY(!c()->isLoading());
    }

private:
    // The body of the newest request to any path, so it has to be read before another request goes
    // out. Without requests it is empty.
    QByteArray lastBody()
    {
        const QJsonArray all = f.server.requests();
        return all.isEmpty() ? QByteArray() : all.last().toObject().value("body").toString().toUtf8();
    }
};

QTEST_MAIN(TestProfileTeacher)
#include "tst_profileteacher.moc"
