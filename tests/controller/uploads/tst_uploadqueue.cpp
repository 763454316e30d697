#include "StandInFixture.h"

#include "core/controllers/MainController.h"
#include "core/state/Session.h"
#include "core/utils/Translation.h"

#include <QCoroTimer>
#include <QLoggingCategory>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using models::teacher::UploadFileModel;

namespace {
// Being qint64, it makes products such as 100 * MB 64-bit arithmetic.
constexpr qint64 MB = 1024 * 1024;

// Holds every request until the test lets the item with that name finish.
// Before it holds, a request reports the `reports` bytes of `total` as sent.
class Gate
{
public:
    // A name enters `started` when its sender is called and `finished` when its hold ends.
    // cleanup() compares the two sizes to learn whether a coroutine is still held.
    QStringList started;
    QStringList released;
    QStringList finished;
    // Both this and `total` must be set before addUpload(), because the reports are made as soon
    // as the sender starts.
    QList<qint64> reports;
    qint64 total = 0;
    // The coroutine takes its values as parameters: a lambda's captures would
    // die with the sender while a request is still held.
    MainController::Sender sender(bool accepted = true)
    {
        // The coroutine keeps a pointer to this gate, so the gate must stay in place until every
        // held request has finished.
        return [this, accepted](const UploadFileModel &item, UploadQueue::Progress progress) {
            return hold(this, item.name_en, accepted, std::move(progress));
        };
    }
    // Releasing goes by name, so items with the same name would be let go together. A name
    // released before its item starts lets that item through without waiting.
    void release(const QString &name) { released << name; }

private:
    // A QCoro task runs at once up to its first real suspension. `started` and the progress
    // reports are therefore complete when the sender returns, and tests can check them without
    // running the event loop.
    static QCoro::Task<MainController::UploadOutcome> hold(Gate *gate, QString name, bool accepted,
                                                           UploadQueue::Progress progress)
    {
        gate->started << name;
        for (const qint64 sent : gate->reports)
            progress(sent, gate->total);
        // Polls every 2 ms. Each co_await gives control back to the event loop, so the test must
        // be running it, as the QTRY macros do, for a release to take effect.
        while (!gate->released.contains(name)) {
            QTimer tick;
            tick.setSingleShot(true);
            tick.start(2);
            co_await tick;
        }
        gate->finished << name;
        // The outcome tells the controller whether the upload was accepted; the gate leaves its
        // second field empty.
        co_return MainController::UploadOutcome{accepted, {}};
    }
};

}

// Each test works on its own controller, but the limits, the session and the sender are reached
// through globals or statics, so init() and cleanup() have to put them back.
class UploadQueueTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    QTemporaryDir m_files;
    std::unique_ptr<MainController> m_main;
    Gate m_gate;

    // A file of `bytes` bytes (the queue only reads an item's `size`, so most stay small).
    QString file(const QString &name, qint64 bytes = 10)
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(bytes, 'd'));
        return path;
    }
    // `size` is what the queue counts and `bytes` is what lies on disk: item("A", 60 * MB) claims
    // 60 MB with a file of 10 bytes. An empty id draws the next create id. The class id is fixed
    // at 7.
    UploadFileModel item(const QString &name, qint64 size, const QString &funType = "create", int kind = 1,
                         const QString &id = {}, qint64 bytes = 10)
    {
        return UploadFileModel::make(funType, id.isEmpty() ? m_main->nextCreateId() : id, kind, 7, size,
                                     file(name + ".bin", bytes), name, QString(), true, "d-en", "d-ar");
    }
    // The controller puts a space on both sides of each name, which is why the expected lists hold
    // " A " and not "A".
    QStringList uploading() const { return m_main->uploading(); }
    // Names of the items not yet started, in queue order.
    QStringList waiting() const
    {
        QStringList out;
        for (const auto &e : m_main->uploadViewList())
            out << e.item.name_en;
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        f.init();
        m_main = std::make_unique<MainController>();
        m_main->onInit();
        // The first value is the capacity that an item is measured against on entry, the second
        // the part of it that is free now. They are set after onInit(), so they hold whatever it
        // did.
        constans().setMaxQueueUpload(100 * MB);
        constans().setUploadBudget(100 * MB);
        m_gate = Gate();
    }
    void cleanup()
    {
        QTRY_COMPARE(m_gate.finished.size(), m_gate.started.size()); // nothing held past its test
        // The sender is static and would outlive this controller. An empty one brings back the
        // real sending for tests that install no gate.
        MainController::setSender({});
        m_main.reset();
        f.cleanup();
    }

    // Follows the free budget through starts and ends. An item starts only when its size is
    // strictly below what is free.
    void itemsShareTheQuota()
    {
        MainController::setSender(m_gate.sender());
        QVERIFY(m_main->addUpload(item("A", 60 * MB)));
        QVERIFY(m_main->addUpload(item("B", 30 * MB)));
        QVERIFY(m_main->addUpload(item("C", 20 * MB)));
        // A leaves 100 - 60 = 40 and B, 30 < 40, leaves 10. C needs 20 and has to wait.
        QCOMPARE(uploading(), (QStringList{" A ", " B "}));
        QCOMPARE(waiting(), QStringList{"C"});
        QCOMPARE(constans().uploadBudget(), 10 * MB);

        // Exactly the free budget does not start.
        QVERIFY(m_main->addUpload(item("D", 10 * MB)));
        // D needs 10 and 10 are free, but 10 < 10 does not hold, so it queues behind C.
        QCOMPARE(waiting(), (QStringList{"C", "D"}));
        QCOMPARE(m_gate.started, (QStringList{"A", "B"}));

        // A's share returns: C (20 < 70) and then D (10 < 50) start.
        m_gate.release("A");
        QTRY_COMPARE(uploading(), (QStringList{" B ", " C ", " D "}));
        QCOMPARE(m_gate.started, (QStringList{"A", "B", "C", "D"})); // each once, although several examinations ran
        QVERIFY(waiting().isEmpty());
        // 10 were free, A gave back 60, and C and D took 20 and 10: 40 remain.
        QCOMPARE(constans().uploadBudget(), 40 * MB);

        m_gate.release("B");
        m_gate.release("C");
        m_gate.release("D");
        QTRY_VERIFY(m_main->uploadList().isEmpty());
        QVERIFY(uploading().isEmpty());
        QVERIFY(m_main->uploadingId().isEmpty());
        // The full amount is back, so no share was lost or returned twice along the way.
        QCOMPARE(constans().uploadBudget(), 100 * MB);
    }

    // The id alone does not identify a queue entry. All three items carry "5" and run side by
    // side, and the end of one must remove only that one.
    void idsAreUniqueAcrossKinds()
    {
        MainController::setSender(m_gate.sender());
        // A create whose counter equals an element id, and two updates of one element.
        QVERIFY(m_main->addUpload(item("new", 10 * MB, "create", 1, "5")));
        QVERIFY(m_main->addUpload(item("upd1", 10 * MB, "update", 1, "5")));
        QVERIFY(m_main->addUpload(item("upd2", 10 * MB, "update", 1, "5")));
        QCOMPARE(uploading(), (QStringList{" new ", " upd1 ", " upd2 "}));
        m_gate.release("upd1");
        // Matching by id, or by id and kind of call, would have taken "new" or "upd2" out as well.
        QTRY_COMPARE(uploading(), (QStringList{" new ", " upd2 "}));
        QCOMPARE(m_main->uploadList().size(), 2);
        QVERIFY(m_main->nextCreateId() != m_main->nextCreateId());
        m_gate.release("new");
        m_gate.release("upd2");
        QTRY_VERIFY(m_main->uploadList().isEmpty());
    }

    // 100 MB is not below the capacity of 100 MB, so the item could not start even in an empty
    // queue. Taking it in would leave it waiting forever, hence the refusal on entry.
    void anItemThatNeverFitsIsRefused()
    {
        QVERIFY(!m_main->addUpload(item("huge", 100 * MB)));
        QVERIFY(m_main->uploadList().isEmpty());
        QVERIFY(f.shown().last().startsWith(translate("uploadTooLarge")));
    }

    // An item whose file cannot be opened is taken into the queue, reported and dropped, and the
    // next one starts as usual.
    void anUnreadableFileDoesNotStopTheOthers()
    {
        MainController::setSender(m_gate.sender());
        UploadFileModel broken = item("broken", 10 * MB);
        // item() has written a proper file; pointing the path elsewhere afterwards is what makes
        // it unreadable.
        broken.path = m_files.filePath("missing.mp4");
        QVERIFY(m_main->addUpload(broken));
        QVERIFY(m_main->addUpload(item("good", 10 * MB)));
        QCOMPARE(m_gate.started, QStringList{"good"});
        QVERIFY(f.shown().last().startsWith(translate("uploadFailed") + " broken"));
        // Only "good" holds a share, 100 - 10 = 90, so the broken item keeps nothing.
        QCOMPARE(constans().uploadBudget(), 90 * MB);
        m_gate.release("good");
        QTRY_VERIFY(m_main->uploadList().isEmpty());
    }

    // The end of the session clears running and waiting items alike, although the sender of A is
    // still held at that moment.
    void sessionEndEmptiesTheQueue()
    {
        MainController::setSender(m_gate.sender());
        QVERIFY(m_main->addUpload(item("A", 60 * MB)));
        QVERIFY(m_main->addUpload(item("B", 50 * MB)));
        // A leaves 40 free, so B with 50 waits.
        QCOMPARE(waiting(), QStringList{"B"});
        Q_EMIT Session::instance().sessionCleared();
        QVERIFY(m_main->uploadList().isEmpty());
        QVERIFY(waiting().isEmpty());
        // The budget is full at once, without waiting for A's sender to return.
        QCOMPARE(constans().uploadBudget(), 100 * MB);
        m_gate.release("A");
        // A comes back after the queue was emptied. Its 60 MB must not be added again, which would
        // give 160, and B must not start.
        QTRY_COMPARE(m_gate.finished, QStringList{"A"});
        QCOMPARE(m_gate.started, QStringList{"A"});
        QCOMPARE(constans().uploadBudget(), 100 * MB);
    }

    // The kind decides the name of the last part: 1 is sent as "video", 2 as "note" and 3 as
    // "file". A create begins with "class_id"; an update begins with "id" and also carries "type".
    void multipartPerKind_data()
    {
        QTest::addColumn<QString>("funType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("type");
        const QStringList common{"name_en", "name_ar", "description_en", "description_ar"};
        QTest::newRow("create note") << "create" << 2 << "teacher/courses/elements/create"
                                     << (QStringList{"class_id"} + common + QStringList{"can_share", "note"}) << "";
        QTest::newRow("update other file")
            << "update" << 3 << "teacher/courses/elements/update"
            << (QStringList{"id"} + common + QStringList{"type", "can_share", "file"}) << "OtherFile";
        QTest::newRow("update video") << "update" << 1 << "teacher/courses/elements/update"
                                      << (QStringList{"id"} + common + QStringList{"type", "can_share", "video"})
                                      << "Video";
    }

    void multipartPerKind()
    {
        QFETCH(QString, funType);
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QStringList, names);
        QFETCH(QString, type);
        f.storage().saveToDisk("token", "teacher-token-201");
        QSignalSpy percents(m_main.get(), &MainController::uploadPercentChanged);
        // Here the claimed size and the file on disk agree at 3 MB, because the bytes that arrive
        // are compared with it below.
        const UploadFileModel it = item("lesson", 3 * MB, funType, kind, "42", 3 * MB);
        QVERIFY(m_main->addUpload(it));
        QTRY_VERIFY(m_main->uploadList().isEmpty());
        QList<int> told;
        for (const auto &p : percents)
            told << p.at(1).toInt();
        QVERIFY(!told.isEmpty());
        // Repeated reports of the full size must not tell 100 twice, and the percents may not go
        // backwards.
        QCOMPARE(told.count(100), 1);
        QCOMPARE(told.last(), 100);
        QVERIFY(std::is_sorted(told.begin(), told.end()));
        QVERIFY(m_main->sendingUploads().isEmpty());
        const QJsonArray requests = f.requestsTo(path);
        QCOMPARE(requests.size(), 1);
        const QJsonObject r = requests[0].toObject();
        QCOMPARE(StandInFixture::header(r, "Authorization"), "Bearer teacher-token-201");
        const QString body = r.value("body").toString();
        QCOMPARE(StandInFixture::parts(r), names);
        QCOMPARE(StandInFixture::parts(r, "filename"), QStringList{"lesson.bin"});
        QCOMPARE(StandInFixture::parts(r, "bytes"), QStringList{QString::number(3 * MB)});
        // The part carries the bare file name; the folder on the user's disk must not appear in
        // the request.
        QVERIFY(!body.contains(m_files.path()));
        if (!type.isEmpty())
            QVERIFY(body.contains("name=\"type\"\r\n\r\n" + type + "\r\n"));
        QVERIFY(f.shown().isEmpty()); // accepted: nothing to report
    }

    // What a sender reports becomes whole percents, told only when they change.
    void percentsAreWholeAndToldOnChange_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QList<qint64>>("sent");
        QTest::addColumn<QList<int>>("told");
        // Percents are rounded down: 5 and 9 of 1000 are still 0, 10 is 1, 999 is 99 and only 1000
        // gives 100. The first 0 is told as well.
        QTest::newRow("a thousand bytes") << qint64(1000) << QList<qint64>{0, 5, 9, 10, 999, 1000}
                                          << QList<int>{0, 1, 99, 100};
        const qint64 big = 5'000'000'000; // beyond 32 bits
        // 49,999,999 of five thousand million is just under 1 percent and stays 0; one byte more
        // gives 1. One byte short of the end is still 99.
        QTest::newRow("five gigabytes") << big << QList<qint64>{0, 49'999'999, 50'000'000, big - 1, big}
                                        << QList<int>{0, 1, 99, 100};
        // With a total of 0 there is no share to work out, so nothing is told and the card stays
        // at 0.
        QTest::newRow("the closing report without a size") << qint64(0) << QList<qint64>{0} << QList<int>{};
    }

    void percentsAreWholeAndToldOnChange()
    {
        QFETCH(qint64, total);
        QFETCH(QList<qint64>, sent);
        QFETCH(QList<int>, told);
        m_gate.total = total;
        m_gate.reports = sent;
        MainController::setSender(m_gate.sender());
        QSignalSpy percents(m_main.get(), &MainController::uploadPercentChanged);
        QVERIFY(m_main->addUpload(item("film", 1 * MB)));
        // No waiting is needed: the gate makes its reports while addUpload() is still running.
        QList<int> got;
        for (const auto &p : percents)
            got << p.at(1).toInt();
        QCOMPARE(got, told);
        // The sending card carries the share; the waiting list no longer holds the item.
        const QVariantList sending = m_main->sendingUploads();
        QCOMPARE(sending.size(), 1);
        const QVariantMap card = sending.at(0).toMap();
        QCOMPARE(card.value("name_en").toString(), QString("film"));
        QCOMPARE(card.value("percent").toInt(), told.isEmpty() ? 0 : told.last());
        QCOMPARE(card.value("funType").toString(), QString("create"));
        QCOMPARE(card.value("class_id").toLongLong(), qint64(7));
        QVERIFY(m_main->waitingUploads().isEmpty());
        m_gate.release("film");
        QTRY_VERIFY(m_main->sendingUploads().isEmpty());
    }

    // The request carries the token stored when it is sent, not the one of the moment the item was queued.
    void theTokenIsReadWhenTheItemIsSent()
    {
        f.storage().saveToDisk("token", "token-when-queued");
        // 2 MB do not fit into 1 MB, which holds the item back while the stored token changes.
        constans().setUploadBudget(1 * MB); // the item waits
        QVERIFY(m_main->addUpload(item("later", 2 * MB)));
        QCOMPARE(waiting(), QStringList{"later"});
        QCOMPARE(m_main->waitingUploads().at(0).toMap().value("id").toString(), m_main->uploadList().at(0).item.id);
        f.storage().saveToDisk("token", "token-when-sent");
        constans().setUploadBudget(100 * MB);
        // Asks the controller to examine the waiting items again; no other upload is running whose
        // end would do so.
        m_main->uploadInIos();
        QTRY_VERIFY(m_main->uploadList().isEmpty());
        const QJsonArray requests = f.requestsTo("teacher/courses/elements/create");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(StandInFixture::header(requests[0].toObject(), "Authorization"), "Bearer token-when-sent");
    }

    // A file past 32 bits goes out whole, read from disk as it is sent (a sparse file:
    // nothing is written). The stand-in counts it without keeping it.
    void aFileOfTwoGigabytesArrivesWhole()
    {
        // 2 to the power of 31, one more than a signed 32-bit integer can hold.
        constexpr qint64 size = 2'147'483'648;
        // An item must be smaller than both limits, so they are set to twice its size.
        constans().setMaxQueueUpload(2 * size);
        constans().setUploadBudget(2 * size);
        f.storage().saveToDisk("token", "teacher-token-201");
        const QString path = m_files.filePath("whole term.mp4");
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(size));
        big.close();
        QSignalSpy percents(m_main.get(), &MainController::uploadPercentChanged);
        // A line per report would flood the test's output.
        QLoggingCategory::setFilterRules(QStringLiteral("pexa.net.debug=false"));
        // A failing QVERIFY returns from the function early; the guard restores the logging rules
        // on that way out too.
        const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        // The body goes out as fast as the loop hands it on: QTRY's waits sleep between turns.
        QEventLoop loop;
        // Connected before the item is added, so that no change of the queue is missed. The loop
        // is the context object, so the connection ends with it.
        connect(m_main.get(), &MainController::queueChanged, &loop, [&] {
            if (m_main->uploadList().isEmpty())
                loop.quit();
        });
        // Ends the wait after three minutes, so a stalled upload fails the next check instead of
        // hanging the run.
        QTimer::singleShot(180000, &loop, &QEventLoop::quit);
        QVERIFY(m_main->addUpload(
            UploadFileModel::make("create", m_main->nextCreateId(), 1, 7, size, path, "term", "", true, "", "")));
        loop.exec();
        QVERIFY(m_main->uploadList().isEmpty());
        QVERIFY(!percents.isEmpty());
        QCOMPARE(percents.last().at(1).toInt(), 100);
        const QJsonArray requests = f.requestsTo("teacher/courses/elements/create");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(StandInFixture::parts(requests[0].toObject()).last(), QString("video"));
        QCOMPARE(StandInFixture::parts(requests[0].toObject(), "filename"), QStringList{"whole term.mp4"});
        QCOMPARE(StandInFixture::parts(requests[0].toObject(), "bytes"), QStringList{QString::number(size)});
        QVERIFY(f.shown().isEmpty());
    }

    // Each step of the sending and the reply body reach the debug log.
    void progressAndReplyAreLogged()
    {
        // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture
        // anything and the list has to be static. Being static, it is cleared before use.
        static QStringList lines;
        lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("pexa.net.debug=true\npexa.main.debug=true"));
        const auto previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { lines << m; });
        f.storage().saveToDisk("token", "teacher-token-201");
        QVERIFY(m_main->addUpload(item("logged", 1 * MB)));
        QTRY_VERIFY(m_main->uploadList().isEmpty());
        // From here on messages go to the earlier handler again, so `lines` no longer changes
        // while it is searched.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        // Matches a line such as "5 Bytes of 10 Bytes - 50.00 % uploaded", with exactly two
        // decimals.
        static const QRegularExpression progress(
            QStringLiteral("^(\\d+) Bytes of (\\d+) Bytes - (\\d+\\.\\d\\d) % uploaded$"));
        QStringList steps;
        for (const auto &l : lines)
            if (progress.match(l).hasMatch())
                steps << l;
        QVERIFY2(!steps.isEmpty(), qPrintable(lines.join('\n')));
        QVERIFY2(steps.last().endsWith(" - 100.00 % uploaded"), qPrintable(steps.last()));
        const auto reply =
            std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith("upload reply"); });
        QVERIFY(reply != lines.end());
        QVERIFY2(reply->contains("\"success\":true"), qPrintable(*reply));
        // The reply and the progress may be logged, the token of the request may not.
        QVERIFY(!lines.join('\n').contains("teacher-token-201"));
    }

    // Three ways to fail: a reply that says so, an error status with a body that is not JSON, and
    // a good status whose JSON lacks "success". The last shows that a missing key does not count
    // as acceptance.
    void refusedUploadIsReported_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("raw");
        QTest::newRow("success false") << 200 << R"({"success":false,"message":"quota exceeded","data":null})";
        QTest::newRow("server error") << 500 << "oops";
        QTest::newRow("no success key") << 200 << R"({"message":"?"})";
    }

    void refusedUploadIsReported()
    {
        QFETCH(int, status);
        QFETCH(QString, raw);
        f.storage().saveToDisk("token", "teacher-token-201");
        // Scripted on the server directly, because these replies need their own status and a raw
        // body.
        QVERIFY(f.server.script(
            QJsonObject{{"path", "teacher/courses/elements/create"}, {"status", status}, {"raw", raw}}));
        QVERIFY(m_main->addUpload(item("refused", 5 * MB)));
        QTRY_VERIFY(m_main->uploadList().isEmpty());
        QVERIFY(!f.shown().isEmpty());
        QVERIFY(f.shown().last().startsWith(translate("uploadFailed") + " refused"));
        // A refused upload leaves the queue and returns its 5 MB, just as an accepted one does.
        QCOMPARE(constans().uploadBudget(), 100 * MB);
    }

    // Checks the values that make() derives from the kind, the names and the path, and the shape
    // of the record as JSON.
    void recordForms()
    {
        const UploadFileModel other =
            UploadFileModel::make("update", "9", 3, 7, 10, "/a/b/report.final.pdf", "", "تقرير", false, "", "");
        QCOMPARE(other.type, "OtherFile");
        QCOMPARE(other.fileNameToSend, "file");
        // The English name was empty, so it takes over the Arabic one.
        QCOMPARE(other.name_en, "تقرير");
        const UploadFileModel unknown =
            UploadFileModel::make("create", "1", 9, 7, 10, "/a/b.c/report.final.pdf", "x", "", true, "", "");
        QCOMPARE(unknown.type, "");
        // Kind 9 is not known: the type stays empty and the part name falls back to the extension
        // of the path. Neither the dot in the folder "b.c" nor the one before "final" counts.
        QCOMPARE(unknown.fileNameToSend, ".pdf");
        const auto json = unknown.toJson();
        QStringList keys;
        for (auto it = json.begin(); it != json.end(); ++it)
            keys << QString::fromStdString(it.key());
        // The order is compared too and is not alphabetical, so toJson() has to use a JSON type
        // that keeps the order of insertion.
        QCOMPARE(keys, (QStringList{"funType", "class_id", "size", "name_en", "name_ar", "path", "fileNameToSend",
                                    "can_share", "type", "api_token", "id", "description_en", "description_ar"}));
        QCOMPARE(json["api_token"].get<std::string>(), std::string()); // never a token
    }
};

QTEST_MAIN(UploadQueueTest)
#include "tst_uploadqueue.moc"
