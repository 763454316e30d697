#include "Await.h"
#include "StandInFixture.h"

#include "chat/ChatController.h"
#include "chat/ChatTeacherController.h"
#include "chat/ChatTeacherPage.h"
#include "teacher/course/CourseTeacherController.h"

#include <QtTest>

// The teacher's chat lists against the stand-in (the demo teacher, 201): the
// inbox's course and lecture loads, and a lecture's conversation rows with
// their pages, the merge of page 0 and the cleared badge. Scripted replies
// stand for the rows a test needs.
class TestChatTeacher : public QObject
{
    Q_OBJECT
    StandInFixture f;

    // "id:student:count" rows, as listed or as a reply holds them.
    static QList<std::array<qint64, 3>> parse(const QString &rows)
    {
        // A missing count reads as 0, so "22:22" becomes {22, 22, 0}. Id and student are required,
        // because at() asserts on a missing part. An empty string gives no rows.
        QList<std::array<qint64, 3>> out;
        for (const QString &r : rows.split(',', Qt::SkipEmptyParts)) {
            const QStringList p = r.split(':');
            out.append({p.at(0).toLongLong(), p.at(1).toLongLong(), p.value(2, "0").toLongLong()});
        }
        return out;
    }
    // Builds a full record in which only id, student and count vary. The other keys have to stay:
    // a row without one the list needs makes the whole page fail, as pagesAddOnlyNewStudents
    // shows.
    static QJsonObject row(qint64 id, qint64 student, qint64 count)
    {
        return {{"id", id},
                {"student_id", student},
                {"teacher_id", 201},
                {"class_id", 901},
                {"from_student", 1},
                {"message", QString("from %1").arg(student)},
                {"read_at", QJsonValue()},
                {"created_at", "2026-03-05T10:00:00.000000Z"},
                {"updated_at", "2026-03-05T10:00:00.000000Z"},
                {"student_first_name", "Student"},
                {"student_last_name", QString::number(student)},
                {"student_image", "https://example.invalid/a.png"},
                {"message_count", count},
                {"type", QJsonValue()}};
    }
    // Wraps the rows in the shape of a list reply, with lecture 901 fixed. page("") gives an empty
    // messages array, which is how refreshMerges gets its empty reply.
    static QJsonObject page(const QString &rows)
    {
        QJsonArray messages;
        for (const auto &r : parse(rows))
            messages.append(row(r[0], r[1], r[2]));
        // No `success`: the list does not ask for it.
        return {{"data", QJsonObject{{"messages", messages},
                                     {"lecture", QJsonObject{{"id", 901},
                                                             {"created_at", "2026-09-01T08:00:00Z"},
                                                             {"updated_at", "2026-09-01T08:00:00Z"}}}}}};
    }
    // Writes the listed rows in the format parse() reads, with the count spelled out even when it
    // is 0, so a test can compare order, ids and badges in one string.
    static QString shown(ChatTeacherController &c)
    {
        QStringList out;
        for (const auto &m : c.allMessages().records())
            out << QString("%1:%2:%3").arg(m.id).arg(m.studentId).arg(m.messageCount);
        return out.join(',');
    }
    // One entry for each request to the path, so comparing the whole list also catches a request
    // too many.
    QStringList queries(const QString &path)
    {
        QStringList out;
        for (const auto &r : f.requestsTo(path))
            out << r.toObject().value("query").toString();
        return out;
    }
    static QStringList courseIds(ChatController &c)
    {
        QStringList out;
        // A record without an id shows up as "0" and so fails the comparison instead of vanishing
        // from it.
        for (const auto &l : c.chatCourses().records())
            out << QString::number(l.id.value_or(0));
        return out;
    }
    static QStringList lectureIds(ChatController &c)
    {
        QStringList out;
        for (const auto &l : c.chatLectures().records())
            out << QString::number(l.id.value_or(0));
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        f.signIn(QStringLiteral("teacher-token-201"), 2);
    }
    void cleanup() { f.cleanup(); }

    // ---- the inbox ----

    // The courses, the first chosen, then its lectures; without selectFirst the
    // chosen course stays, listed or not.
    void coursesThenLectures_data()
    {
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<int>("chosenBefore");
        QTest::addColumn<int>("chosenAfter");
        QTest::newRow("the first course") << true << 12 << 9;
        QTest::newRow("kept") << false << 12 << 12;
        // Course 77 is not among 9, 12 and 14, yet it stays chosen and its lectures are still
        // asked for; the answer is an empty list.
        QTest::newRow("kept though no longer listed") << false << 77 << 77;
    }
    void coursesThenLectures()
    {
        QFETCH(bool, selectFirst);
        QFETCH(int, chosenBefore);
        QFETCH(int, chosenAfter);
        ChatController c;
        // Set before the load, so that the first case proves 12 is replaced by 9 and the others
        // prove the choice survives.
        c.setSelectedCourseId(chosenBefore);
        PEXA_AWAIT(c.getChatCourses(selectFirst));
        QVERIFY(!c.isLoadingCourses());
        QCOMPARE(courseIds(c), (QStringList{"9", "12", "14"}));
        QCOMPARE(c.selectedCourseId(), chosenAfter);
        // Waiting for the courses does not promise that the lecture load they start has ended, so
        // this polls until it has.
        QTRY_VERIFY(!c.isLoadingLectures());
        // Exactly one lecture request, and for the course chosen after the load: in the first case
        // course_id=9, not the earlier 12.
        QCOMPARE(queries("teacher/chats/lectures_by_course_id"), QStringList{QString("course_id=%1").arg(chosenAfter)});
        if (chosenAfter == 9)
            QCOMPARE(lectureIds(c), (QStringList{"901", "902", "904"}));
        if (chosenAfter == 77)
            QCOMPARE(c.chatLectures().count(), 0);
    }

    // A refused, failed or missing reply changes no list and starts no lecture load.
    void refusedRepliesKeepTheLists_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("told"); // messages shown
        QTest::newRow("courses refused") << "teacher/chats/courses"
                                         << QJsonValue(QJsonObject{{"success", false}, {"message", "no"}}) << 200 << 1;
        QTest::newRow("courses: server error") << "teacher/chats/courses" << QJsonValue("oops") << 500 << 1;
        // The reply claims success, but "nine" cannot be read as an id. The old list stays and,
        // unlike the refused and server error cases, the user is told nothing.
        QTest::newRow("courses: a course that is no record")
            << "teacher/chats/courses"
            << QJsonValue(QJsonObject{{"success", true}, {"data", QJsonArray{QJsonObject{{"id", "nine"}}}}}) << 200
            << 0;
        QTest::newRow("lectures refused") << "teacher/chats/lectures_by_course_id"
                                          << QJsonValue(QJsonObject{{"success", false}, {"message", "no"}}) << 200 << 1;
        QTest::newRow("lectures: server error")
            << "teacher/chats/lectures_by_course_id" << QJsonValue("oops") << 500 << 1;
    }
    void refusedRepliesKeepTheLists()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, body);
        QFETCH(int, status);
        QFETCH(int, told);
        ChatController c;
        // A good load first fills both lists, so that there is something the failing reply could
        // wrongly clear.
        PEXA_AWAIT(c.getChatCourses(true));
        QTRY_VERIFY(!c.isLoadingLectures());
        QCOMPARE(lectureIds(c), (QStringList{"901", "902", "904"}));
        // Nothing has been shown so far, so the count at the end belongs to the failing reply
        // alone.
        QVERIFY(f.shown().isEmpty());
        QVERIFY(f.script(path, body, status, -1));
        // Picks the load that will meet the scripted reply: "teacher/chats/courses" ends this way,
        // "lectures_by_course_id" does not.
        if (path.endsWith("courses")) {
            PEXA_AWAIT(c.getChatCourses(true));
            // The one request is from the first, good load; a second would mean the failed course
            // load went on to fetch lectures.
            QCOMPARE(queries("teacher/chats/lectures_by_course_id").size(), 1);
        } else {
            // Choosing another course first shows that the lectures of course 9 stay listed when
            // the load for 12 fails, and not merely when the same course is loaded again.
            c.setSelectedCourseId(12);
            PEXA_AWAIT(c.getChatLectures());
        }
        QVERIFY(!c.isLoadingCourses());
        QVERIFY(!c.isLoadingLectures());
        QCOMPARE(courseIds(c), (QStringList{"9", "12", "14"}));
        QCOMPARE(lectureIds(c), (QStringList{"901", "902", "904"}));
        QCOMPARE(f.shown().size(), told);
    }

    // Two chips tapped quickly: the first course's late reply does not show under the second.
    void lateLecturesOfAnotherCourseAreDropped()
    {
        ChatController c;
        QVERIFY(f.server.script(
            QJsonObject{{"path", "teacher/chats/lectures_by_course_id"}, {"delay_ms", 600}, {"own_reply", true}}));
        c.setSelectedCourseId(9);
        // Kept instead of awaited, so that two loads are under way at once. The request for course
        // 9 takes the 600 ms delay, and the one for course 14 overtakes it.
        auto slow = c.getChatLectures();
        c.setSelectedCourseId(14);
        PEXA_AWAIT(c.getChatLectures());
        QCOMPARE(lectureIds(c), QStringList{"1401"});
        // The flag covers both loads: the newer one has ended, but it stays set until the slow one
        // has too.
        QVERIFY(c.isLoadingLectures());
        // Lets the late reply arrive before the last checks; without this wait the test could end
        // before the reply it is about.
        PEXA_AWAIT(std::move(slow));
        QCOMPARE(lectureIds(c), QStringList{"1401"});
        QVERIFY(!c.isLoadingLectures());
    }

    // ---- a lecture's conversations ----

    // The stand-in's 23 students: pages of ten in the query's order, the end after the short one.
    void pagesEndAfterAShortOne()
    {
        ChatTeacherController c;
        // Loading is already true before the first request, so a new controller does not pass for
        // an empty list.
        QVERIFY(c.isLoading());
        // With 23 students the pages hold 10, 10 and 3 rows. atEnd() must be false before each
        // load and turns true only after the page of 3.
        for (int p = 0; p < 3; ++p) {
            QVERIFY(!c.atEnd());
            PEXA_AWAIT(c.getAllChat(p, 901));
        }
        QVERIFY(!c.isLoading());
        QVERIFY(c.atEnd());
        QCOMPARE(c.allMessages().count(), 23);
        QSet<qint64> students;
        for (const auto &m : c.allMessages().records())
            students.insert(m.studentId);
        // As many different students as rows, so no student is listed twice across the pages.
        QCOMPARE(students.size(), 23);
        // The offset counts pages, not rows: the second page is asked for with offset=1, not
        // offset=10.
        QCOMPARE(queries("teacher/chats"),
                 (QStringList{"limit=10&offset=0&class_id=901", "limit=10&offset=1&class_id=901",
                              "limit=10&offset=2&class_id=901"}));
        QCOMPARE(c.allChat().lecture.lecture.id, std::optional<qint64>(901));
    }

    // A page that repeats a listed student adds only the others; a failed page keeps the rows.
    void pagesAddOnlyNewStudents_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QJsonValue>("second");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("atEnd");
        const QString ten = "1:11,2:12,3:13,4:14,5:15,6:16,7:17,8:18,9:19,10:20";
        // Student 12 is already listed under row 2, so row 21 is skipped and only 22 is added. The
        // reply holds two rows, fewer than the limit of ten, so the list is at its end.
        QTest::newRow("a repeated student") << ten << QJsonValue(page("21:12,22:22")) << ten + ",22:22:0" << true;
        // Nothing is added, yet the end is not reached: it is judged by the length of the reply,
        // here a full ten, and not by how many rows were new.
        QTest::newRow("a whole page again") << ten << QJsonValue(page(ten)) << ten << false;
        // Qt's JSON objects and arrays are values, so each level taken out here is a copy. The row
        // without its key has to be written back into the array, the array into data and data into
        // the reply, or the change would be lost.
        QJsonObject broken = page("23:23");
        QJsonObject data = broken.value("data").toObject();
        QJsonArray messages = data.value("messages").toArray();
        QJsonObject r = messages.at(0).toObject();
        r.remove("student_image");
        messages[0] = r;
        data.insert("messages", messages);
        broken.insert("data", data);
        // A single row would count as a short page, but a reply that cannot be read must not end
        // the list, so atEnd stays false and the page can be asked for again.
        QTest::newRow("a row without a key it needs") << ten << QJsonValue(broken) << ten << false;
        QTest::newRow("no data") << ten << QJsonValue(QJsonObject{{"success", true}}) << ten << false;
    }
    void pagesAddOnlyNewStudents()
    {
        QFETCH(QString, first);
        QFETCH(QJsonValue, second);
        QFETCH(QString, rows);
        QFETCH(bool, atEnd);
        // The two replies are queued for the same path and used in order, the first for page 0 and
        // the second for page 1.
        QVERIFY(f.script("teacher/chats", page(first)));
        QVERIFY(f.script("teacher/chats", second));
        ChatTeacherController c;
        PEXA_AWAIT(c.getAllChat(0, 901));
        PEXA_AWAIT(c.getAllChat(1, 901));
        // Brings the expected rows into the form shown() gives, since the table leaves out zero
        // counts: "1:11" becomes "1:11:0".
        QString want;
        for (const auto &r : parse(rows))
            want += QString("%1%2:%3:%4").arg(want.isEmpty() ? "" : ",").arg(r[0]).arg(r[1]).arg(r[2]);
        QCOMPARE(shown(c), want);
        QCOMPARE(c.atEnd(), atEnd);
        QVERIFY(!c.isLoading());
    }

    // The merge of page 0 into the listed rows.
    void refreshMerges_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("after");
        // Row 3 is already listed, so row 4 below it is not taken in, and row 3 keeps its count of
        // 1 although the reply says 0.
        QTest::newRow("a reply starting with a known row changes nothing") << "3:13:1,2:12:0,1:11:2"
                                                                           << "3:13:0,4:14:1"
                                                                           << "3:13:1,2:12:0,1:11:2";
        // New rows are put on top one by one in the reply's order: 5 goes above 2, then 4 above 5.
        // Row 2 is known, and the rows from there down stay as they were.
        QTest::newRow("new rows A then B: B above A") << "2:12:0,1:11:0"
                                                      << "5:15:1,4:14:2,2:12:0"
                                                      << "4:14:2,5:15:1,2:12:0,1:11:0";
        // Student 11 was listed as row 1 and comes back as row 6. The new row goes on top with its
        // count of 3 and row 1 is removed, which keeps one row for each student.
        QTest::newRow("a listed student's new row: the old one goes") << "2:12:0,1:11:0"
                                                                      << "6:11:3,2:12:0"
                                                                      << "6:11:3,2:12:0";
        QTest::newRow("a known row, then a new one: the new one is ignored") << "2:12:0,1:11:0"
                                                                             << "2:12:0,7:17:1"
                                                                             << "2:12:0,1:11:0";
        // The count on screen wins over the reply's for a row that is already listed: 4 stays,
        // although the reply says 0.
        QTest::newRow("a kept row keeps its count") << "2:12:4,1:11:0"
                                                    << "2:12:0"
                                                    << "2:12:4,1:11:0";
        QTest::newRow("an empty reply") << "2:12:0"
                                        << ""
                                        << "2:12:0";
    }
    void refreshMerges()
    {
        QFETCH(QString, listed);
        QFETCH(QString, reply);
        QFETCH(QString, after);
        QVERIFY(f.script("teacher/chats", page(listed)));
        QVERIFY(f.script("teacher/chats", page(reply)));
        ChatTeacherController c;
        PEXA_AWAIT(c.getAllChat(0, 901));
        QCOMPARE(shown(c), listed);
        // Created after the first load, so that only the refresh is watched. A model reset makes a
        // view drop its state and rebuild, so the merge has to work with single row changes.
        QSignalSpy resets(c.allMessagesModel(), &QAbstractItemModel::modelReset);
        PEXA_AWAIT(c.getAllChatRefresh(901));
        QCOMPARE(shown(c), after);
        QCOMPARE(resets.count(), 0);
        // A refresh asks for page 0 with the same query as a first load; the difference lies only
        // in how the reply is merged.
        QCOMPARE(queries("teacher/chats").last(), QString("limit=10&offset=0&class_id=901"));
    }

    // The badge of the student's first row goes, in place and without a request.
    void resetChatCounterClearsOnScreenOnly()
    {
        // Three rows with different counts, so that clearing the wrong one would show.
        QVERIFY(f.script("teacher/chats", page("3:13:2,2:12:5,1:11:1")));
        ChatTeacherController c;
        PEXA_AWAIT(c.getAllChat(0, 901));
        const int before = int(f.server.requests().size());
        QSignalSpy changed(c.allMessagesModel(), &QAbstractItemModel::dataChanged);
        c.resetChatCounter(12);
        QCOMPARE(shown(c), QString("3:13:2,2:12:0,1:11:1"));
        // One change signal, for row 1 where student 12 stands; the neighbouring rows are not
        // announced as changed.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        // A student who is not listed changes nothing.
        c.resetChatCounter(99);
        QCOMPARE(shown(c), QString("3:13:2,2:12:0,1:11:1"));
        QCOMPARE(int(f.server.requests().size()), before);
    }

    // The list's lecture: the course pages' current one when it has an id, else
    // the inbox's; opened from the inbox, always the inbox's.
    void lectureOfThePage_data()
    {
        QTest::addColumn<bool>("courseRegistered");
        QTest::addColumn<bool>("courseHasId");
        QTest::addColumn<bool>("fromAllChats");
        QTest::addColumn<int>("lectureId");
        QTest::addColumn<QString>("lectureName");
        QTest::newRow("no course pages") << false << false << false << 904 << "Forces";
        QTest::newRow("the course pages' lecture") << true << true << false << 902 << "Projectile motion";
        // Id and name are chosen separately: the id falls back to the inbox's 904, while the name
        // still comes from the course pages' lecture.
        QTest::newRow("a current lecture without an id: the inbox's id, its name")
            << true << false << false << 904 << "Projectile motion";
        QTest::newRow("from the inbox") << true << true << true << 904 << "Forces";
    }
    void lectureOfThePage()
    {
        QFETCH(bool, courseRegistered);
        QFETCH(bool, courseHasId);
        QFETCH(bool, fromAllChats);
        QFETCH(int, lectureId);
        QFETCH(QString, lectureName);
        // The inbox's lecture is set in every case, so the course pages' lecture has to win over
        // it and not just fill a gap.
        constans().setTeacherLectureId(904);
        constans().setChatLectureName("Forces");
        if (courseRegistered) {
            auto *course = ControllerRegistry::instance().put(new CourseTeacherController);
            models::teacher::Lectures lecture;
            if (courseHasId)
                lecture.id = 902;
            // Both texts are the same, so the expected name holds whichever of the two is read.
            lecture.name = Name{QString("Projectile motion"), QString("Projectile motion")};
            course->setLecture(lecture);
        }
        ChatPageState state;
        // The arguments come before the lecture is read, because fromAllChats decides which source
        // is used.
        state.setArguments({{"fromAllChats", fromAllChats}});
        QCOMPARE(state.lectureId(), lectureId);
        QCOMPARE(state.lectureName(), lectureName);
        state.start();
        QTRY_VERIFY(state.loaded());
        // start() loads page 0 once, and for the id that lectureId() reported, so the rows shown
        // belong to the lecture named on the page.
        QCOMPARE(queries("teacher/chats"), QStringList{QString("limit=10&offset=0&class_id=%1").arg(lectureId)});
        state.dispose();
    }

    // A student's new message gives the stand-in's row a new id: the refresh moves it up.
    void standInRowMovesUpAfterANewMessage()
    {
        auto &net = locator().get<NetworkService>();
        // The seeded conversation's times follow the clock (before 08:00 UTC Sara's row is the
        // newest): the teacher answers Huda (102) first, so that another row is on top.
        const auto answered = PEXA_AWAIT(net.postwithtokenReply(
            "user/send_message", JsonBody{{"lecture_id", 901}, {"student_id", 102}, {"message", "See page 4"}}));
        // Checks both that a reply came and that it reports success, so a failed setup stops here
        // and not at a puzzling row order later.
        QVERIFY(answered && answered->succeeded());
        ChatTeacherController c;
        PEXA_AWAIT(c.getAllChat(0, 901));
        // Two pages are loaded, so that Sara's row may stand on either one.
        PEXA_AWAIT(c.getAllChat(1, 901));
        // Greater than 0 means listed but not on top. Without this the final check could pass with
        // no move at all.
        QVERIFY(c.allMessages().indexOf([](const auto &m) { return m.studentId == 101; }) > 0);
        // Sara (101), the demo student, writes.
        f.signIn(QStringLiteral("student-token-101"), 3);
        // Sent with the student's sign-in and without a student_id, unlike the teacher's message
        // above, which has to name the student it answers.
        const auto sent = PEXA_AWAIT(
            net.postwithtokenReply("user/send_message", JsonBody{{"lecture_id", 901}, {"message", "A new question"}}));
        QVERIFY(sent && sent->succeeded());
        // The teacher has to be signed in again before the refresh, because the conversation list
        // is the teacher's. The controller keeps its rows through both changes of user.
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        PEXA_AWAIT(c.getAllChatRefresh(901));
        const auto &top = c.allMessages().at(0);
        QCOMPARE(top.studentId, qint64(101));
        QCOMPARE(top.message, QString("A new question"));
        // A row on top is not enough: the old row, with its earlier id, must also be gone. Each
        // comparison adds 1 or 0, so the sum is the number of Sara's rows.
        int rowsOfSara = 0;
        for (const auto &m : c.allMessages().records())
            rowsOfSara += m.studentId == 101;
        QCOMPARE(rowsOfSara, 1);
    }
};

QTEST_MAIN(TestChatTeacher)
#include "tst_chatteacher.moc"
