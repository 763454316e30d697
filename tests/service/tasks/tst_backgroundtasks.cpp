#include "StandInFixture.h"

#include "core/services/BackgroundTasks.h"
#include "core/services/KeyValueStore.h"
#include "core/state/Session.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using Outcome = BackgroundTasks::Outcome;

class BackgroundTasksTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // One directory for the whole run: the rows of dispatcherBodies write the same two names
    // again.
    QTemporaryDir m_files;
    // Declared before m_tasks, so that member destruction, which goes in reverse, also ends the
    // tasks first.
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<BackgroundTasks> m_tasks;
    QList<QVariantMap> m_ran; // inputs the counting dispatcher saw

    // `out` closes in its destructor, so the bytes are written out before the caller uses the
    // path.
    QString file(const QString &name)
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write("course file bytes");
        return path;
    }
    // A full set of inputs with no files: the empty path and imagepath mean nothing to upload, and
    // tests insert over them. course_id is there for a create too, so dispatcherBodies can show
    // that only an update sends it.
    QVariantMap input(const QString &fun = "createCourse")
    {
        return QVariantMap{{"fun", fun},
                           {"name_en", "Algebra"},
                           {"name_ar", "الجبر"},
                           {"description_en", "Numbers"},
                           {"description_ar", "أعداد"},
                           {"price", "10"},
                           {"price_after_discount", "7.5"},
                           {"path", ""},
                           {"fileNameToSend", ""},
                           {"imagepath", ""},
                           {"imagefileNameToSend", ""},
                           {"second_category_id", 4},
                           {"third_category_id", 9},
                           {"whatsapp_link", "https://chat.example/abc"},
                           {"has_attendance", 1},
                           {"attendance_price", "3"},
                           {"course_id", 3001}};
    }
    // Counts the runs instead of sending.
    void countRuns()
    {
        // The dispatcher is static and this one captures the test object, so cleanup() has to take
        // it out again. Accepted ends the task at the first run, with no retry.
        BackgroundTasks::setDispatcher([this](QVariantMap in) -> QCoro::Task<Outcome> {
            m_ran << in;
            co_return Outcome{Outcome::Kind::Accepted, QString(), false};
        });
    }
    // The raw stored text; empty means that no task is kept.
    QString stored() { return f.storage().getString("backgroundTasks"); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        f.signIn("teacher-token-201", 2);
        // The user the registered tasks belong to; aRestartResumesTheUsersTasks changes it to 202
        // to see them dropped.
        f.storage().saveToDisk("myId", 201);
        // The clock goes in before the tasks are built, and cleanup() takes them down the other
        // way round, so no task outlives the clock that times it.
        m_clock = std::make_unique<ScopedManualClock>();
        m_tasks = std::make_unique<BackgroundTasks>();
        m_ran.clear();
    }
    void cleanup()
    {
        // Without this the counting dispatcher would stay for the next test, and noReplyRetries
        // and aRefusalIsToldOnce need the one that really sends.
        BackgroundTasks::setDispatcher({});
        m_tasks.reset();
        m_clock.reset();
        f.cleanup();
    }

    void runsOnceAfterItsDelay()
    {
        countRuns();
        QVERIFY(!m_tasks->registerOneOff("save 12:00:05", "createCourse", 2s, true, input()).isEmpty());
        // One millisecond short of the 2 s delay; the next advance makes it exactly 2000 ms, when
        // the task is due.
        m_clock->advance(1999ms);
        // Gives a run that started too early the chance to show before the check.
        QCoreApplication::processEvents();
        QVERIFY(m_ran.isEmpty());
        m_clock->advance(1ms);
        QTRY_COMPARE(m_ran.size(), 1);
        QCOMPARE(m_ran.at(0).value("name_en").toString(), QString("Algebra"));
        // Long past another 2 s and past the 1 minute before a first retry, so a repeat would be
        // seen.
        m_clock->advance(10min);
        QCoreApplication::processEvents();
        QCOMPARE(m_ran.size(), 1);
        QVERIFY(m_tasks->pending().isEmpty());
        QVERIFY(stored().isEmpty());
    }

    void waitsWhileOffline()
    {
        countRuns();
        f.source.push({ConnectivityResult::None});
        m_tasks->registerOneOff("save", "updateCourse", 2s, true, input("updateCourse"));
        // The 2 s delay is over by now, so only the missing connection holds the task back.
        m_clock->advance(5s);
        QCoreApplication::processEvents();
        QVERIFY(m_ran.isEmpty());
        // The clock stays where it is: the connection coming back is enough to start the waiting
        // task.
        f.source.push({ConnectivityResult::Wifi});
        QTRY_COMPARE(m_ran.size(), 1);
        // A second loss and return must not run the finished task again.
        f.source.push({ConnectivityResult::None});
        f.source.push({ConnectivityResult::Ethernet});
        QCoreApplication::processEvents();
        QCOMPARE(m_ran.size(), 1);
    }

    // Names made from the second of the minute repeat; each task is its own.
    void twoSavesInOneSecondBothRun()
    {
        countRuns();
        QVariantMap second = input();
        second.insert("name_en", "Geometry");
        const QString a = m_tasks->registerOneOff("save 12:00:05", "createCourse", 2s, true, input());
        const QString b = m_tasks->registerOneOff("save 12:00:05", "createCourse", 2s, true, second);
        QVERIFY(a != b);
        m_clock->advance(2s);
        QTRY_COMPARE(m_ran.size(), 2);
        // Joining the names checks two things at once: each task kept its own input, and they ran
        // in the order they were registered.
        QCOMPARE(m_ran.at(0).value("name_en").toString() + m_ran.at(1).value("name_en").toString(),
                 QString("AlgebraGeometry"));
    }

    // No token reaches the store file: inputs never carry one, and one that does is refused.
    void theStoredTaskHoldsNoToken()
    {
        countRuns();
        QVariantMap withToken = input();
        withToken.insert("api_token", "teacher-token-201");
        // A refusal shows as an empty id, and nothing is written to the store.
        QVERIFY(m_tasks->registerOneOff("save", "createCourse", 2s, true, withToken).isEmpty());
        QVERIFY(stored().isEmpty());
        QVERIFY(!m_tasks->registerOneOff("save", "createCourse", 2s, true, input()).isEmpty());
        // The inputs are stored as readable text, so a token among them would be found by the
        // searches below.
        QVERIFY(stored().contains("Algebra"));
        // The file is read directly, so pending writes must be on disk first.
        f.env->store().flush();
        QFile file(f.env->store().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        // Shows that the file does hold the task; on an empty file the two checks after it would
        // pass and prove nothing.
        QVERIFY(onDisk.contains("backgroundTasks"));
        QVERIFY(!onDisk.contains("teacher-token-201"));
        QVERIFY(!onDisk.contains("api_token"));
    }

    // A new run of the same user takes an unanswered task up again; anyone else's is dropped.
    void aRestartResumesTheUsersTasks_data()
    {
        QTest::addColumn<int>("userAfter");
        QTest::addColumn<int>("runs");
        QTest::newRow("same teacher") << 201 << 1;
        QTest::newRow("another user") << 202 << 0;
    }

    void aRestartResumesTheUsersTasks()
    {
        QFETCH(int, userAfter);
        QFETCH(int, runs);
        countRuns();
        m_tasks->registerOneOff("save", "updateCourse", 2s, true, input("updateCourse"));
        m_tasks.reset(); // the program ends before the delay
        f.restart();
        // Set before resume(), which compares the stored task's user with the current one.
        f.storage().saveToDisk("myId", userAfter);
        m_tasks = std::make_unique<BackgroundTasks>();
        // The clock is not advanced after this: a resumed task runs without waiting out its delay
        // again.
        m_tasks->resume();
        QTRY_COMPARE(m_ran.size(), runs);
        // With 0 expected runs the comparison above passes at once, so this turn lets an unwanted
        // run appear before the second one.
        QCoreApplication::processEvents();
        QCOMPARE(m_ran.size(), runs);
        if (runs)
            QCOMPARE(m_ran.at(0).value("course_id").toInt(), 3001);
        // Empty in both rows: the teacher's task has finished, the other user's was dropped.
        QVERIFY(stored().isEmpty());
    }

    void theSessionEndDropsTasks()
    {
        countRuns();
        m_tasks->registerOneOff("save", "createCourse", 2s, true, input());
        Q_EMIT Session::instance().sessionCleared();
        // Checked with no turn of the event loop in between, so the tasks must be gone by the time
        // the signal returns.
        QVERIFY(stored().isEmpty());
        QVERIFY(m_tasks->pending().isEmpty());
        m_clock->advance(1min);
        QCoreApplication::processEvents();
        QVERIFY(m_ran.isEmpty());
    }

    // No reply: again after 1, 5 and 15 minutes, then "The course could not be saved" and the task kept.
    void noReplyRetries_data()
    {
        QTest::addColumn<int>("failures");
        QTest::newRow("a drop, then the server answers") << 1;
        // The first try and the three retries all fail.
        QTest::newRow("never answered") << 4;
    }

    void noReplyRetries()
    {
        QFETCH(int, failures);
        QSignalSpy finished(m_tasks.get(), &BackgroundTasks::taskFinished);
        // Tries are dropped until reset() below lifts the script.
        QVERIFY(f.server.script(QJsonObject{{"path", "teacher/courses/create"}, {"drop", true}, {"times", -1}}));
        m_tasks->registerOneOff("save", "createCourse", 2s, true, input());
        m_clock->advance(2s);
        const QList<std::chrono::minutes> waits{1min, 5min, 15min};
        // With 1 failure the loop runs once: the server is reset, and the retry after 1 minute is
        // answered. With 4 it runs three times, i + 1 never reaches 4, so the server is never
        // reset and the last try fails too.
        for (int i = 0; i < failures && i < waits.size(); ++i) {
            // Advancing before the retry timer exists would spend the time on nothing, and the
            // retry would come late.
            QTRY_COMPARE(m_clock->activeTickers(), 1); // the next try is set
            if (i + 1 == failures)
                QVERIFY(f.server.reset()); // the server answers from now on
            // Counted after the reset, so whatever that does to the log is already included.
            const int sent = f.requestsTo("teacher/courses/create").size();
            // One second short of the wait, for example 59 s of the first minute, must send
            // nothing.
            m_clock->advance(waits.at(i) - 1s);
            QCoreApplication::processEvents();
            QCOMPARE(f.requestsTo("teacher/courses/create").size(), sent);
            m_clock->advance(1s);
        }
        QTRY_COMPARE(finished.size(), 1);
        // 1 <= 3 is accepted, 4 <= 3 is not.
        const bool accepted = failures <= waits.size();
        QCOMPARE(finished.at(0).at(0).toString(), QString("createCourse"));
        QCOMPARE(finished.at(0).at(1).toBool(), accepted);
        // One message in all: the failed tries in between are not shown.
        QCOMPARE(f.shown().size(), 1);
        const QList<QVariant> told = f.messages->at(0);
        if (accepted) {
            QVERIFY(!told.at(0).toString().isEmpty()); // the server's message, in green
            QCOMPARE(told.at(0).toString(), finished.at(0).at(2).toString());
            QCOMPARE(told.at(1).toBool(), false);
            QVERIFY(stored().isEmpty());
        } else {
            QCOMPARE(told.at(0).toString(), translate("The course could not be saved"));
            QCOMPARE(told.at(1).toBool(), true);
            QVERIFY(stored().contains("Algebra")); // kept for the next run
        }
        QCOMPARE(m_clock->activeTickers(), 0);
    }

    // An answer with success false is final, unlike a dropped connection: no retry is set, the
    // task leaves the store and the server's own text is shown.
    void aRefusalIsToldOnce()
    {
        QSignalSpy finished(m_tasks.get(), &BackgroundTasks::taskFinished);
        QVERIFY(f.script("teacher/courses/update",
                         QJsonObject{{"success", false}, {"message", "The name is taken"}, {"data", QJsonValue()}}));
        m_tasks->registerOneOff("save", "updateCourse", 2s, true, input("updateCourse"));
        m_clock->advance(2s);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(1).toBool(), false);
        QCOMPARE(finished.at(0).at(2).toString(), QString("The name is taken"));
        QCOMPARE(f.shown(), QStringList{"The name is taken"});
        QVERIFY(stored().isEmpty());
        QCOMPARE(m_clock->activeTickers(), 0);
        QCOMPARE(f.requestsTo("teacher/courses/update").size(), 1);
    }

    // The form the dispatcher sends, as the stand-in logged it.
    void dispatcherBodies_data()
    {
        QTest::addColumn<QString>("fun");
        QTest::addColumn<bool>("intro");
        QTest::addColumn<bool>("image");
        // Two functions, with and without each file, make eight rows.
        for (const QString fun : {"updateCourse", "createCourse"})
            for (const bool intro : {true, false})
                for (const bool image : {true, false})
                    QTest::addRow("%s, %s, %s", qPrintable(fun), intro ? "intro" : "no intro",
                                  image ? "image" : "no image")
                        << fun << intro << image;
    }

    void dispatcherBodies()
    {
        QFETCH(QString, fun);
        QFETCH(bool, intro);
        QFETCH(bool, image);
        // The inputs hold no token, so the one expected in the Authorization header is put in
        // storage.
        f.storage().saveToDisk("token", "teacher-token-201");
        QVariantMap in = input(fun);
        if (intro) {
            in.insert("path", file("intro clip.mp4"));
            in.insert("fileNameToSend", m_files.filePath("intro clip.mp4")); // a full path goes as its base name
        }
        if (image) {
            in.insert("imagepath", file("cover.png"));
            in.insert("imagefileNameToSend", "cover.png");
        }
        const Outcome outcome = PEXA_AWAIT(BackgroundTasks::callbackDispatcher(in));
        QCOMPARE(outcome.kind, Outcome::Kind::Accepted);
        const bool update = fun == "updateCourse";
        const QJsonArray sent = f.requestsTo(update ? "teacher/courses/update" : "teacher/courses/create");
        QCOMPARE(sent.size(), 1);
        const QJsonObject r = sent.at(0).toObject();
        QCOMPARE(StandInFixture::header(r, "Authorization"), QString("Bearer teacher-token-201"));
        // The lists are compared in order, so names are added just as the form has them: file
        // parts come after the prices and before the categories.
        QStringList names{"name_en", "name_ar", "description_en", "description_ar", "price", "price_after_discount"};
        QStringList files;
        if (intro) {
            names << "intro_video";
            files << "intro clip.mp4";
        }
        if (image) {
            names << "image";
            files << "cover.png";
        }
        names << "second_category_id" << "third_category_id" << "whatsapp_link" << "has_attendance"
              << "attendance_price";
        if (update)
            names << "course_id";
        QCOMPARE(StandInFixture::parts(r), names);
        QCOMPARE(StandInFixture::parts(r, "filename"), files);
        // The local directory must not reach the server, even when fileNameToSend was a full path.
        QVERIFY(!r.value("body").toString().contains(m_files.path()));
        // Index 5 is price_after_discount; it stands ahead of the optional file parts, so the
        // position holds in every row.
        QCOMPARE(StandInFixture::parts(r, "value").at(5), QString("7.5"));
    }
};

QTEST_MAIN(BackgroundTasksTest)
#include "tst_backgroundtasks.moc"
