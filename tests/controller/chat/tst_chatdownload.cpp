#include "Await.h"
#include "StandInFixture.h"

#include "chat/ChatDownload.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// A chat document against the stand-in: saved under a safe name in the chat
// folder, never over another file, opened only when it is a kind the system's
// program shows, told in the red bar when it cannot be had.
class TestChatDownload : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Held by pointer so that each test gets its own directory; destroying a QTemporaryDir deletes
    // it with its contents.
    std::unique_ptr<QTemporaryDir> folder;
    QList<QUrl> opened;

    QString at(const QString &path) const { return f.server.restRoot() + path; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        folder = std::make_unique<QTemporaryDir>();
        ChatDownload::setFolder(folder->filePath("PEXA"));
        opened.clear();
        // Returning true reports a successful launch, which is what lets a test see r.opened set.
        // The lambda captures this, so cleanup() has to replace it.
        UrlLauncher::instance().setOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void cleanup()
    {
        // Opener and folder are reset before the directory goes, so neither setting outlives what
        // it refers to.
        UrlLauncher::instance().setOpener({});
        ChatDownload::setFolder({});
        folder.reset();
        f.cleanup();
    }

    void pdfIsSavedAndOpened()
    {
        const auto r = PEXA_AWAIT(ChatDownload::open(at("chat_files/demo/report.pdf")));
        QVERIFY(r.saved);
        QVERIFY(r.opened);
        QCOMPARE(r.path, QDir(folder->filePath("PEXA")).filePath("report.pdf"));
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(r.path)});
        QFile file(r.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The PDF signature shows that the document's own bytes were stored and not, say, an error
        // page.
        QVERIFY(file.readAll().startsWith("%PDF-"));
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(f.shown(), QStringList());
        // No token or backend header goes to a file host.
        const QJsonObject get = f.requestsTo("chat_files/demo/report.pdf").last().toObject();
        QCOMPARE(StandInFixture::header(get, "Authorization"), QString());
    }

    void aSecondCopyKeepsTheFirst()
    {
        const auto first = PEXA_AWAIT(ChatDownload::open(at("chat_files/demo/report.pdf")));
        const auto second = PEXA_AWAIT(ChatDownload::open(at("chat_files/demo/report.pdf")));
        QCOMPARE(QFileInfo(first.path).fileName(), QString("report.pdf"));
        // The number goes before the suffix and starts at 2, so the copy keeps its kind and is
        // still opened, as the count below confirms.
        QCOMPARE(QFileInfo(second.path).fileName(), QString("report (2).pdf"));
        QCOMPARE(opened.size(), 2);
    }

    void missingFileIsToldInTheRedBar()
    {
        const auto r = PEXA_AWAIT(ChatDownload::open(at("chat_files/404/gone.pdf")));
        QVERIFY(!r.saved);
        QVERIFY(opened.isEmpty());
        // A failed download leaves no empty or partial file behind.
        QCOMPARE(QDir(folder->filePath("PEXA")).entryList(QDir::Files), QStringList());
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(f.shown(), QStringList{translate(ChatDownload::kFailure)});
    }

    // Kept inside the folder under a safe name; a kind the system's program would run is not opened.
    void unsafeNamesAndKindsStaySaved_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // %5C is an encoded backslash, so the decoded name is "..\..\evil.sh"; only the part after
        // the last separator may remain.
        QTest::newRow("..\\..\\evil.sh") << "chat_files/demo/..%5C..%5Cevil.sh"
                                         << "evil.sh";
        QTest::newRow("report.exe") << "chat_files/demo/report.exe"
                                    << "report.exe";
    }
    void unsafeNamesAndKindsStaySaved()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        const auto r = PEXA_AWAIT(ChatDownload::open(at(path)));
        QVERIFY(r.saved);
        QVERIFY(!r.opened);
        QVERIFY(opened.isEmpty());
        QCOMPARE(QDir(folder->filePath("PEXA")).entryList(QDir::Files), QStringList{name});
        // One level up is where a single ".." step would have put the file.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
        const QStringList shown = f.shown();
        QCOMPARE(shown.size(), 1);
        // Since the file is not opened, the message has to tell the user where it is, in the
        // system's own path style.
        QVERIFY2(shown.first().contains(QDir::toNativeSeparators(r.path)), qPrintable(shown.first()));
    }

    void addressesThatAreNotFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("ftp") << "ftp://127.0.0.1/notes.pdf";
        QTest::newRow("plain http elsewhere") << "http://files.example/notes.pdf";
        QTest::newRow("empty") << "";
    }
    void addressesThatAreNotFetched()
    {
        QFETCH(QString, address);
        const qsizetype before = f.server.requests().size();
        const auto r = PEXA_AWAIT(ChatDownload::open(address));
        QVERIFY(!r.saved);
        QVERIFY(opened.isEmpty());
        QCOMPARE(f.server.requests().size(), before);
        QVERIFY(!Overlay::instance().loading());
        // init() names this folder without creating it, so a refused address must leave nothing on
        // disk, not even an empty folder.
        QVERIFY(!QDir(folder->filePath("PEXA")).exists());
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestChatDownload)
#include "tst_chatdownload.moc"
