#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "teacher/billing/notifications/NotificationTeacherController.h"

#include <QUrlQuery>
#include <QtTest>

// The notification center's controller against the stand-in's demo teacher
// (201), whose targets are courses 12, 7 and 15, sub-courses 21, 22 and 23,
// lectures 31, 32 and 33 and students 40, 41 (no first name) and 42, in that order.
class TestNotificationCenter : public QObject
{
    Q_OBJECT
    StandInFixture f;

    // Looked up anew on each use and not kept in a member: the controller goes with its route, so
    // a pointer held across a send that closes the page would dangle. Null once the route is gone.
    NotificationTeacherController *c() const
    {
        return ControllerRegistry::instance().findOrNull<NotificationTeacherController>();
    }
    // The page's route over the home, its controller made at the first lookup, the targets loaded.
    void open()
    {
        // The route has to come before c() is used, since the controller lives and dies with it.
        QVERIFY(Router::instance().toNamed(routes::notificationCenter));
        QVERIFY(c());
        // Positions given to choose() refer to the loaded lists, so the load is awaited to its end
        // before a test makes a choice.
        PEXA_AWAIT(c()->getNotificationsList());
        QCOMPARE(c()->targets().courses.size(), 3);
    }
    // The sent form bodies, their keys and values in the order sent.
    QList<QStringList> sent()
    {
        QList<QStringList> out;
        for (const QJsonValue &r : f.requestsTo("teacher/notifications/create")) {
            QStringList fields;
            // Full decoding makes a key read course_ids[0] whether or not its brackets were
            // percent-encoded on the way, so the rows can spell it plainly. queryItems() keeps
            // order and repeated keys, which a map would lose.
            const auto items = QUrlQuery(r.toObject().value("body").toString()).queryItems(QUrl::FullyDecoded);
            for (const auto &[key, value] : items)
                fields << key + QLatin1Char('=') + value;
            // One inner list for each request, so sent().size() is also the number of sends that
            // reached the server.
            out << fields;
        }
        return out;
    }
    bool settled()
    {
        return QTest::qWaitFor([] { return !Overlay::instance().loading(); });
    }
    // "tick L", "untick L" and "choose L p,p,…" (positions in the reply list; "choose L" for none).
    void run(const QStringList &actions)
    {
        for (const QString &action : actions) {
            // "choose 0 0,1" splits into three words. "choose 0" has only two, so value(2) below
            // gives an empty string, which leaves no positions: a sheet confirmed with nothing
            // ticked.
            const QStringList words = action.split(QLatin1Char(' '));
            const int level = words.value(1).toInt();
            if (words.first() == QLatin1String("tick") || words.first() == QLatin1String("untick")) {
                c()->setChecked(level, words.first() == QLatin1String("tick"));
                continue;
            }
            QVariantList positions;
            for (const QString &p : words.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
                positions << p.toInt();
            // Positions are passed on as written, unchecked, so a test can hand in 9 or -1 to see
            // what the controller does with them.
            c()->choose(level, positions);
        }
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    // Runs before every data row as well as before every plain test, so a row never sees the
    // sign-in, language or page of the one before.
    void init()
    {
        QVERIFY(f.init());
        // The expected summaries and error texts are in English; tests that need Arabic switch
        // after this.
        LanguageStore::instance().setLang(QStringLiteral("en"));
        Router::instance().reset();
        // The home is the bottom of the stack: depth 1 is the home alone, depth 2 the notification
        // page over it. The tests tell a closed page from a kept one by that number.
        Router::instance().setHome(QUrl("qrc:/home.qml"));
        f.signIn(QStringLiteral("teacher-token-201"), 2);
    }
    void cleanup()
    {
        // The page's route goes first, then whatever controllers are still registered, and the
        // fixture last.
        Router::instance().reset();
        ControllerRegistry::instance().clear();
        f.cleanup();
    }

    // What the choices leave on the selectors, in the sheets and in the body the server gets.
    void bodies_data()
    {
        // Each row streams its values in the order of these columns, and bodies() fetches them by
        // the names given here.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("summaries");    // of the four levels
        QTest::addColumn<QVariantList>("courseSheet"); // positions ticked when the course sheet opens
        QTest::addColumn<QStringList>("body");
        const QString algebra = QStringLiteral("Algebra (Grade 10)"), physics = QStringLiteral("Physics (Term 2) (A)");
        QTest::newRow("no level: title and body only") << QStringList{} << QStringList{"", "", "", ""} << QVariantList{}
                                                       << QStringList{"title=Exam", "body=Bring notes"};
        // Positions 0 and 1 of the course list are the ids 12 and 7, and position 0 of the
        // students is 40. Each level numbers its own keys from 0, after the title and the body.
        QTest::newRow("courses 12 then 7, student 40")
            << QStringList{"tick 0", "choose 0 0,1", "tick 3", "choose 3 0"}
            << QStringList{algebra + "  /  " + physics, "", "", "Sara Khaled"} << QVariantList{0, 1}
            << QStringList{"title=Exam", "body=Bring notes", "course_ids[0]=12", "course_ids[1]=7",
                           "student_ids[0]=40"};
        // Positions 0 and 2 of the sub-courses 21, 22 and 23 give 21 and 23. The numbering has no
        // gap for the one left out.
        QTest::newRow("sub-courses ticked after courses leave the course choice")
            << QStringList{"tick 0", "choose 0 1", "tick 1", "choose 1 0,2"}
            << QStringList{physics, "First Term  /  Revision Week", "", ""} << QVariantList{1}
            << QStringList{"title=Exam", "body=Bring notes", "course_ids[0]=7", "sub_course_ids[0]=21",
                           "sub_course_ids[1]=23"};
        QTest::newRow("unticking sub-courses empties only theirs, summary included")
            << QStringList{"tick 0", "choose 0 0", "tick 1", "choose 1 1", "untick 1"}
            << QStringList{algebra, "", "", ""} << QVariantList{0}
            << QStringList{"title=Exam", "body=Bring notes", "course_ids[0]=12"};
        // Unticking drops the level's ids for good: ticking again does not bring 12 and 7 back.
        QTest::newRow("untick and tick again: an empty sheet, no ids sent")
            << QStringList{"tick 0", "choose 0 0,1", "untick 0", "tick 0"} << QStringList{"", "", "", ""}
            << QVariantList{} << QStringList{"title=Exam", "body=Bring notes"};
        // The second choose replaces the first and does not add to it, so course 15 is gone.
        QTest::newRow("an empty confirm: no summary, no ids")
            << QStringList{"tick 0", "choose 0 2", "choose 0"} << QStringList{"", "", "", ""} << QVariantList{}
            << QStringList{"title=Exam", "body=Bring notes"};
        // The students are chosen before the lectures, yet class_ids precede student_ids: the body
        // follows the order of the levels, not of the taps. The label " Nasser" keeps its leading
        // blank where the first name is absent.
        QTest::newRow("a student without a first name; lectures in list order")
            << QStringList{"tick 3", "choose 3 1", "tick 2", "choose 2 0,2"}
            << QStringList{"", "", "Linear equations  /  Optics", " Nasser"} << QVariantList{}
            << QStringList{"title=Exam", "body=Bring notes", "class_ids[0]=31", "class_ids[1]=33", "student_ids[0]=41"};
        // The tick decides what the sheet shows and what is sent, but not the summary, which names
        // the choice even while the level is unticked.
        QTest::newRow("a choice made while unticked is not sent")
            << QStringList{"choose 0 0"} << QStringList{algebra, "", "", ""} << QVariantList{}
            << QStringList{"title=Exam", "body=Bring notes"};
    }
    void bodies()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, summaries);
        QFETCH(QVariantList, courseSheet);
        QFETCH(QStringList, body);
        open();
        run(actions);
        // The extra parentheses are needed because the preprocessor does not see braces as
        // grouping: without them the commas would split the list into further macro arguments.
        QCOMPARE((QStringList{c()->courseNames(), c()->subCourseNames(), c()->lectureNames(), c()->studentNames()}),
                 summaries);
        // Read before the send, because an accepted send closes the page and the controller goes
        // with it.
        QCOMPARE(c()->ticked(0), courseSheet);
        c()->setTitleController(QStringLiteral("Exam"));
        c()->setBodyController(QStringLiteral("Bring notes"));
        PEXA_AWAIT(c()->createnotifications());
        // A list of exactly one body, so a second request would fail the row as well as a wrong
        // field.
        QCOMPARE(sent(), QList<QStringList>{body});
    }

    // Each sheet lists its level's whole reply list, whatever the other levels hold.
    void sheetsOfferWholeLists()
    {
        open();
        // A course is chosen first so that a list narrowed to that course would show up as fewer
        // than three entries below.
        run({"tick 0", "choose 0 0"});
        const QVariantList students = c()->items(3);
        QCOMPARE(students.size(), 3);
        QCOMPARE(students.at(1).toMap().value("label").toString(), QStringLiteral(" Nasser"));
        QCOMPARE(c()->items(1).size(), 3);
        QCOMPARE(c()->items(2).first().toMap().value("label").toString(), QStringLiteral("Linear equations"));
        // Switched after the load and without a new one: labels are made in the language in force
        // when items() is called.
        LanguageStore::instance().setLang(QStringLiteral("ar"));
        QCOMPARE(c()->items(0).first().toMap().value("label").toString(), QString::fromUtf8("الجبر (الصف العاشر)"));
    }

    // A position outside the reply list is no choice: only offered ids are ever sent.
    void choicesStayInsideTheOfferedLists()
    {
        open();
        // With three courses, 9 lies past the end and -1 before the start; position 1 comes twice.
        // What is left is course 7, once.
        run({"tick 0", "choose 0 9,-1,1,1"});
        QCOMPARE(c()->courseIds(), QList<qint64>{7});
        QCOMPARE(c()->courseNames(), QStringLiteral("Physics (Term 2) (A)"));
    }

    void anEmptyTitleOrBodySendsNothing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        for (const char *language : {"en", "ar"}) {
            QTest::addRow("%s, both empty", language) << QString(language) << ""
                                                      << "";
            QTest::addRow("%s, no title", language) << QString(language) << ""
                                                    << "Bring notes";
            QTest::addRow("%s, no body", language) << QString(language) << "Exam"
                                                   << "";
        }
    }
    void anEmptyTitleOrBodySendsNothing()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, body);
        LanguageStore::instance().setLang(language);
        open();
        c()->setTitleController(title);
        c()->setBodyController(body);
        PEXA_AWAIT(c()->createnotifications());
        // The check is made before anything is sent, so the server's log stays empty and no
        // overlay is left up.
        QVERIFY(sent().isEmpty());
        QVERIFY(!Overlay::instance().loading());
        // Each field is judged on its own: with both empty both errors are set, with one empty the
        // other stays blank.
        QCOMPARE(c()->titleError(), title.isEmpty() ? Validator::validateValue(translate("Title "), "") : QString());
        QCOMPARE(c()->bodyError(), body.isEmpty() ? Validator::validateValue(translate("Body "), "") : QString());
        // Written out so that the test does not only compare the validator with itself. The two
        // blanks in the English text come from the one at the end of "Title " and the one in the
        // sentence.
        const QString required = language == QLatin1String("en") ? QStringLiteral("The Title  field is required")
                                                                 : QString::fromUtf8("حقل العنوان  مطلوب");
        if (title.isEmpty())
            QCOMPARE(c()->titleError(), required);
        // The next send checks again.
        c()->setTitleController(QStringLiteral("Exam"));
        c()->setBodyController(QStringLiteral("Bring notes"));
        PEXA_AWAIT(c()->createnotifications());
        QCOMPARE(sent().size(), 1);
        // The accepted send closes the page, so the controller may be gone already; that counts as
        // no error.
        QCOMPARE(c() ? c()->titleError() : QString(), QString());
    }

    // Taken: back one page, then the server's message in green (none for an empty one).
    void aTakenSendClosesThePage_data()
    {
        QTest::addColumn<bool>("emptyMessage");
        QTest::newRow("with a message") << false;
        QTest::newRow("with an empty message: no bar") << true;
    }
    void aTakenSendClosesThePage()
    {
        QFETCH(bool, emptyMessage);
        if (emptyMessage)
            QVERIFY(PEXA_AWAIT(locator().get<NetworkService>().postwithtokenReply(QStringLiteral("dev/notifications"),
                                                                                  JsonBody{{"empty_message", true}})));
        open();
        QCOMPARE(Router::instance().depth(), 2);
        c()->setTitleController(QStringLiteral("Exam"));
        c()->setBodyController(QStringLiteral("Bring notes"));
        PEXA_AWAIT(c()->createnotifications());
        QCOMPARE(Router::instance().depth(), 1);
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(f.shown(), emptyMessage ? QStringList{} : QStringList{"The notification was sent"});
        // The bar's colour is asked for only when a bar was shown at all.
        if (!emptyMessage)
            QVERIFY(!Overlay::instance().barIsError());
    }

    // A refusal keeps the page, the choices and the texts; the overlay goes; the server's message shows once.
    void aRefusalKeepsTheForm()
    {
        open();
        run({"tick 0", "choose 0 0"});
        c()->setTitleController(QStringLiteral("Exam"));
        c()->setBodyController(QStringLiteral("Bring notes"));
        QVERIFY(f.script("teacher/notifications/create", QJsonObject{{"success", false}, {"message", "Not now"}}));
        PEXA_AWAIT(c()->createnotifications());
        QCOMPARE(Router::instance().depth(), 2);
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(f.shown(), QStringList{"Not now"});
        QCOMPARE(c()->courseIds(), QList<qint64>{12});
        QCOMPARE(c()->titleController(), QStringLiteral("Exam"));
        // With this flag still up a further Send would be dropped, as oneSendAtATime() shows.
        QVERIFY(!c()->isSending());
    }

    // Ids the server does not count as the sender's are refused by it: here the
    // demo teacher's choices sent under another teacher, who has no targets.
    void foreignIdsAreRefused()
    {
        open();
        run({"tick 3", "choose 3 0"});
        c()->setTitleController(QStringLiteral("Exam"));
        c()->setBodyController(QStringLiteral("Bring notes"));
        // The sign-in changes only after the lists are loaded and student 40 is chosen. Signed in
        // earlier, this teacher would have had nothing to choose from.
        f.signIn(QStringLiteral("teacher-token-202"), 2);
        PEXA_AWAIT(c()->createnotifications());
        QCOMPARE(Router::instance().depth(), 2);
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(f.shown(), QStringList{"You can only notify your own courses and students"});
    }

    // A dropped send: the overlay goes, the page stays, the caller gets the failure; Send works again.
    void aDroppedSendLeavesThePage()
    {
        open();
        c()->setTitleController(QStringLiteral("Exam"));
        c()->setBodyController(QStringLiteral("Bring notes"));
        QVERIFY(f.failAlways("teacher/notifications/create", QJsonObject{{"drop", true}}));
        // The task must end in a failure here, so its outcome is tested as false and not awaited
        // as a success.
        QVERIFY(!pexa::test::awaitTask(c()->createnotifications()));
        QCOMPARE(Router::instance().depth(), 2);
        QVERIFY(!Overlay::instance().loading());
        QVERIFY(!c()->isSending());
    }

    // A second Send while one is on its way sends nothing.
    void oneSendAtATime()
    {
        open();
        c()->setTitleController(QStringLiteral("Exam"));
        c()->setBodyController(QStringLiteral("Bring notes"));
        QVERIFY(f.server.script(
            QJsonObject{{"path", "teacher/notifications/create"}, {"delay_ms", 300}, {"own_reply", true}}));
        // Kept and not awaited yet: the call has already raised the sending flag when it returns,
        // before any reply can arrive.
        auto first = c()->createnotifications();
        QVERIFY(c()->isSending());
        PEXA_AWAIT(c()->createnotifications());
        PEXA_AWAIT(std::move(first));
        // One request, and the page closed once: a second back would have been asked of the home.
        QCOMPARE(sent().size(), 1);
        QCOMPARE(Router::instance().depth(), 1);
    }

    // The targets: the flag down on every path, a reply that cannot be read keeps what was held.
    void targetsLoad()
    {
        open();
        QVERIFY(!c()->targetsLoading());
        // Says success but carries only the courses, so it does not read as a full set of targets.
        // Its empty course list must not replace the three held.
        QVERIFY(f.script("teacher/notifications/lists",
                         QJsonObject{{"success", true}, {"data", QJsonObject{{"courses", QJsonArray{}}}}}));
        QVERIFY(!pexa::test::awaitTask(c()->getNotificationsList()));
        QVERIFY(!c()->targetsLoading());
        QCOMPARE(c()->targets().courses.size(), 3);
        QVERIFY(f.failAlways("teacher/notifications/lists", QJsonObject{{"drop", true}}));
        QVERIFY(!pexa::test::awaitTask(c()->getNotificationsList()));
        QVERIFY(!c()->targetsLoading());
        QCOMPARE(c()->targets().students.size(), 3);
    }

    // Another teacher gets empty lists: every sheet offers nothing.
    void anotherTeacherHasNoTargets()
    {
        // Replaces the sign-in made by init(). open() is not used here because it insists on three
        // courses.
        f.signIn(QStringLiteral("teacher-token-202"), 2);
        QVERIFY(Router::instance().toNamed(routes::notificationCenter));
        PEXA_AWAIT(c()->getNotificationsList());
        for (int level = 0; level < 4; ++level)
            QVERIFY(c()->items(level).isEmpty());
    }

    // Every opening starts empty: the controller goes with its route.
    void everyOpeningStartsEmpty()
    {
        open();
        run({"tick 0", "choose 0 0"});
        c()->setTitleController(QStringLiteral("Exam"));
        QVERIFY(Router::instance().back());
        // Polled, since the controller need not be gone the moment back() returns.
        QTRY_VERIFY(!c());
        QVERIFY(Router::instance().toNamed(routes::notificationCenter));
        QVERIFY(c());
        QVERIFY(!c()->courseChecked());
        QCOMPARE(c()->titleController(), QString());
        // Nothing is loaded again in this test after the second opening, so any course found here
        // would come from the first.
        QVERIFY(c()->targets().courses.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below it.
QTEST_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
