/*
 * Calls the chat controller as a page would, then compares what its message list holds with what
 * the local server logged. Each test gets freshly signed-in state, new fake voice media and a new
 * controller from init(), and cleanup() takes them down again. Replies a test needs are scripted
 * before the call that will use them. Rows run newest first, and a negative id marks an upload the
 * server has not confirmed, so upload tests wait until no such row is still pending before they
 * read the outcome.
 */
#include "Await.h"
#include "FakeVoiceMedia.h"
#include "StandInFixture.h"

#include "chat/ChatController.h"
#include "core/time/Clock.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Translation.h"
#include "core/values/Settings.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

// The conversation controller against the stand-in: the demo student's
// conversation of lecture 901 (25 messages), scripted replies where a test needs
// a page of its own, the requests read back from the stand-in's log, and fake
// voice media on a manual clock.
class TestChatController : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Rebuilt for each test. The factories it installs capture its address, so it has to live as
    // long as anything may still ask for a recorder or player; destroying it uninstalls them.
    std::unique_ptr<FakeVoiceMedia> media;
    // Borrowed: init() hands the object to the registry and nothing here deletes it. It is nulled
    // in cleanup() before the fixture is torn down, so no stale pointer is carried into the next
    // test.
    ChatController *c = nullptr;
    // One folder for the whole run, removed with this object. Tests may reuse a file name, because
    // opening for writing truncates what an earlier test left.
    QTemporaryDir files;

    // Builds one message as the server sends it: from the partner, unread and unpinned. The file
    // argument decides three fields together: null leaves type and file_name empty, while any
    // address makes it a "doc" named "a.pdf".
    static QJsonObject msg(qint64 id, const QString &text = {}, const QJsonValue &file = QJsonValue())
    {
        return {{"id", id},
                {"message", text},
                {"my_message", 0},
                {"created_at", "2026-01-01T10:00:00Z"},
                {"read_at", QJsonValue()},
                {"pinned", 0},
                {"file", file},
                {"type", file.isNull() ? "" : "doc"},
                {"file_name", file.isNull() ? "" : "a.pdf"}};
    }
    // Wraps messages in the server's reply envelope. The total is passed separately and not
    // counted from the array, so a test can claim 1 for a page of two messages. Without a lecture
    // the key is left out altogether, not sent as null.
    static QJsonObject page(const QJsonArray &messages, int total, bool withLecture = true)
    {
        QJsonObject data{{"name", "Omar Saleh"}, {"messages", messages}, {"total", total}};
        if (withLecture)
            data.insert("lecture", QJsonObject{{"id", 901},
                                               {"course_id", 9},
                                               {"sub_course_id", 91},
                                               {"created_at", "2026-09-01T08:00:00Z"},
                                               {"updated_at", "2026-09-01T08:00:00Z"},
                                               {"name", QJsonObject{{"en", "Kinematics"}, {"ar", "الحركة"}}}});
        return {{"success", true}, {"message", ""}, {"data", data}};
    }
    // Ids in list order. A record with no id comes out as 0, which is neither a stored message
    // (above 0) nor a pending one (below 0).
    QList<qint64> ids() const
    {
        QList<qint64> out;
        for (const auto &m : c->messages().records())
            out << m.id.value_or(0);
        return out;
    }
    // Raw query strings in the order logged. Comparing the whole list therefore checks the number
    // of requests and the order of the parameters, not just their values.
    QStringList queries(const QString &path)
    {
        QStringList out;
        for (const auto &r : f.requestsTo(path))
            out << r.toObject().value("query").toString();
        return out;
    }
    // The names of the multipart fields of each upload, in the order sent.
    QList<QStringList> uploadFields()
    {
        QList<QStringList> out;
        // The name must follow "form-data; " directly, so the filename attribute of the same
        // header is not taken for a field: a part headed name="file"; filename="a.pdf" yields just
        // "file".
        static const QRegularExpression name("form-data; name=\"([^\"]*)\"");
        for (const auto &r : f.requestsTo("user/send_message")) {
            const QString body = r.toObject().value("body").toString();
            // Plain text messages go to the same path with a JSON body, so the content type is
            // what tells an upload from a text.
            if (!f.header(r.toObject(), "Content-Type").startsWith("multipart"))
                continue;
            QStringList fields;
            for (auto it = name.globalMatch(body); it.hasNext();)
                fields << it.next().captured(1);
            out << fields;
        }
        return out;
    }
    // Creates a small real file for an upload to read. The bytes are the same whatever the name,
    // so a "doc" or "image" type seen later can only come from the file name.
    QString file(const QString &name)
    {
        const QString path = files.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray(2048, 'x'));
        return path;
    }
    // True once each row is either confirmed (id above 0) or marked failed, so it says that
    // uploads ended, not that they succeeded. A row with id -2 keeps it false until it is replaced
    // or fails. An empty list also gives true, so the pending rows must be in the list before this
    // is polled.
    bool uploadsDone() const
    {
        for (qint64 id : ids())
            if (id < 0 && !c->messages().isFailed(id))
                return false;
        return true;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    // The fakes are installed and the user signed in before the controller is made, so any
    // recorder or player it asks for is a fake. The default sign-in is the student; teacher tests
    // sign in again on top of it.
    void init()
    {
        QVERIFY(f.init());
        f.signIn();
        media = std::make_unique<FakeVoiceMedia>();
        c = ControllerRegistry::instance().put(new ChatController);
    }
    void cleanup()
    {
        // The picker is shared by the whole process, and one test gives it a lambda that refers to
        // its own local variables. Left in place, a later pick would call into a stack frame that
        // is gone.
        ImagePicker::instance().setFilesAnswer({});
        c = nullptr;
        f.cleanup();
        // Released last, so the fake factories stay installed while the fixture is torn down.
        media.reset();
    }

    // ---- loads ----

    void requestPaths_data()
    {
        // The offset is a page number, not a row count: page 1 asks for offset=1, not offset=10. A
        // refresh asks for exactly what page 0 asks for, so the two differ only in how the reply
        // is merged.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("query");
        QTest::newRow("student page 0") << "page0"
                                        << "limit=10&offset=0&lecture_id=901";
        QTest::newRow("student page 1") << "page1"
                                        << "limit=10&offset=1&lecture_id=901";
        QTest::newRow("teacher") << "teacher"
                                 << "limit=10&offset=0&lecture_id=901&student_id=101";
        QTest::newRow("student refresh") << "refresh"
                                         << "limit=10&offset=0&lecture_id=901";
        QTest::newRow("teacher refresh") << "teacherRefresh"
                                         << "limit=10&offset=0&lecture_id=901&student_id=101";
    }
    void requestPaths()
    {
        QFETCH(QString, what);
        QFETCH(QString, query);
        // The prefix covers both "teacher" and "teacherRefresh".
        if (what.startsWith("teacher"))
            f.signIn("teacher-token-201", 2);
        if (what == "page0")
            PEXA_AWAIT(c->getChat(0, 901));
        else if (what == "page1")
            PEXA_AWAIT(c->getChat(1, 901));
        else if (what == "teacher")
            PEXA_AWAIT(c->getChatTeacher(0, 901, 101));
        else if (what == "refresh")
            PEXA_AWAIT(c->getChatRefresh(901));
        else
            PEXA_AWAIT(c->getChatTeacherRefresh(901, 101));
        // A list of one entry: it also fails if the call sent a second request.
        QCOMPARE(queries("user/messages"), QStringList{query});
        QCOMPARE(c->messages().count(), 10);
    }

    // Pages are appended on the student side; the app-wide ids follow the lecture.
    void studentPagesAppend()
    {
        // The conversation holds ids 50001 to 50025. Two pages of ten, newest first, run from
        // 50025 down to 50025 - 19 = 50006.
        PEXA_AWAIT(c->getChat(0, 901));
        PEXA_AWAIT(c->getChat(1, 901));
        const QList<qint64> got = ids();
        QCOMPARE(got.size(), 20);
        QCOMPARE(got.first(), qint64(50025)); // the newest first
        QCOMPARE(got.last(), qint64(50006));
        QCOMPARE(c->chat().total, qint64(25));
        QCOMPARE(c->chat().name, QString("Omar Saleh"));
        // These application-wide ids are taken from the lecture object inside the reply. Student
        // and teacher have separate sets, so the teacher's lecture id must still be 0 after a
        // student load.
        QCOMPARE(constans().currentCourseId(), 9);
        QCOMPARE(constans().currentSubCourseId(), 91);
        QCOMPARE(constans().currentLectureId(), 901);
        QCOMPARE(constans().teacherLectureId(), 0);
    }

    // The teacher's page 0 replaces what the list held; the teacher's ids are set.
    void teacherPageZeroReplaces()
    {
        f.signIn("teacher-token-201", 2);
        // Row 7 is unknown to the server. If page 0 were appended instead of replacing the list,
        // there would be 11 rows and 7 would still be among them.
        c->messages().setRecords({models::chat::Messages::local(7, QString("old"), {}, {}, {}, {}, {})});
        PEXA_AWAIT(c->getChatTeacher(0, 901, 101));
        QCOMPARE(ids().size(), 10);
        QVERIFY(!ids().contains(7));
        QCOMPARE(constans().teacherCourseId(), 9);
        QCOMPARE(constans().teacherSubCourseId(), 91);
        QCOMPARE(constans().teacherLectureId(), 901);
        QCOMPARE(constans().currentLectureId(), 0);
        // A student's message is the teacher's partner's.
        QCOMPARE(c->messages().at(0).myMessage, qint64(0));
    }

    // Replies that change no list: a total below the page's own count (teacher),
    // a refusal (its message shown once), a reply without a lecture.
    void repliesThatAddNothing_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("total below the count") << true << page({msg(1, "a"), msg(2, "b")}, 1) << QString();
        QTest::newRow("refused") << false
                                 << QJsonObject{{"success", false}, {"message", "Not yours"}, {"data", QJsonValue()}}
                                 << "Not yours";
        QTest::newRow("no lecture") << false << page({msg(1, "a")}, 1, false) << QString();
    }
    void repliesThatAddNothing()
    {
        QFETCH(bool, teacher);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, shown);
        if (teacher)
            f.signIn("teacher-token-201", 2);
        // Starting from one known row catches both mistakes: adding the reply's messages and
        // clearing the list.
        c->messages().setRecords({models::chat::Messages::local(7, QString("kept"), {}, {}, {}, {}, {})});
        QVERIFY(f.script("user/messages", reply));
        if (teacher)
            PEXA_AWAIT(c->getChatTeacher(0, 901, 101));
        else
            PEXA_AWAIT(c->getChat(0, 901));
        QCOMPARE(ids(), QList<qint64>{7});
        QCOMPARE(f.shown(), shown.isEmpty() ? QStringList() : QStringList{shown});
        // A refused reply has null data and so no name to take. The successful ones still update
        // the chat's name although the list stays as it was.
        if (reply.value("success").toBool())
            QCOMPARE(c->chat().name, QString("Omar Saleh")); // the reply is still the chat shown
        // Still 0 in all three cases: two replies bring no lecture, and the third is a teacher's
        // load, which does not touch the student's ids.
        QCOMPARE(constans().currentLectureId(), 0);
    }

    // A refresh puts only unseen ids at the front, in the fresh page's order.
    void refreshMerges_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("fileOf2");
        // The same two messages the first load puts in the list, so this refresh brings nothing
        // new and must leave [2, 1] as it is.
        const QJsonArray shown{msg(2, "", QJsonValue()), msg(1, "first")};
        QTest::newRow("two unseen") << false << page({msg(4, "d"), msg(3, "c"), msg(2), msg(1)}, 4)
                                    << QList<qint64>{4, 3, 2, 1} << true << "";
        QTest::newRow("known only") << false << page(shown, 2) << QList<qint64>{2, 1} << true << "";
        // This row and the next give the same reply to both roles: message 2 is already listed
        // without a file and now has one. The student's row stays without it, while the teacher's
        // row takes the address.
        QTest::newRow("student keeps a missing file")
            << false << page({msg(2, "", "https://x.test/a.pdf"), msg(1)}, 2) << QList<qint64>{2, 1} << true << "";
        QTest::newRow("teacher fills a missing file") << true << page({msg(2, "", "https://x.test/a.pdf"), msg(1)}, 2)
                                                      << QList<qint64>{2, 1} << true << "https://x.test/a.pdf";
        // The unseen message 3 is merged even without a lecture, but the lecture name set by the
        // first load becomes empty, because it follows the latest reply.
        QTest::newRow("no lecture") << false << page({msg(3, "c")}, 3, false) << QList<qint64>{3, 2, 1} << false << "";
    }
    void refreshMerges()
    {
        QFETCH(bool, teacher);
        QFETCH(QJsonObject, reply);
        QFETCH(QList<qint64>, ids);
        QFETCH(bool, named);
        QFETCH(QString, fileOf2);
        if (teacher)
            f.signIn("teacher-token-201", 2);
        // The starting list is [2, 1] with no file on message 2, loaded the normal way so that the
        // lecture name is set too.
        QVERIFY(f.script("user/messages", page({msg(2), msg(1, "first")}, 2)));
        if (teacher)
            PEXA_AWAIT(c->getChatTeacher(0, 901, 101));
        else
            PEXA_AWAIT(c->getChat(0, 901));
        QVERIFY(f.script("user/messages", reply));
        // Created after the first load, so it counts resets from the refresh alone. A model reset
        // makes attached views drop their state, which is why the merge has to insert and edit
        // rows in place.
        QSignalSpy reset(c->messagesModel(), &QAbstractItemModel::modelReset);
        if (teacher)
            PEXA_AWAIT(c->getChatTeacherRefresh(901, 101));
        else
            PEXA_AWAIT(c->getChatRefresh(901));
        // The fetched column named ids hides the method of the same name, hence this->.
        QCOMPARE(this->ids(), ids);
        QCOMPARE(reset.count(), 0);
        const QString name = constans().getLanguage() == "en" ? "Kinematics" : "الحركة";
        QCOMPARE(c->lectureName(), named ? name : QString());
        QCOMPARE(c->messages().at(this->ids().indexOf(2)).file.value_or(QString()), fileOf2);
    }

    // A slow first page crossing a fast refresh lists each message once, newest first.
    void slowFirstPageCrossingARefresh()
    {
        // The server answers with its normal reply, only 600 ms late.
        QVERIFY(f.server.script(QJsonObject{{"path", "user/messages"}, {"delay_ms", 600}, {"own_reply", true}}));
        // A QCoro task starts running when called, before it is awaited. This request therefore
        // goes out first and takes the delayed reply, and the refresh overtakes it.
        auto first = c->getChat(0, 901);
        PEXA_AWAIT(c->getChatRefresh(901));
        QCOMPARE(ids().size(), 10);
        PEXA_AWAIT(std::move(first));
        const QList<qint64> got = ids();
        // Both replies carry the same ten messages. Appending the late one blindly would give 20
        // rows; the set comparison also rules out duplicates within ten.
        QCOMPARE(got.size(), 10);
        QCOMPARE(QSet<qint64>(got.begin(), got.end()).size(), 10);
        QCOMPARE(got.first(), qint64(50025));
        QCOMPARE(got.last(), qint64(50016));
    }

    // The reply of a conversation left (another lecture) is dropped.
    void replyOfAConversationLeftIsDropped()
    {
        // The delay keeps the reply for lecture 901 on its way while the controller moves to 902.
        QVERIFY(f.server.script(QJsonObject{{"path", "user/messages"}, {"delay_ms", 400}, {"own_reply", true}}));
        c->open(901, {});
        auto left = c->getChat(0, 901);
        c->open(902, {});
        PEXA_AWAIT(c->getChat(0, 902));
        // Awaited last so the late reply has certainly been handled before the checks. Lecture 902
        // has no messages, so anything of 901 let through would show up as rows or as a total of
        // 25.
        PEXA_AWAIT(std::move(left));
        QCOMPARE(c->messages().count(), 0);
        QCOMPARE(c->chat().total, qint64(0));
    }

    // 25 messages: pages 0, 1 and 2 (10, 10, 5), then no more is asked.
    void olderPagesEndAtTheTotal()
    {
        c->open(901, {});
        QVERIFY(!c->olderAvailable()); // nothing before the first page
        PEXA_AWAIT(c->getChat(0, 901));
        // Row counts after the second and the third page: 10 + 10, then 20 + 5.
        for (int expected : {20, 25}) {
            QVERIFY(c->olderAvailable());
            c->loadOlder();
            // The in-flight state is set inside loadOlder() itself, before any reply, so the
            // second call right after it is ignored.
            QVERIFY(!c->olderAvailable()); // one page at a time
            c->loadOlder();
            QTRY_VERIFY(!c->pageInFlight());
            QCOMPARE(c->messages().count(), expected);
        }
        QVERIFY(!c->olderAvailable());
        c->loadOlder();
        // loadOlder() was called five times, yet only two of those calls sent a request; the first
        // query is from getChat().
        QCOMPARE(queries("user/messages"),
                 (QStringList{"limit=10&offset=0&lecture_id=901", "limit=10&offset=1&lecture_id=901",
                              "limit=10&offset=2&lecture_id=901"}));
        QCOMPARE(ids().last(), qint64(50001));
    }

    // ---- sending ----

    void textSendsInOrder_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("student") << false << QStringList{"lecture_id", "message"};
        QTest::newRow("teacher") << true << QStringList{"lecture_id", "message", "student_id"};
    }
    void textSendsInOrder()
    {
        QFETCH(bool, teacher);
        QFETCH(QStringList, keys);
        if (teacher)
            f.signIn("teacher-token-201", 2);
        // The text has spaces at both ends, so trimming anywhere on the way would show in the
        // checks below.
        const bool taken = teacher ? PEXA_AWAIT(c->addMessageTeacher(901, "  مرحبا ", 101))
                                   : PEXA_AWAIT(c->addMessage(901, "  مرحبا "));
        QVERIFY(taken);
        const QJsonObject body = f.lastBody("user/send_message");
        QCOMPARE(body.keys().size(), keys.size());
        // Key order has to be read from the raw body, since a parsed QJsonObject sorts its keys
        // and loses the order sent.
        const QString raw = f.requestsTo("user/send_message").last().toObject().value("body").toString();
        // Each key must be found after the one before it. Starting at -1 also catches a missing
        // first key: indexOf gives -1, and -1 > -1 is false.
        qsizetype at = -1;
        for (const QString &k : keys) {
            const qsizetype next = raw.indexOf('"' + k + '"');
            QVERIFY2(next > at, qPrintable(raw));
            at = next;
        }
        QCOMPARE(body.value("message").toString(), QString("  مرحبا ")); // as typed
        QCOMPARE(c->messages().count(), 1);
        const auto &sent = c->messages().at(0);
        // A positive id shows the row comes from the server's answer and is not a local
        // placeholder.
        QVERIFY(sent.id.value_or(0) > 0);
        QCOMPARE(sent.myMessage, qint64(1));
        QCOMPARE(sent.message, QString("  مرحبا "));
    }

    void refusedTextIsNotTaken()
    {
        QVERIFY(f.script("user/send_message", QJsonObject{{"success", false}, {"message", "Too long"}}));
        // The false result tells the caller that the text was not accepted. Unlike a refused
        // upload, which stays listed as a failed row, a refused text leaves no row behind.
        QVERIFY(!PEXA_AWAIT(c->addMessage(901, "hello")));
        QCOMPARE(c->messages().count(), 0);
        QCOMPARE(f.shown(), QStringList{"Too long"});
    }

    // Text with two picked files: two uploads only, two pending items at the head
    // with progress 1, each replaced in place when its reply comes (one of them late).
    void pickedFilesGoInsteadOfTheText()
    {
        const QString a = file("a.pdf");
        const QString b = file("b.png");
        c->setPickedFiles({a, b});
        // Set beforehand to show that sending clears it. The two items below are still typed "doc"
        // and "image" in spite of it.
        c->setIsVoiceMessage(true);
        QVERIFY(f.server.script(QJsonObject{{"path", "user/send_message"}, {"delay_ms", 700}, {"own_reply", true}}));
        QSignalSpy inserted(c->messagesModel(), &QAbstractItemModel::rowsInserted);
        // Returns true once the files are queued, without waiting for the replies, so the pending
        // rows can be inspected next.
        QVERIFY(PEXA_AWAIT(c->addMessage(901, "typed")));
        QVERIFY(c->pickedFiles().isEmpty());
        QVERIFY(!c->isVoiceMessage());
        QCOMPARE(c->messages().count(), 2);
        // Each pending item goes in at the head, so the file picked last is at row 0. These are
        // copies, because the records in the list are replaced when the replies come.
        const auto pendingB = c->messages().at(0);
        const auto pendingA = c->messages().at(1);
        QVERIFY(pendingA.id.value_or(0) < 0 && pendingB.id.value_or(0) < 0 && pendingA.id != pendingB.id);
        QCOMPARE(pendingA.fileName, QString("a.pdf"));
        QCOMPARE(pendingA.type, QString("doc"));
        QCOMPARE(pendingB.type, QString("image"));
        QCOMPARE(pendingA.message, QString());
        // A pending item's time has no "Z" suffix, unlike the times in server replies.
        QVERIFY(!pendingA.createdAt.value_or("").contains('Z'));
        QCOMPARE(c->messagesModel()->get(1).value("progress").toDouble() >= 1, true);

        QTRY_VERIFY(uploadsDone());
        // Both insertions are those of the pending rows. Removing and reinserting a row on its
        // reply would raise the count, and could also swap the two files when one reply is late.
        QCOMPARE(inserted.count(), 2); // replaced where they stood, nothing inserted
        QCOMPARE(c->messages().count(), 2);
        QCOMPARE(c->messages().at(0).fileName, QString("b.png"));
        QCOMPARE(c->messages().at(1).fileName, QString("a.pdf"));
        QCOMPARE(c->messagesModel()->get(0).value("progress").toDouble(), 0.0);
        QCOMPARE(c->messagesModel()->get(0).value("pending").toBool(), false);

        // Only the uploads went, each with its fields in order and the typed text nowhere.
        QCOMPARE(f.requestsTo("user/send_message").size(), 2);
        QCOMPARE(uploadFields(), (QList<QStringList>{{"lecture_id", "type", "filename", "file"},
                                                     {"lecture_id", "type", "filename", "file"}}));
        for (const auto &r : f.requestsTo("user/send_message"))
            QVERIFY(!r.toObject().value("body").toString().contains("typed"));
    }

    void teacherUploadNamesTheStudent()
    {
        f.signIn("teacher-token-201", 2);
        c->setPickedFiles({file("sheet.pdf")});
        QVERIFY(PEXA_AWAIT(c->addMessageTeacher(901, "", 101)));
        QTRY_VERIFY(uploadsDone());
        // For a teacher, student_id sits between type and filename; the order is part of what is
        // compared.
        QCOMPARE(uploadFields(), (QList<QStringList>{{"lecture_id", "type", "student_id", "filename", "file"}}));
        // Needed because uploadsDone() also accepts a failed row.
        QVERIFY(c->messages().at(0).id.value_or(0) > 0);
    }

    // A refused upload turns its item failed and says so once; a tap sends it again.
    void failedUploadCanBeSentAgain()
    {
        // Scripted for one request, so the retry further down gets the server's normal answer.
        QVERIFY(f.script("user/send_message", QJsonObject{{"success", false}, {"message", "no"}}));
        c->setPickedFiles({file("notes.pdf")});
        QVERIFY(PEXA_AWAIT(c->addMessage(901, "")));
        QTRY_VERIFY(c->messagesModel()->get(0).value("failed").toBool());
        // The failed row keeps its negative id, which is the handle retryUpload() needs to find
        // it.
        const qint64 id = c->messages().at(0).id.value_or(0);
        QVERIFY(id < 0);
        QCOMPARE(c->messagesModel()->get(0).value("pending").toBool(), false);
        // The application's own translated text is shown here, not the server's "no".
        QCOMPARE(f.shown(), QStringList{translate("The file was not sent")});

        c->retryUpload(id);
        // The failed mark goes as soon as the retry begins, before any reply. The same row then
        // receives the server's id, so the count stays at 1.
        QCOMPARE(c->messagesModel()->get(0).value("failed").toBool(), false);
        QTRY_VERIFY(c->messages().at(0).id.value_or(0) > 0);
        QCOMPARE(c->messages().count(), 1);
        QCOMPARE(f.requestsTo("user/send_message").size(), 2);
    }

    void standInRefusesItsRefuseFile()
    {
        // No reply is scripted: the server refuses this file by its name.
        c->setPickedFiles({file("refuse.pdf")});
        QVERIFY(PEXA_AWAIT(c->addMessage(901, "")));
        QTRY_VERIFY(c->messagesModel()->get(0).value("failed").toBool());
    }

    // ---- choosing files ----

    void pickingReplacesThePickedFiles()
    {
        ImagePicker::Filter asked = ImagePicker::Filter::Any;
        QStringList answer{"/tmp/x.mp3", "/tmp/y.wav"};
        // Captures by reference, so emptying answer later changes what the next pick returns. An
        // empty list stands for a cancelled dialog.
        ImagePicker::instance().setFilesAnswer([&](ImagePicker::Filter kind) {
            asked = kind;
            return answer;
        });
        c->setPickedFiles({"/tmp/old.pdf"});
        c->toggleAttachAnimation();
        QVERIFY(c->isAttachOpen());
        PEXA_AWAIT(c->pickChatFile(ImagePicker::Filter::Audio));
        QCOMPARE(asked, ImagePicker::Filter::Audio);
        // Picking also closes the attach panel opened just before.
        QVERIFY(!c->isAttachOpen());
        QCOMPARE(c->pickedFiles(), answer);
        answer.clear(); // cancelled
        PEXA_AWAIT(c->pickChatFile(ImagePicker::Filter::Any));
        // Written out in full because answer is empty by now; a cancelled pick must leave the
        // earlier choice alone.
        QCOMPARE(c->pickedFiles(), (QStringList{"/tmp/x.mp3", "/tmp/y.wav"}));
    }

    // ---- voice notes ----

    // The sound first, then 700 ms on the clock, then the start into <data folder>/voice.
    void recordTapStartsAfterTheSoundAndTheDelay()
    {
        // Time stands still until advance() is called, so the 700 ms limit can be tested to the
        // millisecond: nothing at 699, the start at 700.
        ScopedManualClock clock;
        c->recordTapped();
        QVERIFY(media->player->calls.contains("sound qrc:/assets/sounds/record3.wav"));
        clock.advance(699ms);
        // The recorder may not have been made yet, and that counts as not started.
        QVERIFY(!media->recorder || media->recorder->started.isEmpty());
        clock.advance(1ms);
        // Polled because the start goes on through coroutines that may need the event loop after
        // the clock has moved.
        QTRY_VERIFY(c->isRecording());
        const QString expected = QDir(Settings::dataDir() + "/voice").filePath(c->voiceFileName() + ".wav");
        QCOMPARE(media->recorder->started, QStringList{expected});
        QCOMPARE(c->voiceFilePath(), expected);
        QVERIFY(QRegularExpression("^\\d+$").match(c->voiceFileName()).hasMatch());

        // A second tap cancels: no sound, the file removed, nothing queued or sent.
        media->player->calls.clear();
        c->recordTapped();
        QVERIFY(media->player->calls.isEmpty());
        clock.advance(700ms);
        QTRY_VERIFY(!c->isRecording());
        // The fake recorder writes to this path when it starts, so a file left by the cancel would
        // be found here.
        QTRY_VERIFY(!QFile::exists(expected));
        QVERIFY(c->pickedFiles().isEmpty());
        QCOMPARE(f.requestsTo("user/send_message").size(), 0);
    }

    void recordTapWithPickedFilesDoesNothing()
    {
        ScopedManualClock clock;
        c->setPickedFiles({"/tmp/a.pdf"});
        c->recordTapped();
        // Longer than the 700 ms delay, so a start merely put off would have come due by now.
        clock.advance(1s);
        QVERIFY(!media->player || media->player->calls.isEmpty());
        QVERIFY(!c->isRecording());
    }

    void recordingThatCannotStart_data()
    {
        // The starts column tells how far the attempt got: 0 when the missing microphone ends it
        // before start() is called, 1 when start() is called and returns false.
        QTest::addColumn<bool>("microphone");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("starts");
        QTest::newRow("no microphone") << false << "No microphone was found" << 0;
        QTest::newRow("start failed") << true << "Recording could not start" << 1;
    }
    void recordingThatCannotStart()
    {
        QFETCH(bool, microphone);
        QFETCH(QString, shown);
        QFETCH(int, starts);
        // The factory copies these two settings when it makes a recorder, so they have to be set
        // before the controller asks for one.
        media->microphone = microphone;
        media->startWorks = false;
        PEXA_AWAIT(c->startRecording());
        QVERIFY(!c->isRecording());
        // Follows the microphone alone: it stays true when a recorder with a microphone fails to
        // start.
        QCOMPARE(c->hasRecordPermission(), microphone);
        QCOMPARE(media->recorder->started.size(), starts);
        QCOMPARE(f.shown(), QStringList{translate(shown)});
    }

    // The note is queued only once the recorder's stop has completed; then it goes as "voice".
    void voiceNoteWaitsForTheStop()
    {
        PEXA_AWAIT(c->startRecording());
        QVERIFY(c->isRecording());
        media->recorder->holdStop = true;
        // Runs up to the recorder's stop(), which waits for release(). Until then the file may be
        // incomplete, so nothing is queued and the controller still counts as recording.
        auto stopping = c->stopRecording();
        QVERIFY(c->pickedFiles().isEmpty());
        QVERIFY(c->isRecording());
        media->recorder->release();
        PEXA_AWAIT(std::move(stopping));
        QCOMPARE(c->pickedFiles(), QStringList{c->voiceFilePath()});
        QVERIFY(c->isVoiceMessage());
        QVERIFY(!c->isRecording());
        // Stopping only queues the note. Sending it is a separate addMessage() call, as for any
        // picked file.
        QCOMPARE(f.requestsTo("user/send_message").size(), 0);

        QVERIFY(PEXA_AWAIT(c->addMessage(901, "")));
        QTRY_VERIFY(uploadsDone());
        const QJsonObject sent = f.requestsTo("user/send_message").last().toObject();
        const QString body = sent.value("body").toString();
        QVERIFY(body.contains("voice"));
        QVERIFY(body.contains(c->voiceFileName() + ".wav"));
        QCOMPARE(c->messages().at(0).type, QString("voice"));
    }

    // ---- playback ----

    // One note plays at a time: starting another resets the first; the same one pauses and resumes.
    void voiceNotesShareOnePlayer()
    {
        const QString first = "http://127.0.0.1:1/chat_files/1/a.wav";
        const QString second = "https://files.example/b.wav";
        // The fake player fetches nothing and emits its state change inside play(), so the checks
        // can follow without waiting.
        c->playVoice(1, first);
        QCOMPARE(media->player->calls, (QStringList{"source " + first, "play"}));
        QCOMPARE(c->playingMessageId(), qint64(1));
        QCOMPARE(c->playerState(), int(VoicePlayer::Playing));
        Q_EMIT media->player->durationChanged(2000);
        Q_EMIT media->player->positionChanged(500);
        QCOMPARE(c->audioDuration(), qint64(2000));
        QCOMPARE(c->audioPosition(), qint64(500));

        media->player->calls.clear();
        // The first repeat pauses and the second resumes. Neither sets the source again, which
        // would lose the position.
        c->playVoice(1, first);
        c->playVoice(1, first);
        QCOMPARE(media->player->calls, (QStringList{"pause", "play"}));

        media->player->calls.clear();
        c->playVoice(2, second);
        QCOMPARE(media->player->calls, (QStringList{"source " + second, "play"}));
        QCOMPARE(c->playingMessageId(), qint64(2));
        // Duration and position go back to 0 from 2000 and 500, so the new note does not show the
        // old one's progress before the player reports its own.
        QCOMPARE(c->audioDuration(), qint64(0));
        QCOMPARE(c->audioPosition(), qint64(0));

        // The fractional position reaches the player as whole milliseconds.
        c->seekVoice(750.4);
        QCOMPARE(media->player->calls.last(), QString("seek 750"));
    }

    void playbackWhileRecordingDoesNothing()
    {
        PEXA_AWAIT(c->startRecording());
        QVERIFY(c->isRecording());
        c->playVoice(1, "https://files.example/a.wav");
        // The player may never have been made, which also counts as untouched.
        QVERIFY(!media->player || media->player->calls.isEmpty());
        QCOMPARE(c->playingMessageId(), qint64(0));
    }

    // A note at an address that is not allowed is not loaded; it still becomes the playing one.
    void voiceNoteAtARefusedAddress()
    {
        c->playVoice(3, "file:///etc/passwd");
        // No "source" entry is in the list, so the address never reached the player.
        QCOMPARE(media->player->calls, QStringList{"play"});
        QCOMPARE(c->playingMessageId(), qint64(3));
    }

    // ---- pinning ----

    void pinFlipsAtOnce_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("accepted") << "ok";
        QTest::newRow("refused") << "refused";
        QTest::newRow("dropped") << "dropped";
    }
    // Calls the request step directly, without the flip that pin() makes first. Success leaves the
    // row alone and failure toggles it, so starting from 0 the mark ends at 0 when accepted and at
    // 1 when refused or dropped.
    void pinFlipsAtOnce()
    {
        QFETCH(QString, answer);
        f.signIn("teacher-token-201", 2);
        PEXA_AWAIT(c->getChatTeacher(0, 901, 101));
        QCOMPARE(c->messages().count(), 10);
        const qint64 id = c->messages().at(0).id.value_or(0);
        QCOMPARE(c->messages().at(0).pinned, qint64(0));
        // A dropped connection has to stay dropped for the automatic resend too, otherwise the
        // second attempt would be accepted.
        if (answer == "refused")
            QVERIFY(f.script("teacher/chats/pin_message", QJsonObject{{"success", false}, {"message", "No"}}));
        else if (answer == "dropped")
            QVERIFY(f.server.script(QJsonObject{{"path", "teacher/chats/pin_message"}, {"drop", true}, {"times", -1}}));
        auto request = c->pinUnpinMessage(id);
        const bool accepted = PEXA_AWAIT(std::move(request));
        QCOMPARE(accepted, answer == "ok");
        // The mark was 0 before the request: a failure flips it to what the server holds.
        QCOMPARE(c->messages().at(0).pinned, answer == "ok" ? qint64(0) : qint64(1));
        if (answer != "dropped") // a dropped connection is resent once by the HTTP layer itself
            QCOMPARE(f.requestsTo("teacher/chats/pin_message").size(), 1);
        QCOMPARE(f.lastBody("teacher/chats/pin_message"), (QJsonObject{{"message_id", id}}));
    }

    // The callback flips at once; a failed request flips it back.
    void pinCallbackUndoneOnFailure()
    {
        f.signIn("teacher-token-201", 2);
        PEXA_AWAIT(c->getChatTeacher(0, 901, 101));
        QCOMPARE(c->messages().count(), 10);
        const qint64 id = c->messages().at(1).id.value_or(0);
        QVERIFY(f.script("teacher/chats/pin_message", QJsonObject{{"success", false}, {"message", "No"}}));
        c->pin(id);
        // Read before the event loop runs, so the flip cannot come from a reply. The polling on
        // the next line lets the refusal arrive, which toggles the mark from 1 back to 0.
        QCOMPARE(c->messages().at(1).pinned, qint64(1));
        QTRY_COMPARE(c->messages().at(1).pinned, qint64(0));
        QCOMPARE(f.shown(), QStringList{"No"});
    }

    // The page's pin callback flips at once, in place, and a second one unpins.
    void pinCallbackToggles()
    {
        f.signIn("teacher-token-201", 2);
        PEXA_AWAIT(c->getChatTeacher(0, 901, 101));
        QCOMPARE(c->messages().count(), 10);
        const qint64 id = c->messages().at(2).id.value_or(0);
        QSignalSpy reset(c->messagesModel(), &QAbstractItemModel::modelReset);
        c->pin(id);
        QCOMPARE(c->messages().at(2).pinned, qint64(1));
        // Waits for the first request to be logged before toggling again, so the two are counted
        // one after the other.
        QTRY_COMPARE(f.requestsTo("teacher/chats/pin_message").size(), 1);
        c->pin(id);
        QCOMPARE(c->messages().at(2).pinned, qint64(0));
        QTRY_COMPARE(f.requestsTo("teacher/chats/pin_message").size(), 2);
        // Both flips changed the row in place, without resetting the model.
        QCOMPARE(reset.count(), 0);
    }
};

// Generates main(), which runs the private slots as tests, each _data slot feeding the test it is
// named after. The .moc include must follow because a Q_OBJECT class is defined in this source
// file rather than in a header.
QTEST_MAIN(TestChatController)
#include "tst_chatcontroller.moc"
