/*
 * Checks the teacher's element cards, upload cards, live progress list and note downloads on a
 * host page in the language of the run. showHost() loads the page, hands it the inputs and waits
 * for a drawn frame, after which tests look up parts inside one card by object name. The live list
 * is fed through a fake realtime database registered for each test, and downloads go to a
 * temporary folder made for each test. Results are read from item properties, Overlay, the
 * recorded messages and the files on disk.
 */
#include "Await.h"
#include "FakeRealtimeDatabase.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/elements/ElementCardRules.h"
#include "teacher/course/elements/TeacherNoteDownload.h"
#include "teacher/course/sheets/ContentSheets.h"

#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {
// JSON written with single quotes, which read better in C++ strings.
QJsonDocument json(QByteArray text) { return QJsonDocument::fromJson(text.replace('\'', '"')); }
// Every single quote in the text becomes a double one, so a value cannot contain an apostrophe.
// Text that does not parse gives an empty map.
QVariantMap map(const QByteArray &text) { return json(text).object().toVariantMap(); }

// Progress is a QJsonValue because the live list has to cope with numbers as well as strings.
QJsonObject entry(const QString &id, const QJsonValue &progress)
{
    return QJsonObject{{"id", id}, {"progress", progress}};
}

QVariantMap upload(const QString &title, int kind, double progress)
{
    return {{"title", title}, {"kind", kind}, {"progress", progress}};
}
} // namespace

// The teacher's element cards, upload progress cards and live progress list
// on a test page in both languages, the note download behind the card's
// icon, and the downloads' failures.
class TestElementCardsPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    // Replaced in init() for each test and handed to the locator; this class does not delete it.
    FakeRealtimeDatabase *m_fake = nullptr;
    std::unique_ptr<QTemporaryDir> m_downloads;

    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    // The same object names recur in card after card, so the search has to start from the card and
    // not from the page.
    static QQuickItem *in(QQuickItem *card, const char *name) { return PageHarness::item(card, name); }
    // A part that was not created counts as hidden, so tests need not know whether a card omits it
    // or makes it invisible.
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }

    void showHost(const QVariantList &elements, const QVariantList &uploads = {}, bool live = false)
    {
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_ELEMENT_CARDS_HOST)), QSize(1280, 768)));
        m_page.root()->setProperty("showLive", live);
        m_page.root()->setProperty("elements", elements);
        m_page.root()->setProperty("uploads", uploads);
        // The column places the cards at its next polish, before the next frame.
        QSignalSpy frame(m_page.view(), &QQuickWindow::frameSwapped);
        // Asks for a frame even if the new inputs needed no repaint, so the wait below has a
        // signal to end on.
        m_page.view()->update();
        QVERIFY(frame.wait());
    }
    QString noteUrl(const QString &file) const { return f.server.restRoot() + "files/" + file; }
    // Both languages get the same name, so the expected file name does not depend on the language
    // of the run.
    QVariantMap note(const QString &name, const QString &file, int id = 12)
    {
        return ElementCardRules::cardInputs(
            2, QVariantMap{{"id", id}, {"name", QVariantMap{{"en", name}, {"ar", name}}}, {"url", noteUrl(file)}}, 17);
    }
    // The element cards of a lecture, as the lecture page passes them.
    QVariantList lectureElements()
    {
        // The parameter hides the function json() inside this lambda; map() still calls the
        // function.
        const auto card = [](int kind, const QByteArray &json) {
            return ElementCardRules::cardInputs(kind, map(json), 17);
        };
        // The order is part of the tests: the position in this list becomes the number in the
        // object names element0 to element6, and the data rows refer to it.
        return {card(1, "{'id':1,'name':{'en':'Limits and continuity','ar':'النهايات والاتصال'},"
                        "'url':'https://videos.example.invalid/1','is_compressed':1,'watched_times':1500,"
                        "'duration':'12:30','active':true}"),
                card(1, "{'id':2,'name':{'en':'Derivatives','ar':'المشتقات'},'url':'https://videos.example.invalid/2',"
                        "'is_compressed':0,'watched_times':3,'duration':'08:10'}"),
                card(1, "{'id':3,'name':{'en':'Live review','ar':'مراجعة مباشرة'},'is_live':1,'is_compressed':0}"),
                card(2, "{'id':4,'name':{'en':'Hidden summary','ar':'ملخص مخفي'},"
                        "'url':'https://n.example.invalid/4.pdf','active':false,'watched_times':1250000}"),
                note("Chapter 1 notes", "note.pdf"),
                card(3, "{'id':6,'name':{'en':'Worksheet','ar':'ورقة عمل'},'url':'https://f.example.invalid/6.docx'}"),
                card(4, "{'id':7,'name':{'en':'Quiz 1','ar':'اختبار ١'},'active':false,'mark':0}")};
    }
    // The live list's titles from top to bottom.
    QStringList liveTitles()
    {
        // Child items come in no promised visual order, so the rows are picked by their name
        // prefix, which leaves out other children of the content item, and sorted by y.
        auto *list = qobject_cast<QQuickItem *>(item("liveList"));
        QList<QQuickItem *> rows;
        for (QQuickItem *c : list->property("contentItem").value<QQuickItem *>()->childItems())
            if (c->objectName().startsWith("progressRow"))
                rows << c;
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        QStringList out;
        for (QQuickItem *r : rows)
            out << r->property("title").toString();
        return out;
    }
    // Null while no row has the title, so a QTRY check can wait for a row to appear.
    QQuickItem *liveRow(const QString &title)
    {
        auto *list = item("liveList");
        for (QQuickItem *c : list->property("contentItem").value<QQuickItem *>()->childItems())
            if (c->objectName().startsWith("progressRow") && c->property("title").toString() == title)
                return c;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-');
    }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        m_fake = new FakeRealtimeDatabase;
        // The fake is registered before a test shows the page, so the live list finds it when it
        // looks for the database.
        locator().registerSingleton<RealtimeDatabase>(m_fake);
        m_downloads = std::make_unique<QTemporaryDir>();
        TeacherNoteDownload::setFolder(m_downloads->path());
    }
    void cleanup()
    {
        m_page.reset();
        f.cleanup();
        // The folder is a static setting and would outlast the test, so it is cleared here.
        TeacherNoteDownload::setFolder({});
    }

    // The rows name the parts that must show on each card. Card 1 has a view count of 3, yet shows
    // its status and loading sign in place of the views, duration and settings.
    void elementCards_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("ready video") << 0
                                     << QStringList{"elementKindIcon", "elementViews", "elementDuration",
                                                    "elementSettings"};
        QTest::newRow("compressing") << 1 << QStringList{"elementKindIcon", "elementStatus", "elementLoading"};
        QTest::newRow("live processing") << 2
                                         << QStringList{"elementKindIcon", "elementLive", "elementStatus",
                                                        "elementLoading"};
        QTest::newRow("hidden note") << 3
                                     << QStringList{"elementKindIcon", "elementViews", "elementHidden",
                                                    "elementDownload", "elementSettings"};
        QTest::newRow("note") << 4 << QStringList{"elementKindIcon", "elementDownload", "elementSettings"};
        QTest::newRow("other file") << 5 << QStringList{"elementKindIcon", "elementSettings"};
        QTest::newRow("hidden quiz") << 6 << QStringList{"elementKindIcon", "elementHidden", "elementSettings"};
    }
    void elementCards()
    {
        QFETCH(int, card);
        QFETCH(QStringList, visible);
        showHost(lectureElements());
        QQuickItem *c = item(QStringLiteral("element%1").arg(card));
        QVERIFY(c);
        // Visibility is compared in both directions, so a part that shows where it should not
        // fails as well as one that is missing.
        for (const char *part : {"elementKindIcon", "elementLive", "elementViews", "elementHidden", "elementDuration",
                                 "elementDownload", "elementSettings", "elementStatus", "elementLoading"})
            QVERIFY2(shown(in(c, part)) == visible.contains(part), part);
        QVERIFY(shown(in(c, "elementName")));
        // Cards 1 and 2 have a status: the live recording is "Processing" and the plain video is
        // "Compressing".
        if (shown(in(c, "elementStatus")))
            QCOMPARE(in(c, "elementStatus")->property("text").toString(),
                     translate(card == 2 ? "Processing" : "Compressing"));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
    }

    void figuresAndReadingOrder()
    {
        showHost(lectureElements());
        QQuickItem *video = item("element0");
        QCOMPARE(in(video, "elementViewsText")->property("text").toString(), "1.5K");
        // The count of 1250000 is 1.25 million and rounds up to one decimal; the 1500 above gives
        // exactly 1.5K.
        QCOMPARE(in(item("element3"), "elementViewsText")->property("text").toString(), "1.3M");
        QCOMPARE(in(video, "elementDurationText")->property("text").toString(), "12:30");
        QQuickItem *name = in(video, "elementName");
        // The check returns a description of what is wrong, so an empty string means that the name
        // starts at the proper side, right for Arabic and left for English.
        QCOMPARE(readingSideFault(name, video, m_lang != "en"), QString());
        // The kind icon leads, the settings close the row, in reading order.
        const qreal icon = in(video, "elementKindIcon")->mapToScene({0, 0}).x();
        const qreal settings = in(video, "elementSettings")->mapToScene({0, 0}).x();
        QCOMPARE(icon < settings, m_lang == "en");
        // Names in the face of their own script.
        QCOMPARE(name->property("font").value<QFont>().family(),
                 AppShell::instance().fontFor(name->property("text").toString()));
        m_page.shot("element-cards");
    }

    void settingsAskForTheSheet()
    {
        showHost(lectureElements());
        // The fourth card is the hidden note with id 4, so the false for "active" and the id can
        // be told from defaults.
        m_page.click(in(item("element3"), "elementSettings"));
        const QVariantMap args = m_page.root()->property("settingsAsked").toMap();
        QCOMPARE(args.value("active"), QVariant(false));
        QCOMPARE(args.value("id").toInt(), 4);
        QCOMPARE(args.value("itemType").toString(), "Note");
        QCOMPARE(args.value("classid").toInt(), 17);
        QCOMPARE(args.value("typeFile").toInt(), 2);
        // The sheet is opened with them.
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        const QVariantMap sheet = Overlay::instance().dialogs().first().toMap().value("properties").toMap();
        QCOMPARE(sheet.value("childSource").toString(), ContentSheetPages::kSettingSheet);
        // The sheet has to receive the very arguments the page reported, nested under
        // childProperties.
        QCOMPARE(sheet.value("childProperties").toMap().value("arguments").toMap(), args);
        // The click left the sheet open, so it is closed here and does not stay for the next test.
        Overlay::instance().reset();
    }

    // The card number counts into the uploads listed in progressCards(). A progress of 150 shows
    // as waiting, 1.7 is held at a full bar, and 0 is an empty bar and not a waiting card.
    void progressCards_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<double>("fill");
        QTest::newRow("waiting") << 0 << true << 0.0;
        QTest::newRow("45 %") << 1 << false << 0.45;
        QTest::newRow("done") << 2 << false << 1.0;
        QTest::newRow("above 1") << 3 << false << 1.0;
        QTest::newRow("empty") << 4 << false << 0.0;
    }
    void progressCards()
    {
        QFETCH(int, card);
        QFETCH(bool, waiting);
        QFETCH(double, fill);
        showHost({}, {upload("lesson-3.mp4", 1, 150), upload("Chapter 2.pdf", 2, 0.45), upload("محاضرة ١.mp4", 1, 1.0),
                      upload("odd.docx", 4, 1.7), upload("new.mp4", 1, 0)});
        QQuickItem *c = item(QStringLiteral("upload%1").arg(card));
        QCOMPARE(shown(in(c, "progressWaiting")), waiting);
        QCOMPARE(shown(in(c, "progressBox")), !waiting);
        if (waiting) {
            // The expected word is the same in both languages; it does not go through translate().
            QCOMPARE(in(c, "progressWaiting")->property("text").toString(), "Waiting");
        } else {
            QQuickItem *bar = in(c, "progressBar");
            QQuickItem *filled = in(c, "progressFill");
            QCOMPARE(bar->width(), 1280.0 / 4);
            QCOMPARE(bar->height(), 4.0);
            // The bar is a quarter of the 1280 pixel window, 320 wide, so 0.45 fills 144. In
            // Arabic the fill starts at 320 - 144 = 176.
            QCOMPARE(filled->width(), bar->width() * fill);
            // From the reading side.
            QCOMPARE(filled->x(), m_lang == "en" ? 0.0 : bar->width() - filled->width());
            QCOMPARE(in(c, "progressWarning")->property("text").toString(), translate("Please do not exit app"));
        }
        if (card == 0)
            m_page.shot("progress-cards");
    }

    void theLiveListFollowsTheNode()
    {
        // One progress is a number, one a numeric string and one not a number at all. The last
        // gets no row, and the others follow their keys, so a.mp4 under e1 comes before b.mp4
        // under e2.
        m_fake->set(
            "video/17",
            QJsonObject{{"e2", entry("b.mp4", 12)}, {"e1", entry("a.mp4", "45.5")}, {"e3", entry("broken", "abc")}});
        // A node of another lecture, which must not appear in the list of lecture 17.
        m_fake->set("video/23", QJsonObject{{"e9", entry("another lecture", "1")}});
        // The database's readiness is held back so that the state before the first data can be
        // seen: no rows and no height.
        m_fake->holdReady(true);
        showHost({}, {}, true);
        QQuickItem *list = item("liveList");
        QCOMPARE(list->height(), 0.0);
        QCOMPARE(liveTitles(), QStringList());
        m_fake->releaseReady();
        QTRY_COMPARE(liveTitles(), QStringList({"a.mp4", "b.mp4"}));
        QTRY_VERIFY(list->height() > 0);
        // Progress in the node runs to 100, so "45.5" fills 0.455 of the bar.
        QCOMPARE(in(liveRow("a.mp4"), "progressFill")->width(), in(liveRow("a.mp4"), "progressBar")->width() * 0.455);

        // Slow enough to be seen on the way in and out on a busy machine.
        list->setProperty("duration", 2000);
        // Added: it grows in at its place.
        m_fake->set("video/17/e15", entry("between.mp4", "0.00"));
        QTRY_VERIFY(liveRow("between.mp4"));
        QQuickItem *added = liveRow("between.mp4");
        // With the duration set to 2000 the row is caught while it is still growing.
        QVERIFY(added->property("shown").toDouble() < 1);
        // The usual five seconds of QTRY could run short on a loaded machine, so this wait gets
        // ten.
        QTRY_COMPARE_WITH_TIMEOUT(added->property("shown").toDouble(), 1.0, 10000);
        // Keys sort as text, which puts e15 between e1 and e2, so the new row lands in the middle
        // and not at the end.
        QCOMPARE(liveTitles(), QStringList({"a.mp4", "between.mp4", "b.mp4"}));
        // Writes the progress field alone; the existing row has to pick it up and fill its whole
        // bar.
        m_fake->set("video/17/e15/progress", "100.00");
        QTRY_COMPARE(in(liveRow("between.mp4"), "progressFill")->width(),
                     in(liveRow("between.mp4"), "progressBar")->width());
        m_page.shot("live-progress");

        // Removed: it shrinks away, then the rows are the others.
        QPointer<QQuickItem> leaving = liveRow("a.mp4");
        // Writing null removes the entry. The QPointer turns null if the row is deleted, so the
        // check below cannot touch a dead item.
        m_fake->set("video/17/e1", QJsonValue::Null);
        QTRY_VERIFY(leaving && leaving->property("shown").toDouble() < 1);
        QTRY_COMPARE_WITH_TIMEOUT(liveTitles(), QStringList({"between.mp4", "b.mp4"}), 10000);
        QCOMPARE(namelessControls(m_page.view()), QStringList());
    }

    void theDownloadIconSavesTheNote()
    {
        showHost({note("Chapter 1: limits/continuity", "note.pdf")});
        QSignalSpy loading(&Overlay::instance(), &Overlay::loadingChanged);
        m_page.click(in(item("element0"), "elementDownload"));
        QTRY_COMPARE(f.messages->size(), 1);
        // The colon and the slash are dropped from the title, as the slash would otherwise split
        // the name into a folder and a file.
        const QString saved = QDir(m_downloads->path()).filePath("Chapter 1 limitscontinuity.pdf");
        // U+2066 and U+2069 isolate the path as left-to-right text, so it stays readable inside an
        // Arabic message.
        QCOMPARE(f.messages->at(0).at(0).toString(),
                 translate("The note was saved as") + " \u2066" + QDir::toNativeSeparators(saved) + "\u2069");
        QCOMPARE(f.messages->at(0).at(1).toBool(), false); // green
        QVERIFY(QFile::exists(saved));
        QVERIFY(loading.size() >= 2); // shown, then closed
        QVERIFY(!Overlay::instance().loading());
        m_page.shot("note-download");
    }

    // Besides the good PDF, the rows cover a missing file, a reply that is a web page, an address
    // that is not on the web and no address at all.
    void noteDownloads_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a PDF") << "note.pdf" << true;
        QTest::newRow("404") << "missing.pdf" << false;
        QTest::newRow("an HTML page") << "page.html" << false;
        QTest::newRow("a file address") << "file:///etc/hostname" << false;
        QTest::newRow("no address") << "" << false;
    }
    void noteDownloads()
    {
        QFETCH(QString, url);
        QFETCH(bool, saved);
        const QString address = url.isEmpty() || url.contains(':') ? url : noteUrl(url);
        const auto r = PEXA_AWAIT(TeacherNoteDownload::download(12, "Week 1", address));
        QCOMPARE(r.saved, saved);
        QVERIFY(!Overlay::instance().loading());
        const QStringList files = QDir(m_downloads->path()).entryList(QDir::Files);
        // On failure the folder must be empty, so no part of a reply may be left behind under the
        // note's name.
        QCOMPARE(files, saved ? QStringList{"Week 1.pdf"} : QStringList());
        if (url.isEmpty()) {
            QCOMPARE(f.messages->size(), 0); // nothing to fetch, nothing to tell
            return;
        }
        QCOMPARE(f.messages->size(), 1);
        // The second value of a message marks it as an error, so it is the opposite of saved.
        QCOMPARE(f.messages->at(0).at(1).toBool(), !saved);
        if (!saved)
            QCOMPARE(f.messages->at(0).at(0).toString(), translate("The note could not be downloaded"));
    }

    void aSecondDownloadKeepsTheFirst()
    {
        // An empty title makes the file name fall back to the id, note-12. The second download
        // finds that name taken and adds " (2)".
        for (int i = 0; i < 2; ++i)
            QVERIFY(PEXA_AWAIT(TeacherNoteDownload::download(12, "", noteUrl("note.pdf"))).saved);
        QStringList files = QDir(m_downloads->path()).entryList(QDir::Files);
        // Sorting makes the comparison independent of the folder's order; a space comes before a
        // full stop, so the numbered copy stands first.
        files.sort();
        QCOMPARE(files, QStringList({"note-12 (2).pdf", "note-12.pdf"}));
    }
};

QTEST_MAIN(TestElementCardsPages)
#include "tst_elementcardspages.moc"
