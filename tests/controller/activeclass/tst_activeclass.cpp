#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/shell/ShareLayer.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Settings.h"
#include "core/widgets/Overlay.h"
#include "teacher/home/HomeTeacherController.h"
#include "teacher/home/activeclass/ActiveClassController.h"
#include "teacher/home/activeclass/ActiveClassPages.h"

#include <QUrlQuery>
#include <QtTest>

using models::active_class::SessionCreate;

namespace {
// One fixed day keeps rows and editor values on the same date; the tests write midnight where just
// the date counts.
QDateTime at(int h, int m, int s = 0) { return QDateTime(QDate(2026, 10, 5), QTime(h, m, s)); }
// Two hours long, so 09:00 ends at 11:00. QTime::addSecs wraps at midnight while the date stays,
// so from has to lie before 22:00 for the end to follow the start. Without an id the row counts as
// not yet saved on the server.
SessionCreate row(qint64 room, std::optional<qint64> id = std::nullopt, QTime from = QTime(9, 0))
{
    SessionCreate r;
    r.date = at(0, 0);
    r.from = QDateTime(QDate(2026, 10, 5), from);
    r.to = QDateTime(QDate(2026, 10, 5), from.addSecs(7200));
    r.roomId = room;
    r.id = id;
    return r;
}
} // namespace

// The active class controller and the class form's state against the stand-in's
// demo teacher (201): classes 401 (sessions 4011 and 4012, the latter refused on
// delete), 402 (no sessions), 403 (no members); courses 3001 and 3002 with lectures.
class TestActiveClass : public QObject
{
    Q_OBJECT
    StandInFixture f;

    // Looked up on each use instead of kept in a member, since the registration is done again in
    // init before every test.
    ActiveClassController *c() const { return ControllerRegistry::instance().find<ActiveClassController>(); }

    // The form body of the last request to `path`, its keys and values in the order sent.
    QList<QPair<QString, QString>> lastForm(const QString &path)
    {
        const QJsonArray all = f.requestsTo(path);
        if (all.isEmpty())
            return {};
        // The body is parsed as a query string, which keeps the order and repeats; full decoding
        // gives keys such as session[0][from] back with plain brackets.
        return QUrlQuery(all.last().toObject().value("body").toString()).queryItems(QUrl::FullyDecoded);
    }
    QStringList keysOf(const QList<QPair<QString, QString>> &form)
    {
        QStringList keys;
        for (const auto &p : form)
            keys << p.first;
        return keys;
    }
    // The marker for a missing key sets it apart from a key that was sent with an empty value.
    QString valueOf(const QList<QPair<QString, QString>> &form, const QString &key)
    {
        for (const auto &p : form)
            if (p.first == key)
                return p.second;
        return QStringLiteral("<none>");
    }
    // Fills the class fields that create checks, and one lecture; 3001 is one of the demo
    // teacher's courses.
    void fillClass()
    {
        c()->setCourseName(QStringLiteral("Algebra (Grade 12) 2024"));
        c()->setCourseId(3001);
        c()->setClassName(QStringLiteral("Revision"));
        c()->setPrice(QStringLiteral("12.5"));
        c()->setLecturesIds({300111});
    }
    // For calls that the test does not await, such as save: polls until the loading overlay is
    // gone, and gives false when the wait runs out.
    bool settled()
    {
        return QTest::qWaitFor([] { return !Overlay::instance().loading(); });
    }
    // A form page pushed over the home, so that the back step has a page to close.
    void openForm(bool isNew)
    {
        QVERIFY(Router::instance().toNamed(routes::newActiveCourse,
                                           {{"arguments", isNew ? QVariantList{true} : QVariantList{false, 401}}}));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        Router::instance().reset();
        // The home page is the base at depth 1, so openForm brings the depth to 2 and a back step
        // returns it to 1.
        Router::instance().setHome(QUrl("qrc:/home.qml"));
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        f.storage().saveToDisk("myId", 201);
        ActiveClassControllerBinding::dependencies();
    }
    void cleanup() { f.cleanup(); }

    void createSendsRowsWithARoom_data()
    {
        QTest::addColumn<QList<qint64>>("rooms");
        QTest::addColumn<QStringList>("sessionKeys");
        // The row with room 0 is left out but the numbers are not closed up: room 5 was the third
        // row and stays session[2].
        QTest::newRow("rooms 3, 0, 5") << QList<qint64>{
            3, 0, 5} << QStringList{"session[0][date]", "session[0][from]", "session[0][to]", "session[0][room_id]",
                                    "session[2][date]", "session[2][from]", "session[2][to]", "session[2][room_id]"};
        QTest::newRow("no room at all") << QList<qint64>{0} << QStringList{};
    }
    void createSendsRowsWithARoom()
    {
        QFETCH(QList<qint64>, rooms);
        QFETCH(QStringList, sessionKeys);
        fillClass();
        QList<SessionCreate> rows;
        for (const qint64 room : rooms)
            rows.append(row(room));
        c()->sessionRows().setRecords(rows);
        openForm(true);
        PEXA_AWAIT(c()->createActiveClass());
        const auto form = lastForm("teacher/active_classes/create");
        // The comparison covers the order too: the class fields, the single lecture as
        // class_ids[0], then the session keys row by row.
        QCOMPARE(keysOf(form), QStringList({"name", "price", "course_id", "class_ids[0]"}) + sessionKeys);
        QCOMPARE(valueOf(form, "name"), QStringLiteral("Revision"));
        QCOMPARE(valueOf(form, "course_id"), QStringLiteral("3001"));
    }

    // Create cuts a start to whole minutes and keeps it so; update sends hour and minute, uncut.
    void sendsTimes_data()
    {
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("sentFrom");
        QTest::addColumn<QString>("sentTo");
        QTest::newRow("create") << true << "09:00:00"
                                << "11:00:00";
        QTest::newRow("update") << false << "09:00"
                                << "11:00";
    }
    void sendsTimes()
    {
        QFETCH(bool, create);
        QFETCH(QString, sentFrom);
        QFETCH(QString, sentTo);
        fillClass();
        // Starts at 09:00:41 and ends at 11:00:41, so the seconds show which call cuts them.
        c()->sessionRows().setRecords({row(51, std::nullopt, QTime(9, 0, 41))});
        openForm(create);
        if (create) {
            PEXA_AWAIT(c()->createActiveClass());
        } else {
            PEXA_AWAIT(c()->getActiveClassDetailst(401));
            // The load has filled the fields and rows from the server, so the test's own values
            // must be set again after it.
            fillClass();
            c()->sessionRows().setRecords({row(51, std::nullopt, QTime(9, 0, 41))});
            PEXA_AWAIT(c()->updateActiveClass());
        }
        const auto form = lastForm(create ? "teacher/active_classes/create" : "teacher/active_classes/update");
        QCOMPARE(valueOf(form, "session[0][from]"), sentFrom);
        QCOMPARE(valueOf(form, "session[0][to]"), sentTo);
        QCOMPARE(valueOf(form, "session[0][date]"), QStringLiteral("2026-10-05"));
        if (create)
            QCOMPARE(c()->sessionRows().at(0).from->time(), QTime(9, 0));
    }

    // Update: every row with a start (room 0 too), ids only for server rows; a row without a start is skipped.
    void updateSendsRowsWithAStart()
    {
        PEXA_AWAIT(c()->getActiveClassDetailst(401));
        QCOMPARE(c()->sessionRows().count(), 2);
        SessionCreate placeholder;
        // Joins the two loaded rows 0 and 1 as rows 2 (room 0), 3 (no start) and 4 (room 52).
        c()->sessionRows().append({row(0), placeholder, row(52)});
        openForm(false);
        PEXA_AWAIT(c()->updateActiveClass());
        const auto form = lastForm("teacher/active_classes/update");
        QStringList ids;
        for (const auto &p : form)
            if (p.first.endsWith(QLatin1String("[id]")))
                ids << p.first + "=" + p.second;
        // The appended rows are sent without an id key, which leaves the two rows that came from
        // the server.
        QCOMPARE(ids, QStringList({"session[0][id]=4011", "session[1][id]=4012"}));
        QCOMPARE(valueOf(form, "active_class_id"), QStringLiteral("401"));
        QCOMPARE(keysOf(form).first(), QStringLiteral("active_class_id"));
        // The server's 12:30:00 goes back as 12:30.
        QCOMPARE(valueOf(form, "session[1][from]"), QStringLiteral("12:30"));
        QCOMPARE(valueOf(form, "session[2][room_id]"), QStringLiteral("0"));
        QCOMPARE(valueOf(form, "session[3][date]"), QStringLiteral("<none>"));
        QCOMPARE(valueOf(form, "session[4][room_id]"), QStringLiteral("52"));
    }

    // After create: the class list only on success; the home and the back step always.
    void createEndsTheSameWay_data()
    {
        QTest::addColumn<int>("courseId");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << 3001 << true;
        QTest::newRow("refused: a course not offered") << 999 << false;
    }
    void createEndsTheSameWay()
    {
        QFETCH(int, courseId);
        QFETCH(bool, accepted);
        fillClass();
        c()->setCourseId(courseId);
        c()->sessionRows().setRecords({row(51)});
        openForm(true);
        QCOMPARE(Router::instance().depth(), 2);
        PEXA_AWAIT(c()->createActiveClass());
        QCOMPARE(f.requestsTo("teacher/active_classes").size(), accepted ? 1 : 0);
        QCOMPARE(f.requestsTo("teacher/home").size(), 1);
        QVERIFY(!Overlay::instance().loading());
        QVERIFY(!c()->isSending());
        if (accepted) {
            QCOMPARE(Router::instance().depth(), 1);
            auto *home = ControllerRegistry::instance().find<HomeTeacherController>();
            // The new class has to be at the top of the list that was reloaded.
            QCOMPARE(home->allActiveCoursesModel()->get(0).value("name").toString(), QStringLiteral("Revision"));
        } else {
            // The refusal is told once.
            QCOMPARE(f.shown().size(), 1);
        }
    }

    // With the class fields left empty, the call sets an error for the course, the name and the
    // price, sends nothing and leaves the form open, even though the session row is complete.
    void createChecksTheFieldsFirst()
    {
        c()->sessionRows().setRecords({row(51)});
        openForm(true);
        PEXA_AWAIT(c()->createActiveClass());
        QCOMPARE(f.requestsTo("teacher/active_classes/create").size(), 0);
        QVERIFY(!c()->courseError().isEmpty());
        QVERIFY(!c()->classNameError().isEmpty());
        QVERIFY(!c()->priceError().isEmpty());
        QCOMPARE(Router::instance().depth(), 2);
    }

    void createFailureReachesTheCallerAfterTheCleanUp()
    {
        fillClass();
        c()->sessionRows().setRecords({row(51)});
        openForm(true);
        QVERIFY(f.failAlways("teacher/active_classes/create", QJsonObject{{"drop", true}}));
        // The result is kept to show that a dropped connection reaches the caller as a failure,
        // while the home reload, the overlay and the back step are done by then.
        const auto result = pexa::test::awaitTask(c()->createActiveClass());
        QVERIFY(!result);
        QCOMPARE(f.requestsTo("teacher/home").size(), 1);
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(Router::instance().depth(), 1);
    }

    // After update, the list and the details are reloaded whatever the server said; back only on success.
    void updateReloadsOnEveryPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << "Evening revision" << true;
        QTest::newRow("refused: no name") << "" << false;
    }
    void updateReloadsOnEveryPath()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        PEXA_AWAIT(c()->getActiveClassDetailst(401));
        c()->setClassName(name);
        openForm(false);
        PEXA_AWAIT(c()->updateActiveClass());
        QCOMPARE(f.requestsTo("teacher/active_classes").size(), 1);
        // One request is the load above and the second the reload. It is polled, since the reload
        // may still be running when the update task has ended.
        QTRY_COMPARE(f.requestsTo("teacher/active_class").size(), 2);
        QTRY_VERIFY(!c()->isLoading());
        QCOMPARE(Router::instance().depth(), accepted ? 1 : 2);
        // The form is filled again from the server's copy.
        QCOMPARE(c()->className(), accepted ? name : QString::fromUtf8("حصة المراجعة المسائية"));
    }

    // Class 401 starts with two rows, so an accepted delete leaves one and a refused one leaves
    // both.
    void deleteSessionKeepsRowsOnARefusal_data()
    {
        QTest::addColumn<qint64>("session");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("accepted") << qint64(4011) << 1;
        QTest::newRow("refused") << qint64(4012) << 2;
    }
    void deleteSessionKeepsRowsOnARefusal()
    {
        QFETCH(qint64, session);
        QFETCH(int, rowsLeft);
        PEXA_AWAIT(c()->getActiveClassDetailst(401));
        PEXA_AWAIT(c()->deleteSession(session));
        QCOMPARE(c()->sessionRows().count(), rowsLeft);
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(f.queriesOf("teacher/active_classes/session/delete"),
                 QStringList{QStringLiteral("session_id=%1").arg(session)});
    }

    void fillsTheFormFromTheDetails()
    {
        PEXA_AWAIT(c()->getActiveClassDetailst(401));
        QCOMPARE(c()->courseName(), QStringLiteral("Algebra (Grade 12) 2024"));
        QCOMPARE(c()->courseId(), 3001);
        QCOMPARE(c()->price(), QStringLiteral("15"));
        QCOMPARE(c()->lecturesIds(), QList<qint64>{300111});
        const SessionCreate second = c()->sessionRows().at(1);
        QCOMPARE(second.from->time(), QTime(12, 30));
        QCOMPARE(second.roomId, 52);
        QCOMPARE(*second.id, 4012);
        // A class without sessions leaves no rows.
        PEXA_AWAIT(c()->getActiveClassDetailst(402));
        // 402 is loaded over the two rows of 401, so a count of 0 shows that the load replaces the
        // rows instead of adding to them.
        QCOMPARE(c()->sessionRows().count(), 0);
        QCOMPARE(c()->className(), QString::fromUtf8("ورشة نهاية الأسبوع"));
        QVERIFY(!c()->isLoading());
    }

    void updateDateStartsAtTheFlooredNow()
    {
        // Now is 10:07:30: the start is floored to the quarter hour, 10:00, the end lies two hours
        // later, and the date keeps the exact time.
        ScopedManualClock clock(QDateTime(QDate(2026, 10, 5), QTime(10, 7, 30)));
        c()->setRoomID(51);
        c()->updateDate();
        QCOMPARE(c()->startDate().time(), QTime(10, 0));
        QCOMPARE(c()->endDate().time(), QTime(12, 0));
        QCOMPARE(c()->date().time(), QTime(10, 7, 30));
        QCOMPARE(c()->roomID(), 0);
    }

    // ---- the class form's state ----

    void newModeStartsAtTheNextQuarter()
    {
        // Now is exactly on a quarter, and the start still moves on to 10:15. The real current day
        // is used because the editor's date is compared with it further down.
        ScopedManualClock clock(QDateTime(QDate::currentDate(), QTime(10, 0)));
        NewActiveCourseState form;
        form.setArguments({{"arguments", QVariantList{true}}});
        form.firstBuild();
        // Loading is already on after firstBuild and goes off when start has ended.
        QVERIFY(c()->isLoading());
        PEXA_AWAIT(form.start());
        QVERIFY(!c()->isLoading());
        QCOMPARE(c()->startDate().time(), QTime(10, 15));
        QCOMPARE(c()->endDate().time(), QTime(12, 15));
        QCOMPARE(c()->sessionRows().count(), 1);
        QVERIFY(form.editorShown());
        // The index equals the number of rows: new mode begins with one placeholder row, so the
        // editor comes after it at 1.
        QCOMPARE(form.editorIndex(), 1);
        // The editor view then starts at now, floored.
        form.editorMade(false);
        QCOMPARE(c()->date().date(), QDate::currentDate());
        QCOMPARE(c()->startDate().time(), QTime(10, 0));
        QCOMPARE(c()->endDate().time(), QTime(12, 0));
        QCOMPARE(form.startText(), QStringLiteral("10:00 ") + translate("AM"));
    }

    void editModeLoadsTheClassAndItsLectures()
    {
        NewActiveCourseState form;
        form.setArguments({{"arguments", QVariantList{false, 401}}});
        PEXA_AWAIT(form.start());
        QCOMPARE(c()->sessionRows().count(), 2);
        QVERIFY(!form.editorShown());
        QCOMPARE(form.lectureItems().size(), 2);
        QVERIFY(form.showLectures());
        QCOMPARE(form.crumbLabels().last(), translate("Edit Active Class"));
    }

    // In new mode a complete editor goes into the first row and another row follows: one
    // placeholder becomes two rows, and a dated row with room 52 likewise ends as two rows, the
    // first with room 51. An incomplete editor next to a placeholder brings the message, in both
    // modes, and leaves the row count and the editor's date alone.
    void newSessionFollowsItsTable_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("rows"); // 0 none, 1 a placeholder, 2 a dated row
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<bool>("told");
        QTest::addColumn<bool>("editorCleared");
        QTest::newRow("new, complete, placeholder") << true << true << 1 << 2 << false << true;
        QTest::newRow("new, complete, dated") << true << true << 2 << 2 << false << true;
        QTest::newRow("new, complete, no rows") << true << true << 0 << 2 << false << true;
        QTest::newRow("new, incomplete, placeholder") << true << false << 1 << 1 << true << false;
        QTest::newRow("new, incomplete, dated") << true << false << 2 << 2 << false << false;
        QTest::newRow("new, incomplete, no rows") << true << false << 0 << 1 << false << false;
        // In edit mode the complete editor fills the placeholder and no row follows, so the count
        // stays 1 and the editor keeps its date.
        QTest::newRow("edit, complete, placeholder") << false << true << 1 << 1 << false << false;
        QTest::newRow("edit, incomplete, placeholder") << false << false << 1 << 1 << true << false;
        // The one complete case in which the first row is not expected to hold the editor's room.
        QTest::newRow("edit, complete, dated") << false << true << 2 << 2 << false << true;
        // Edit mode without rows gets one, and the editor is cleared even though it was
        // incomplete; new mode in the same case keeps the editor.
        QTest::newRow("edit, incomplete, no rows") << false << false << 0 << 1 << false << true;
    }
    void newSessionFollowsItsTable()
    {
        QFETCH(bool, isNew);
        QFETCH(bool, complete);
        QFETCH(int, rows);
        QFETCH(int, rowsAfter);
        QFETCH(bool, told);
        QFETCH(bool, editorCleared);
        NewActiveCourseState form;
        form.setArguments({{"arguments", isNew ? QVariantList{true} : QVariantList{false, 401}}});
        if (rows == 1)
            c()->sessionRows().setRecords({SessionCreate{}});
        else if (rows == 2)
            c()->sessionRows().setRecords({row(52)});
        else
            c()->sessionRows().clear();
        c()->setDate(at(0, 0));
        c()->setStartDate(at(9, 0));
        c()->setEndDate(at(11, 0));
        // Room 0 is what makes the editor incomplete here; its date and times are set in both
        // cases.
        c()->setRoomID(complete ? 51 : 0);
        form.newSession();
        QCOMPARE(c()->sessionRows().count(), rowsAfter);
        QCOMPARE(f.shown(), told ? QStringList{translate("Please fill all Session field first")} : QStringList());
        QCOMPARE(!c()->date().isValid(), editorCleared);
        // A complete editor went into a row.
        if (complete && !(rows == 2 && !isNew))
            QCOMPARE(c()->sessionRows().at(0).roomId, 51);
    }

    void saveFollowsItsTable_data()
    {
        QTest::addColumn<int>("rows"); // 0 none, 1 a placeholder
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QStringList>("sessionFrom");
        // The start is 09:00:41 and goes out as 09:00:00, since create cuts the seconds.
        QTest::newRow("the editor into the last row") << 1 << true << true << QStringList{"09:00:00"};
        // An empty placeholder row is enough to let the class be created; the request then carries
        // no session start.
        QTest::newRow("rows, the editor incomplete") << 1 << false << true << QStringList{};
        QTest::newRow("no rows, the editor incomplete") << 0 << false << false << QStringList{};
    }
    void saveFollowsItsTable()
    {
        QFETCH(int, rows);
        QFETCH(bool, complete);
        QFETCH(bool, sent);
        QFETCH(QStringList, sessionFrom);
        NewActiveCourseState form;
        form.setArguments({{"arguments", QVariantList{true}}});
        fillClass();
        openForm(true);
        c()->sessionRows().setRecords(rows ? QList<SessionCreate>{SessionCreate{}} : QList<SessionCreate>{});
        c()->setDate(at(0, 0));
        c()->setStartDate(at(9, 0, 41));
        c()->setEndDate(at(11, 0, 12));
        c()->setRoomID(complete ? 51 : 0);
        form.save();
        if (sent) {
            // save is not awaited, so the request is polled for first; asking settled at once
            // could pass before the overlay had come up.
            QTRY_COMPARE(f.requestsTo("teacher/active_classes/create").size(), 1);
            QVERIFY(settled());
            QStringList from;
            for (const auto &p : lastForm("teacher/active_classes/create"))
                if (p.first.endsWith(QLatin1String("[from]")))
                    from << p.second;
            QCOMPARE(from, sessionFrom);
        } else {
            QCOMPARE(f.shown(), QStringList{translate("Session field is required")});
            QCOMPARE(f.requestsTo("teacher/active_classes/create").size(), 0);
        }
    }

    // The editor is shown for an unsaved row without a room. A row with an id counts as a card
    // even with room 0, and an empty list shows no editor.
    void showsTheEditorAfterTheCards_data()
    {
        QTest::addColumn<QList<SessionCreate>>("rows");
        QTest::addColumn<bool>("shown");
        SessionCreate noRoom = row(0);
        QTest::newRow("no rows") << QList<SessionCreate>{} << false;
        QTest::newRow("a placeholder") << QList<SessionCreate>{SessionCreate{}} << true;
        QTest::newRow("a complete row") << QList<SessionCreate>{row(51)} << false;
        QTest::newRow("a row without a room") << QList<SessionCreate>{row(51), noRoom} << true;
        QTest::newRow("a saved row without a room") << QList<SessionCreate>{row(0, 4011)} << false;
    }
    void showsTheEditorAfterTheCards()
    {
        QFETCH(QList<SessionCreate>, rows);
        QFETCH(bool, shown);
        NewActiveCourseState form;
        c()->sessionRows().setRecords(rows);
        QCOMPARE(form.editorShown(), shown);
        QCOMPARE(form.editorIndex(), int(rows.size()));
    }

    // A refused pick does not leave the old end of 13:30: the end becomes two hours after the
    // start, 10:00 to 12:00. An end equal to the start is refused like an earlier one.
    void checksTheEndTime_data()
    {
        QTest::addColumn<QTime>("picked");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<bool>("told");
        QTest::newRow("later") << QTime(11, 15) << QTime(11, 15) << false;
        QTest::newRow("equal") << QTime(10, 0) << QTime(12, 0) << true;
        QTest::newRow("earlier") << QTime(9, 0) << QTime(12, 0) << true;
    }
    void checksTheEndTime()
    {
        QFETCH(QTime, picked);
        QFETCH(QTime, end);
        QFETCH(bool, told);
        NewActiveCourseState form;
        c()->setStartDate(at(10, 0));
        c()->setEndDate(at(13, 30));
        QCOMPARE(form.endPicked(picked.hour(), picked.minute()), !told);
        QCOMPARE(c()->endDate().time(), end);
        QCOMPARE(f.shown(),
                 told ? QStringList{translate("End Time have to be Greater than Start Time")} : QStringList());
    }

    void picksTheStartOnQuarters()
    {
        NewActiveCourseState form;
        c()->setStartDate(at(10, 0));
        // 09:10 is not on a quarter hour, so the pick is refused and the start stays.
        QVERIFY(!form.startPicked(9, 10));
        QCOMPARE(c()->startDate().time(), QTime(10, 0));
        QVERIFY(form.startPicked(14, 45));
        QCOMPARE(c()->startDate().time(), QTime(14, 45));
        // An accepted start pulls the end along to two hours later, 14:45 to 16:45.
        QCOMPARE(c()->endDate().time(), QTime(16, 45));
        // Without a start the end is not taken.
        c()->setStartDate({});
        QVERIFY(!form.endPicked(18, 0));
    }

    void choosesLecturesOfTheCourse()
    {
        // The offered courses and their lectures must be loaded before a course can be chosen.
        PEXA_AWAIT(c()->getActiveClassLists());
        NewActiveCourseState form;
        // Takes the id of a course and switches the offered lectures to that course: three for
        // 3002, against two for 3001 in the edit test.
        form.mapsrw(3002);
        QCOMPARE(form.lectureItems().size(), 3);
        form.chooseLectures({300201, 300202});
        QCOMPARE(c()->lecturesIds(), (QList<qint64>{300201, 300202}));
        QCOMPARE(c()->lecturesName(), form.lectureItems().at(0).toMap().value("label").toString()
                                          + QStringLiteral("  /  ")
                                          + form.lectureItems().at(1).toMap().value("label").toString());
        // A course without lectures offers none; one that is not offered keeps the choices.
        c()->setCourseId(3003);
        QVERIFY(!form.showLectures());
        form.mapsrw(999);
        QCOMPARE(form.lectureItems().size(), 3);
        // The letter is dropped, and the remaining text is both returned for the field and kept as
        // the price.
        QCOMPARE(form.priceEdited("a1"), QStringLiteral("1"));
        QCOMPARE(c()->price(), QStringLiteral("1"));
    }

    void editorDeleteKeepsTheOnlyRow()
    {
        NewActiveCourseState form;
        c()->sessionRows().setRecords({SessionCreate{}});
        // Deleting in the editor with one row left does not remove it, so the form keeps a row to
        // fill.
        form.deleteInEditor();
        QCOMPARE(c()->sessionRows().count(), 1);
        c()->sessionRows().setRecords({row(51), SessionCreate{}});
        // With two rows the last one goes, the placeholder, and the card with room 51 stays.
        form.deleteInEditor();
        QCOMPARE(c()->sessionRows().count(), 1);
        QCOMPARE(c()->sessionRows().at(0).roomId, 51);
        // An unsaved card goes at once.
        form.removeCard(0);
        // removeCard may empty the list, unlike the delete in the editor; the row had no id, so
        // the count can be checked at once.
        QCOMPARE(c()->sessionRows().count(), 0);
    }

    void labelsNewSessionByTheStoredLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("label");
        QTest::newRow("none stored") << ""
                                     << "New Session";
        QTest::newRow("en") << "en"
                            << "New Session";
        QTest::newRow("ar") << "ar" << QString::fromUtf8("حصة جديدة");
    }
    void labelsNewSessionByTheStoredLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, label);
        if (stored.isEmpty())
            LanguageStore::instance().clear();
        else
            LanguageStore::instance().setLang(stored);
        NewActiveCourseState form;
        QCOMPARE(form.newSessionLabel(), label);
    }

    // ---- the details and members ----

    void titlesTheDetails_data()
    {
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<QString>("title");
        // From the list the words are translated; from the home the English words stay whatever
        // the language.
        QTest::newRow("from the list") << true << translate("Active Class") + " #401";
        QTest::newRow("from the home") << false << "Active Class #401";
    }
    void titlesTheDetails()
    {
        QFETCH(bool, fromList);
        QFETCH(QString, title);
        ActiveClassDetailsState details;
        details.setArguments({{"arguments", QVariantList{401, fromList}}});
        // Setting the arguments is not enough: the id and the list flag are taken over by start,
        // so the title ends after the number sign until then.
        QCOMPARE(details.title(), QStringLiteral("Active Class #"));
        QVERIFY(!details.fromList());
        PEXA_AWAIT(details.start());
        QCOMPARE(details.title(), title);
        QCOMPARE(details.fromList(), fromList);
        QCOMPARE(details.crumbLabels().last(), translate("Class") + " (401)");
        QCOMPARE(c()->sessionsModel()->count(), 2);
        QCOMPARE(details.sessionTitle(0), translate("Session") + " 1");
        QVERIFY(details.qrSource().isValid());
    }

    // One share of the class link on the link domain, with the class name as its subject.
    void sharesTheClassLink_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("7") << qint64(7) << "Revision";
        QTest::newRow("12345") << qint64(12345) << QString::fromUtf8("حصة المراجعة");
    }
    void sharesTheClassLink()
    {
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QList<QStringList> shares;
        // The sharer writes to a local list by reference, so it must not outlive this test.
        ShareLayer::instance().setSharer([&shares](const QString &text, const QString &subject) {
            shares.append({text, subject});
        });
        ActiveClassController::Details details;
        details.id = id;
        details.name = name;
        c()->setActiveClassDetails(details);
        ActiveClassDetailsState state;
        state.share();
        // Removed before the comparisons, because a failing one returns from the test at once and
        // would leave the reference behind.
        ShareLayer::instance().setSharer({});
        const QString domain = Settings::dynamicLinkDomain();
        QCOMPARE(shares.size(), 1);
        // The class link is one parameter of the outer link, so it is percent-encoded: for id 7
        // the text ends in %2FActiveClass%3Fid%3D7. Left plain, its own question mark and equals
        // sign would mix with the outer query.
        QCOMPARE(shares.first().at(0), QStringLiteral("https://") + domain
                                           + "?amv=0&apn=" + Settings::androidPackageId()
                                           + "&ibi=" + Settings::iosAppId() + "&link=https%3A%2F%2F" + domain
                                           + "%2FActiveClass%3Fid%3D" + QString::number(id));
        QCOMPARE(shares.first().at(1), QStringLiteral("Active class :") + name);
    }

    // One argument, the title alone, lists the class; a second argument is the session's position
    // from 0, so the title Session 1 goes with 0.
    void listsTheMembers_data()
    {
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("the class") << QVariantList{
            translate("members")} << QStringList{"1 Sara Al-Ali", QString::fromUtf8("2 يوسف الكندري"), "3 Omar Haddad"};
        QTest::newRow("session 1") << QVariantList{translate("Session") + " 1", 0}
                                   << QStringList{"1 Sara Al-Ali", QString::fromUtf8("2 يوسف الكندري")};
        QTest::newRow("session 2, no students") << QVariantList{translate("Session") + " 2", 1} << QStringList{};
        // Position 8 is beyond the two sessions of 401 and gives an empty list, the same as a
        // session without students.
        QTest::newRow("a position not held") << QVariantList{translate("Session") + " 9", 8} << QStringList{};
    }
    void listsTheMembers()
    {
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, names);
        PEXA_AWAIT(c()->getActiveClassDetailst(401));
        ActiveClassMembersState members;
        members.setArguments({{"arguments", arguments}});
        QStringList got;
        for (const auto &m : members.members().records())
            got << QString::number(m.number) + " " + m.name;
        QCOMPARE(got, names);
        QCOMPARE(members.title(), arguments.first().toString());
        QCOMPARE(members.classMode(), arguments.size() == 1);
        if (!names.isEmpty())
            QCOMPARE(members.members().at(0).phone, QStringLiteral("+965 55512345"));
    }
};

QTEST_GUILESS_MAIN(TestActiveClass)
#include "tst_activeclass.moc"
