#include "Await.h"
#include "DevServerProcess.h"

#include "core/services/FileDownload.h"
#include "core/values/Constans.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using Content = FileDownload::Content;
using Existing = FileDownload::Existing;
using Failure = FileDownload::Failure;

// Content and Existing are column types in the data tables below, and QTest stores column values
// as meta-types. The macro has to stand at global scope, so these lines cannot move into the
// namespace that follows.
Q_DECLARE_METATYPE(FileDownload::Content)
Q_DECLARE_METATYPE(FileDownload::Existing)
Q_DECLARE_METATYPE(FileDownload::Failure)

namespace {
const QByteArray kPdf = "%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n";

// Answers every connection with one fixed reply: what the stand-in cannot send
// (a redirect, a body cut short, a body held half-way until release()).
class RawServer : public QTcpServer
{
public:
    // rest matters only with hold: without it the socket is closed right after reply, and
    // release() finds nothing to send. A Content-Length written into reply must count both parts.
    explicit RawServer(QByteArray reply, QByteArray rest = {}, bool hold = false)
        : m_reply(std::move(reply)), m_rest(std::move(rest)), m_hold(hold)
    {
        // No port is given, so the system picks a free one; url() reads it back through
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the loop takes
            // them until none is left.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // The request is read and dropped without parsing, so the path given to url()
                    // has no effect on the reply.
                    s->readAll();
                    // A request may arrive in pieces and raise readyRead more than once; the mark
                    // on the socket keeps the reply from being written twice.
                    if (s->property("answered").toBool())
                        return;
                    s->setProperty("answered", true);
                    s->write(m_reply);
                    if (m_hold)
                        m_held.append(s);
                    else
                        s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path));
    }
    void release()
    {
        // The list is emptied before the loop, so a second release() sends nothing. An entry is
        // null when its client has already gone and the socket has deleted itself.
        for (const auto &s : std::exchange(m_held, {}))
            if (s) {
                s->write(m_rest);
                // disconnectFromHost() closes only after the pending bytes are written, so m_rest
                // is not cut off.
                s->disconnectFromHost();
            }
    }

private:
    QByteArray m_reply;
    QByteArray m_rest;
    bool m_hold;
    // QPointer is needed because a socket calls deleteLater on itself when disconnected; a plain
    // pointer would dangle if the client left before release().
    QList<QPointer<QTcpSocket>> m_held;
};
} // namespace

// The one download helper against the stand-in: the address rule, the status
// and content rules, the names it writes under, progress and failures that
// leave nothing behind.
class TestFileDownload : public QObject
{
    Q_OBJECT
    DevServerProcess m_server;
    // Valid only between init() and cleanup(), so folder(), files() and toFolder() must not be
    // called outside a running test. Deleting the QTemporaryDir also deletes what the test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString folder() const { return m_dir->path(); }
    QUrl at(const QString &path) const { return QUrl(m_server.restRoot() + path); }
    // The body travels inside JSON as a Latin-1 string, which maps each byte to one character, so
    // any byte value can be carried. The path has no leading slash, the same form that
    // requestsTo() compares with.
    bool serve(const QString &path, const QByteArray &body, int status = 200, int times = 1, int delayMs = 0)
    {
        return m_server.script(QJsonObject{{"path", path},
                                           {"status", status},
                                           {"raw", QString::fromLatin1(body)},
                                           {"times", times},
                                           {"delay_ms", delayMs}});
    }
    // The rule for existing files and the idle timeout keep the defaults of Request; tests that
    // need others change the returned object before the download starts.
    FileDownload::Request toFolder(const QUrl &url, const QString &name, Content content = Content::Any) const
    {
        FileDownload::Request r;
        r.url = url;
        r.folder = folder();
        r.name = name;
        r.content = content;
        return r;
    }
    // Hidden and system entries are listed as well, so a temporary file left under a dotted name
    // would fail the comparison. Subfolders count too, and the names come back sorted.
    QStringList files() const
    {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name);
    }
    // An unreadable or absent file also gives an empty array, so for an empty body this alone does
    // not prove that the file exists; theContentCheck() compares files() as well.
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int requestsTo(const QString &path)
    {
        int n = 0;
        for (const auto &r : m_server.requests())
            n += r.toObject().value("path").toString() == path;
        return n;
    }
    // Takes over the task and waits for its end. If the wait itself gives no result, its reason is
    // put into the error of an otherwise default Result, so that QVERIFY2(r.ok, ...) can print it.
    static FileDownload::Result wait(QCoro::Task<FileDownload::Result> &&task)
    {
        auto r = pexa::test::awaitTask(std::move(task));
        if (!r) {
            FileDownload::Result failed;
            failed.error = r.failure();
            return failed;
        }
        return r.take();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_server.start(), "the stand-in did not start (PEXA_DEVSERVER)"); }
    // QTest calls this before each data row too, not just once per function. The exact comparisons
    // with files() rely on the folder starting empty.
    void init()
    {
        QVERIFY(m_server.reset());
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://files.example.com/a.pdf" << true;
        // QUrl turns the scheme into lower case while parsing, so capitals must not change the
        // verdict.
        QTest::newRow("https in capitals") << "HTTPS://files.example.com/a.pdf" << true;
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080/a.pdf" << true;
        QTest::newRow("http on 127.x") << "http://127.3.2.1/a.pdf" << true;
        QTest::newRow("http on localhost") << "http://localhost/a.pdf" << true;
        QTest::newRow("http on ::1") << "http://[::1]:8080/a.pdf" << true;
        QTest::newRow("http elsewhere") << "http://files.example.com/a.pdf" << false;
        QTest::newRow("http on a private address") << "http://192.168.1.5/a.pdf" << false;
        // Guards against matching the host by its beginning: this name starts with "localhost" but
        // belongs to another domain.
        QTest::newRow("http on a name starting with localhost") << "http://localhost.example.com/a.pdf" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://files.example.com/a.pdf" << false;
        QTest::newRow("data") << "data:application/pdf;base64,JVBERi0xLjQ=" << false;
        QTest::newRow("https without a host") << "https:///a.pdf" << false;
        // Without a scheme QUrl reads the whole text as a relative path, so there is no host to
        // judge either.
        QTest::newRow("no scheme") << "files.example.com/a.pdf" << false;
        QTest::newRow("empty") << "" << false;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(FileDownload::addressAllowed(QUrl(address)), allowed);
        // Allowed rows stop at the rule itself. Fetching them would need outside hosts or servers
        // on fixed local ports.
        if (allowed)
            return;
        // A refused address is never asked for and writes nothing.
        const auto r = wait(FileDownload::fetch(toFolder(QUrl(address), "a.pdf")));
        QVERIFY(!r.ok);
        QCOMPARE(r.failure, Failure::Refused);
        QVERIFY(!r.error.isEmpty());
        QVERIFY(files().isEmpty());
    }

    void aFileFromTheStandIn()
    {
        QVERIFY(serve("dl/a.pdf", kPdf));
        const auto r = wait(FileDownload::fetch(toFolder(at("dl/a.pdf"), "a.pdf", Content::Pdf)));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.failure, Failure::None);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.path, QDir(folder()).filePath("a.pdf"));
        QCOMPARE(contents(r.path), kPdf);
        // With a folder set the data goes to disk and bytes stays empty; the next test checks the
        // reverse, where no folder is set and path stays empty.
        QVERIFY(r.bytes.isEmpty());
        QCOMPARE(files(), QStringList{"a.pdf"}); // no temporary file left
    }

    void onlyTheBytesWithoutAFolder()
    {
        QVERIFY(serve("dl/a.pdf", kPdf));
        FileDownload::Request request;
        request.url = at("dl/a.pdf");
        request.content = Content::Pdf;
        const auto r = wait(FileDownload::fetch(request));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.bytes, kPdf);
        QVERIFY(r.path.isEmpty());
    }

    // A plain GET: nothing of the backend client reaches a file host.
    void theRequestCarriesNoAppHeaders()
    {
        // Both values share the part "secret-token", so one search further down finds either of
        // them in a header.
        constans().setToken("student-secret-token");
        constans().setGuestToken("guest-secret-token");
        QVERIFY(serve("dl/a.pdf", kPdf));
        QVERIFY(wait(FileDownload::fetch(toFolder(at("dl/a.pdf"), "a.pdf"))).ok);
        // Cleared ahead of the header checks, because a failing check returns from the function at
        // once and the tokens would stay set for later tests.
        constans().reset();
        QJsonObject request;
        for (const auto &r : m_server.requests())
            if (r.toObject().value("path").toString() == "dl/a.pdf")
                request = r.toObject();
        QCOMPARE(request.value("method").toString(), QString("GET"));
        const QJsonObject headers = request.value("headers").toObject();
        // With no headers recorded the loop below would pass without checking anything.
        QVERIFY(!headers.isEmpty());
        for (auto it = headers.begin(); it != headers.end(); ++it) {
            // Header names are case-insensitive, so they are lowered before the comparison. The
            // search in the values, further down, catches a token sent under a name that is not in
            // the list.
            const QString name = it.key().toLower();
            for (const char *appHeader : {"authorization", "guest", "locale", "contenttype", "content-type"})
                QVERIFY2(name != QLatin1String(appHeader), qPrintable(it.key()));
            QVERIFY2(!it.value().toString().contains("secret-token"), qPrintable(it.key()));
            if (name == "accept")
                QVERIFY(!it.value().toString().contains("application/json"));
        }
    }

    void onlyA2xxReplyIsKept_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("404") << 404;
        QTest::newRow("401") << 401;
        QTest::newRow("500") << 500;
        // The scripted reply has no Location header, so there is nothing to follow and the 302
        // must be reported as a status failure like the others.
        QTest::newRow("302 without a place") << 302;
    }
    void onlyA2xxReplyIsKept()
    {
        QFETCH(int, status);
        QVERIFY(serve("dl/a.pdf", kPdf, status)); // a PDF body: only the status refuses it
        const auto r = wait(FileDownload::fetch(toFolder(at("dl/a.pdf"), "a.pdf", Content::Pdf)));
        QVERIFY(!r.ok);
        QCOMPARE(r.failure, Failure::Status);
        QCOMPARE(r.status, status);
        QVERIFY(r.error.contains(QString::number(status)));
        QVERIFY(files().isEmpty());
    }

    void theContentCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Content>("content");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a PDF") << kPdf << Content::Pdf << true;
        QTest::newRow("a long PDF") << kPdf + QByteArray(5000, 'x') << Content::Pdf << true;
        QTest::newRow("HTML") << QByteArray("<html>not found</html>") << Content::Pdf << false;
        // One blank moves the header from offset 0 to offset 1, which is enough to refuse the
        // body. The next row moves it by 5000 bytes.
        QTest::newRow("the header not at the start") << " " + kPdf << Content::Pdf << false;
        QTest::newRow("a long body that is no PDF") << QByteArray(5000, 'x') + kPdf << Content::Pdf << false;
        // The body ends after four bytes, before the dash of "%PDF-", so a match on a shortened
        // header must not count.
        QTest::newRow("only the start of a header") << QByteArray("%PDF") << Content::Pdf << false;
        QTest::newRow("empty") << QByteArray() << Content::Pdf << false;
        QTest::newRow("HTML when anything goes") << QByteArray("<html></html>") << Content::Any << true;
        // Without a content rule an empty body is a valid download and gives an empty file; the
        // same body under Content::Pdf is refused.
        QTest::newRow("empty when anything goes") << QByteArray() << Content::Any << true;
    }
    void theContentCheck()
    {
        QFETCH(QByteArray, body);
        QFETCH(Content, content);
        QFETCH(bool, kept);
        QVERIFY(serve("dl/file", body));
        const auto r = wait(FileDownload::fetch(toFolder(at("dl/file"), "file.pdf", content)));
        QCOMPARE(r.ok, kept);
        if (kept) {
            QCOMPARE(contents(r.path), body);
            QCOMPARE(files(), QStringList{"file.pdf"});
        } else {
            QCOMPARE(r.failure, Failure::WrongContent);
            QVERIFY(files().isEmpty());
        }
    }

    // Each row gives the wanted name, the fallback and the expected result. Only the last path
    // segment survives, with "/" and "\" both taken as separators: "a/b/c.pdf" becomes "c.pdf".
    // When nothing usable is left, the fallback goes through the same cleaning.
    void names_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "report.pdf"
                               << "download"
                               << "report.pdf";
        QTest::newRow("Arabic") << "تقرير الفصل.pdf"
                                << "download"
                                << "تقرير الفصل.pdf";
        QTest::newRow("dot segments") << "../../etc/passwd"
                                      << "download"
                                      << "passwd";
        QTest::newRow("backslashes") << "..\\..\\win.ini"
                                     << "download"
                                     << "win.ini";
        QTest::newRow("folders") << "a/b/c.pdf"
                                 << "download"
                                 << "c.pdf";
        // The colon becomes "_" instead of splitting the name, so no drive prefix is left:
        // "C:evil.pdf" gives "C_evil.pdf".
        QTest::newRow("a drive") << "C:evil.pdf"
                                 << "download"
                                 << "C_evil.pdf";
        // Control characters are removed, not replaced: NUL, newline, tab, 0x7f and 0x85 vanish
        // and a, b, c, d close up to "abcd". The string is joined from QChar parts because a NUL
        // inside a plain literal would end it early.
        QTest::newRow("control characters") << QString("a") + QChar(0) + "b\nc\td" + QChar(0x7f) + QChar(0x85) + ".pdf"
                                            << "download"
                                            << "abcd.pdf";
        QTest::newRow("a hidden name") << ".bashrc"
                                       << "download"
                                       << "bashrc";
        QTest::newRow("blanks and trailing dots") << "  spaced.pdf.. "
                                                  << "download"
                                                  << "spaced.pdf";
        QTest::newRow("two dots") << ".."
                                  << "download"
                                  << "download";
        QTest::newRow("one dot") << "."
                                 << "download"
                                 << "download";
        QTest::newRow("a folder only") << "notes/"
                                       << "note.pdf"
                                       << "note.pdf";
        QTest::newRow("empty") << ""
                               << "note.pdf"
                               << "note.pdf";
        QTest::newRow("the fallback is cleaned too") << "../"
                                                     << "../x.pdf"
                                                     << "x.pdf";
        // "/" has no last segment and ".." cleans to nothing, so the result is the built-in
        // "download", not a value from the row.
        QTest::newRow("both nothing") << "/"
                                      << ".."
                                      << "download";
    }
    void names()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, fallback);
        QFETCH(QString, name);
        QCOMPARE(FileDownload::sanitisedName(wanted, fallback), name);
    }

    // The target is a subfolder, so a name that climbed one level would show up next to "inner" in
    // files(). The comparison of r.path covers a climb of any height.
    void aHostileNameWritesInsideTheFolder()
    {
        QVERIFY(serve("dl/a.pdf", kPdf));
        QDir(folder()).mkdir("inner");
        auto request = toFolder(at("dl/a.pdf"), "../../a.pdf");
        request.folder = QDir(folder()).filePath("inner");
        const auto r = wait(FileDownload::fetch(request));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.path, QDir(request.folder).filePath("a.pdf"));
        QCOMPARE(files(), QStringList{"inner"});
    }

    void existingFiles_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Existing>("rule");
        QTest::addColumn<QString>("written");
        QTest::newRow("a free name") << QStringList{"b.pdf"} << "a.pdf" << Existing::KeepBoth << "a.pdf";
        QTest::newRow("taken") << QStringList{"a.pdf"} << "a.pdf" << Existing::KeepBoth << "a (2).pdf";
        QTest::newRow("taken twice") << QStringList{"a.pdf", "a (2).pdf"} << "a.pdf" << Existing::KeepBoth
                                     << "a (3).pdf";
        // The number goes before the last dot only, so the dot in "v1.2" does not split the name.
        // Counting starts at 2 and goes up until a name is free, as "a (3).pdf" shows in the row
        // above.
        QTest::newRow("the number before the last suffix")
            << QStringList{"v1.2 notes.pdf"} << "v1.2 notes.pdf" << Existing::KeepBoth << "v1.2 notes (2).pdf";
        QTest::newRow("no suffix") << QStringList{"notes"} << "notes" << Existing::KeepBoth << "notes (2)";
        QTest::newRow("replaced when asked") << QStringList{"a.pdf"} << "a.pdf" << Existing::Replace << "a.pdf";
    }
    void existingFiles()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(Existing, rule);
        QFETCH(QString, written);
        // Each file gets a known text and is closed when f leaves scope, so the text is on disk
        // before the download starts.
        for (const QString &e : existing) {
            QFile f(QDir(folder()).filePath(e));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier");
        }
        QVERIFY(serve("dl/a.pdf", kPdf));
        auto request = toFolder(at("dl/a.pdf"), name);
        request.existing = rule;
        const auto r = wait(FileDownload::fetch(request));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(QFileInfo(r.path).fileName(), written);
        QCOMPARE(contents(r.path), kPdf);
        // Files that were not the target must still hold the earlier text. In the Replace row the
        // target is itself an existing file, so it is skipped here; its new contents were compared
        // above.
        for (const QString &e : existing)
            if (e != written)
                QCOMPARE(contents(QDir(folder()).filePath(e)), QByteArray("earlier"));
        QStringList all = existing;
        if (!all.contains(written))
            all << written;
        all.sort();
        QCOMPARE(files(), all);
    }

    // A second download of a name that a first one is still writing picks the next name.
    void twoDownloadsOfOneName()
    {
        const QByteArray rest(2000, 'y');
        // The length announces kPdf plus 2000 more bytes, but only kPdf is sent until release(),
        // so the first download stays open while the second one runs.
        RawServer slow("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kPdf.size() + rest.size())
                           + "\r\nConnection: close\r\n\r\n" + kPdf,
                       rest, true);
        FileDownload first;
        auto firstTask = first.start(toFolder(slow.url("a.pdf"), "a.pdf"));
        // Without this wait the second download could start before the first has taken "a.pdf",
        // and the expected names would depend on timing.
        QTRY_VERIFY(first.received() > 0); // its file is open
        QVERIFY(serve("dl/a.pdf", kPdf));
        const auto second = wait(FileDownload::fetch(toFolder(at("dl/a.pdf"), "a.pdf")));
        QVERIFY2(second.ok, qPrintable(second.error));
        QCOMPARE(QFileInfo(second.path).fileName(), QString("a (2).pdf"));
        slow.release();
        // The first task may be awaited only after release(); before that its body is incomplete
        // and the wait could not end well.
        const auto r = wait(std::move(firstTask));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(QFileInfo(r.path).fileName(), QString("a.pdf"));
        QCOMPARE(contents(r.path), kPdf + rest);
        QCOMPARE(files(), (QStringList{"a (2).pdf", "a.pdf"}));
    }

    void progressAndState()
    {
        const QByteArray body = kPdf + QByteArray(300 * 1024, 'x');
        QVERIFY(serve("dl/big.pdf", body));
        FileDownload download;
        QSignalSpy progress(&download, &FileDownload::progressChanged);
        QSignalSpy running(&download, &FileDownload::runningChanged);
        const auto r = wait(download.start(toFolder(at("dl/big.pdf"), "big.pdf", Content::Pdf)));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(contents(r.path), body);
        QVERIFY(!progress.isEmpty());
        // The two signal arguments are the bytes received and the expected total; on the last
        // signal both must equal the body size.
        QCOMPARE(progress.last().at(0).toLongLong(), body.size());
        QCOMPARE(progress.last().at(1).toLongLong(), body.size());
        // Read by name through the meta-object, which also proves that the values are exposed as
        // properties and not just as C++ getters.
        QCOMPARE(download.property("received").toLongLong(), body.size());
        QCOMPARE(download.property("total").toLongLong(), body.size());
        QCOMPARE(running.size(), 2); // on, then off
        QVERIFY(!download.running());
        QVERIFY(download.error().isEmpty());

        // A failure is told through the object too, and a new start clears it.
        QSignalSpy error(&download, &FileDownload::errorChanged);
        QVERIFY(serve("dl/missing.pdf", "{}", 404));
        QVERIFY(!wait(download.start(toFolder(at("dl/missing.pdf"), "missing.pdf"))).ok);
        // The spy was created after the successful run, so the single signal belongs to the
        // failure: starting with an already empty error must not emit one.
        QCOMPARE(error.size(), 1);
        QVERIFY(download.property("error").toString().contains("404"));
        QVERIFY(serve("dl/a.pdf", kPdf));
        QVERIFY(wait(download.start(toFolder(at("dl/a.pdf"), "a.pdf"))).ok);
        QVERIFY(download.error().isEmpty());
    }

    void stoppedDownloadsLeaveNothing()
    {
        QVERIFY(serve("dl/slow.pdf", kPdf, 200, 1, 5000));
        auto download = std::make_unique<FileDownload>();
        auto task = download->start(toFolder(at("dl/slow.pdf"), "slow.pdf"));
        // Waits until the request has arrived, so that abort() meets a download in progress. The
        // 5000 ms delay keeps the reply from coming first.
        QTRY_COMPARE(requestsTo("dl/slow.pdf"), 1);
        QVERIFY(download->running());
        download->abort();
        auto r = wait(std::move(task));
        QCOMPARE(r.failure, Failure::Aborted);
        QVERIFY(!download->running());
        QVERIFY(files().isEmpty());

        // The object going away ends its download the same way.
        QVERIFY(serve("dl/slow.pdf", kPdf, 200, 1, 5000));
        auto orphan = download->start(toFolder(at("dl/slow.pdf"), "slow.pdf"));
        // The log still holds the request of the aborted download, so the second one brings the
        // count to 2.
        QTRY_COMPARE(requestsTo("dl/slow.pdf"), 2);
        // The task outlives the object that started it. It must still finish, with Aborted, or the
        // wait below would not get its result.
        download.reset();
        r = wait(std::move(orphan));
        QCOMPARE(r.failure, Failure::Aborted);
        QVERIFY(files().isEmpty());
    }

    void aSilentServerTimesOut()
    {
        QVERIFY(serve("dl/slow.pdf", kPdf, 200, 1, 5000));
        auto request = toFolder(at("dl/slow.pdf"), "slow.pdf");
        // 200 ms of silence is far below the 5000 ms delay of the reply, so the timeout has to
        // strike first, and it must be reported as TimedOut, not Aborted.
        request.idleTimeout = std::chrono::milliseconds(200);
        const auto r = wait(FileDownload::fetch(request));
        QCOMPARE(r.failure, Failure::TimedOut);
        QVERIFY(!r.error.isEmpty());
        QVERIFY(files().isEmpty());
    }

    void redirects_data()
    {
        QTest::addColumn<bool>("toTheStandIn");
        QTest::newRow("to the stand-in on loopback") << true;
        QTest::newRow("to plain http elsewhere") << false;
    }
    void redirects()
    {
        QFETCH(bool, toTheStandIn);
        QVERIFY(serve("dl/a.pdf", kPdf));
        // The address rule must hold for the redirect target too, not just for the first address.
        // Names under ".invalid" are reserved and do not resolve, so a client that followed the
        // redirect would fail with another reason than the expected Refused.
        const QByteArray place =
            toTheStandIn ? at("dl/a.pdf").toEncoded() : QByteArray("http://files.example.invalid/a.pdf");
        RawServer server("HTTP/1.1 302 Found\r\nLocation: " + place
                         + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        const auto r = wait(FileDownload::fetch(toFolder(server.url("a.pdf"), "a.pdf", Content::Pdf)));
        QCOMPARE(r.ok, toTheStandIn);
        if (toTheStandIn) {
            QCOMPARE(files(), QStringList{"a.pdf"});
        } else {
            QCOMPARE(r.failure, Failure::Refused);
            QVERIFY(files().isEmpty());
        }
    }

    void aBodyCutShortIsNotKept()
    {
        // 100000 bytes are announced, but the connection closes after kPdf and 4000 more. The body
        // starts like a PDF, so the content check passes and only the missing bytes can cause the
        // failure.
        RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" + kPdf
                         + QByteArray(4000, 'x'));
        const auto r = wait(FileDownload::fetch(toFolder(server.url("a.pdf"), "a.pdf", Content::Pdf)));
        QVERIFY(!r.ok);
        QCOMPARE(r.failure, Failure::Network);
        QVERIFY(files().isEmpty());
    }

    void aFolderThatCannotBeMade()
    {
        // A plain file stands where a parent folder is needed, so "taken/inner" cannot be created.
        // This holds for root as well, which a folder without write permission would not ensure.
        QFile blocker(QDir(folder()).filePath("taken"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(serve("dl/a.pdf", kPdf));
        auto request = toFolder(at("dl/a.pdf"), "a.pdf");
        request.folder = QDir(folder()).filePath("taken/inner");
        const auto r = wait(FileDownload::fetch(request));
        QCOMPARE(r.failure, Failure::Write);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(files(), QStringList{"taken"});
    }

#ifdef Q_OS_LINUX
    // The disk fills up half-way: neither the file nor its temporary copy stays.
    void aFailedWriteLeavesNoPartialFile()
    {
        const QByteArray body = kPdf + QByteArray(512 * 1024, 'x');
        QVERIFY(serve("dl/big.pdf", body));
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        // The limit and the signal handling belong to the whole process, so the guard puts them
        // back even when a check below returns early; otherwise later writes in this run would
        // fail too.
        const auto restore = qScopeGuard([before] {
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, SIG_DFL);
        });
        std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        rlimit small = before;
        small.rlim_cur = 64 * 1024;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const auto r = wait(FileDownload::fetch(toFolder(at("dl/big.pdf"), "big.pdf", Content::Pdf)));
        QVERIFY(!r.ok);
        QCOMPARE(r.failure, Failure::Write);
        QVERIFY(!r.error.isEmpty());
        QVERIFY2(files().isEmpty(), qPrintable(files().join(", ")));
    }
#endif
};

QTEST_GUILESS_MAIN(TestFileDownload)
#include "tst_filedownload.moc"
