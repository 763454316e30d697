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
constexpr qint64 MB = 1024 * 1024;

// Holds every request until the test lets the item with that name finish.
class Gate
{
public:
    QStringList started;
    QStringList released;
    QStringList finished;
    // The coroutine takes its values as parameters: a lambda's captures would
    // die with the sender while a request is still held.
    MainController::Sender sender(bool accepted = true)
    {
        return [this, accepted](const UploadFileModel &item) { return hold(this, item.name_en, accepted); };
    }
    void release(const QString &name) { released << name; }

private:
    static QCoro::Task<MainController::UploadOutcome> hold(Gate *gate, QString name, bool accepted)
    {
        gate->started << name;
        while (!gate->released.contains(name)) {
            QTimer tick;
            tick.setSingleShot(true);
            tick.start(2);
            co_await tick;
        }
        gate->finished << name;
        co_return MainController::UploadOutcome{accepted, {}};
    }
};

// The field and part names of a multipart body, in order.
QStringList partNames(const QString &body)
{
    QStringList out;
    static const QRegularExpression re(QStringLiteral("(?<!file)name=\"([^\"]*)\""));
    for (auto it = re.globalMatch(body); it.hasNext();)
        out << it.next().captured(1);
    return out;
}
}

class UploadQueueTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    QTemporaryDir m_files;
    std::unique_ptr<MainController> m_main;
    Gate m_gate;

    QString file(const QString &name)
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write("demo bytes");
        return path;
    }
    UploadFileModel item(const QString &name, qint64 size, const QString &funType = "create", int kind = 1,
                         const QString &id = {})
    {
        return UploadFileModel::make(funType, id.isEmpty() ? m_main->nextCreateId() : id, kind, 7, size,
                                     file(name + ".bin"), name, QString(), true, "old-token", "d-en", "d-ar");
    }
    QStringList uploading() const { return m_main->uploading(); }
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
        constans().setMaxQueueUpload(100 * MB);
        constans().setUploadBudget(100 * MB);
        m_gate.started.clear();
        m_gate.released.clear();
        m_gate.finished.clear();
    }
    void cleanup()
    {
        QTRY_COMPARE(m_gate.finished.size(), m_gate.started.size()); // nothing held past its test
        MainController::setSender({});
        m_main.reset();
        f.cleanup();
    }

    void itemsShareTheQuota()
    {
        MainController::setSender(m_gate.sender());
        QVERIFY(m_main->addUpload(item("A", 60 * MB)));
        QVERIFY(m_main->addUpload(item("B", 30 * MB)));
        QVERIFY(m_main->addUpload(item("C", 20 * MB)));
        QCOMPARE(uploading(), (QStringList{" A ", " B "}));
        QCOMPARE(waiting(), QStringList{"C"});
        QCOMPARE(constans().uploadBudget(), 10 * MB);

        // Exactly the free budget does not start.
        QVERIFY(m_main->addUpload(item("D", 10 * MB)));
        QCOMPARE(waiting(), (QStringList{"C", "D"}));
        QCOMPARE(m_gate.started, (QStringList{"A", "B"}));

        // A's share returns: C (20 < 70) and then D (10 < 50) start.
        m_gate.release("A");
        QTRY_COMPARE(uploading(), (QStringList{" B ", " C ", " D "}));
        QCOMPARE(m_gate.started, (QStringList{"A", "B", "C", "D"})); // each once, although several examinations ran
        QVERIFY(waiting().isEmpty());
        QCOMPARE(constans().uploadBudget(), 40 * MB);

        m_gate.release("B");
        m_gate.release("C");
        m_gate.release("D");
        QTRY_VERIFY(m_main->uploadList().isEmpty());
        QVERIFY(uploading().isEmpty());
        QVERIFY(m_main->uploadingId().isEmpty());
        QCOMPARE(constans().uploadBudget(), 100 * MB);
    }

    void idsAreUniqueAcrossKinds()
    {
        MainController::setSender(m_gate.sender());
        // A create whose counter equals an element id, and two updates of one element.
        QVERIFY(m_main->addUpload(item("new", 10 * MB, "create", 1, "5")));
        QVERIFY(m_main->addUpload(item("upd1", 10 * MB, "update", 1, "5")));
        QVERIFY(m_main->addUpload(item("upd2", 10 * MB, "update", 1, "5")));
        QCOMPARE(uploading(), (QStringList{" new ", " upd1 ", " upd2 "}));
        m_gate.release("upd1");
        QTRY_COMPARE(uploading(), (QStringList{" new ", " upd2 "}));
        QCOMPARE(m_main->uploadList().size(), 2);
        QVERIFY(m_main->nextCreateId() != m_main->nextCreateId());
        m_gate.release("new");
        m_gate.release("upd2");
        QTRY_VERIFY(m_main->uploadList().isEmpty());
    }

    void anItemThatNeverFitsIsRefused()
    {
        QVERIFY(!m_main->addUpload(item("huge", 100 * MB)));
        QVERIFY(m_main->uploadList().isEmpty());
        QVERIFY(f.shown().last().startsWith(translate("uploadTooLarge")));
    }

    void anUnreadableFileDoesNotStopTheOthers()
    {
        MainController::setSender(m_gate.sender());
        UploadFileModel broken = item("broken", 10 * MB);
        broken.path = m_files.filePath("missing.mp4");
        QVERIFY(m_main->addUpload(broken));
        QVERIFY(m_main->addUpload(item("good", 10 * MB)));
        QCOMPARE(m_gate.started, QStringList{"good"});
        QVERIFY(f.shown().last().startsWith(translate("uploadFailed") + " broken"));
        QCOMPARE(constans().uploadBudget(), 90 * MB);
        m_gate.release("good");
        QTRY_VERIFY(m_main->uploadList().isEmpty());
    }

    void sessionEndEmptiesTheQueue()
    {
        MainController::setSender(m_gate.sender());
        QVERIFY(m_main->addUpload(item("A", 60 * MB)));
        QVERIFY(m_main->addUpload(item("B", 50 * MB)));
        QCOMPARE(waiting(), QStringList{"B"});
        Q_EMIT Session::instance().sessionCleared();
        QVERIFY(m_main->uploadList().isEmpty());
        QVERIFY(waiting().isEmpty());
        QCOMPARE(constans().uploadBudget(), 100 * MB);
        m_gate.release("A");
        QTRY_COMPARE(m_gate.finished, QStringList{"A"});
        QCOMPARE(m_gate.started, QStringList{"A"});
        QCOMPARE(constans().uploadBudget(), 100 * MB);
    }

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
        // The token of the teacher signed in now, not the one the item was made with.
        f.storage().saveToDisk("token", "teacher-token-201");
        const UploadFileModel it = item("lesson", 1 * MB, funType, kind, "42");
        QVERIFY(m_main->addUpload(it));
        QTRY_VERIFY(m_main->uploadList().isEmpty());
        const QJsonArray requests = f.requestsTo(path);
        QCOMPARE(requests.size(), 1);
        const QJsonObject r = requests[0].toObject();
        QCOMPARE(StandInFixture::header(r, "Authorization"), "Bearer teacher-token-201");
        const QString body = r.value("body").toString();
        QCOMPARE(partNames(body), names);
        QVERIFY(body.contains("filename=\"lesson.bin\""));
        QVERIFY(!body.contains(m_files.path()));
        if (!type.isEmpty())
            QVERIFY(body.contains("name=\"type\"\r\n\r\n" + type + "\r\n"));
        QVERIFY(f.shown().isEmpty()); // accepted: nothing to report
    }

    // Each step of the sending and the reply body reach the debug log.
    void progressAndReplyAreLogged()
    {
        static QStringList lines;
        lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("pexa.net.debug=true\npexa.main.debug=true"));
        const auto previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { lines << m; });
        f.storage().saveToDisk("token", "teacher-token-201");
        QVERIFY(m_main->addUpload(item("logged", 1 * MB)));
        QTRY_VERIFY(m_main->uploadList().isEmpty());
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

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
        QVERIFY(!lines.join('\n').contains("teacher-token-201"));
    }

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
        QVERIFY(f.server.script(
            QJsonObject{{"path", "teacher/courses/elements/create"}, {"status", status}, {"raw", raw}}));
        QVERIFY(m_main->addUpload(item("refused", 5 * MB)));
        QTRY_VERIFY(m_main->uploadList().isEmpty());
        QVERIFY(!f.shown().isEmpty());
        QVERIFY(f.shown().last().startsWith(translate("uploadFailed") + " refused"));
        QCOMPARE(constans().uploadBudget(), 100 * MB);
    }

    void recordForms()
    {
        const UploadFileModel other =
            UploadFileModel::make("update", "9", 3, 7, 10, "/a/b/report.final.pdf", "", "تقرير", false, "t", "", "");
        QCOMPARE(other.type, "OtherFile");
        QCOMPARE(other.fileNameToSend, "file");
        QCOMPARE(other.name_en, "تقرير");
        const UploadFileModel unknown =
            UploadFileModel::make("create", "1", 9, 7, 10, "/a/b.c/report.final.pdf", "x", "", true, "t", "", "");
        QCOMPARE(unknown.type, "");
        QCOMPARE(unknown.fileNameToSend, ".pdf");
        const auto json = unknown.toJson();
        QStringList keys;
        for (auto it = json.begin(); it != json.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"funType", "class_id", "size", "name_en", "name_ar", "path", "fileNameToSend",
                                    "can_share", "type", "api_token", "id", "description_en", "description_ar"}));
    }
};

QTEST_MAIN(UploadQueueTest)
#include "tst_uploadqueue.moc"
