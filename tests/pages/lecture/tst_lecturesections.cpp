#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "student/course/CourseController.h"

#include <QQuickItem>
#include <QtTest>

// The two lecture sections and the loading placeholders on test host pages,
// over the stand-in's demo lectures (901 bought, 902 not bought, 903 notes only).
class TestLectureSections : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    // Replaced in init() for every test, so a pointer kept from an earlier test must not be used.
    CourseController *course = nullptr;

    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    // Null counts as not shown, so !shown(...) passes for a hidden item and for one that was never
    // created. Where a test means that the item must not exist, it uses !item(...) instead.
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    void showLecture(int id)
    {
        // The id has to be set before the page is shown, since the page is given no id of its own.
        // Lecture and comments have separate loading flags, so both are waited for, and the id
        // comparison then proves that the requested lecture is the one loaded.
        constans().setCurrentLectureId(id);
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_LECTURE_HOST)), QSize(1280, 768)));
        QTRY_VERIFY(!course->lectureLoading());
        QTRY_VERIFY(!course->commentsLoading());
        QCOMPARE(course->lectureData().lecture.id.value_or(0), qint64(id));
        QTest::qWait(200);
    }
    void showPlaceholder(const QString &form)
    {
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_PLACEHOLDER_HOST)), QSize(1280, 768)));
        // The host learns which placeholder to build from this property, so it can be set only
        // after the host has loaded; the wait below is for the item it creates.
        m_page.root()->setProperty("form", form);
        QTRY_VERIFY(m_page.loaded("placeholder"));
        QTest::qWait(100);
    }
    // Gives an invalid QVariant when the card or its background is missing, so comparisons need a
    // card that is really there.
    QVariant colourOf(const QString &card)
    {
        QQuickItem *c = item(card);
        QQuickItem *bg = c ? PageHarness::item(c, "videoBackground") : nullptr;
        return bg ? bg->property("color") : QVariant();
    }
    bool chosen(const QString &header)
    {
        QQuickItem *h = item(header);
        return h && h->property("chosen").toBool();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
    }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        // The controller must be registered before a page is shown, as the host pages are handed
        // none.
        course = ControllerRegistry::instance().put(new CourseController);
        f.signIn();
    }
    void cleanup()
    {
        // The view is dropped before the fixture, so its bindings are gone when the fixture cleans
        // up.
        m_page.reset();
        f.cleanup();
    }

    void headersAndPanes()
    {
        showLecture(901);
        // The header's name is passed as the failure message, so a failing run tells which of the
        // three is missing.
        for (const char *h : {"tabHeader0", "tabHeader1", "tabHeader2"})
            QVERIFY2(shown(item(h)), h);
        QVERIFY(chosen("tabHeader0"));
        QVERIFY(shown(item("videosPane")));
        QVERIFY(shown(item("notesBox")));
        QVERIFY(shown(item("noteCard2")));
        // Comparing with an empty list, instead of checking a size, makes a failure print the
        // controls that lack a name.
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("lecture-videos");
        m_page.click(item("tabHeader1"));
        // The controller's index changes within the click and is compared at once; the pane may
        // follow later, so it is waited for.
        QCOMPARE(course->tabIndex(), 1);
        QTRY_VERIFY(shown(item("quizCard1")));
        QVERIFY(!shown(item("videosPane")));
        m_page.shot("lecture-quizzes");
        m_page.click(item("tabHeader2"));
        QCOMPARE(course->tabIndex(), 2);
        QTRY_VERIFY(shown(item("otherCard3")));
        m_page.shot("lecture-others");
    }

    // With notes as its only content the lecture gets no header for videos or quizzes, yet the
    // videos pane is still shown, because it is the pane that holds the notes.
    void notesWithoutVideosShowInTheFirstPane()
    {
        showLecture(903);
        QVERIFY(!item("tabHeader0"));
        QVERIFY(!item("tabHeader1"));
        QVERIFY(shown(item("videosPane")));
        QVERIFY(shown(item("noteCard0")));
        m_page.shot("lecture-notes-only");
    }

    void aTabChosenWhileLoadingIsKept()
    {
        showLecture(901);
        // The lecture is already loaded; raising the flag by hand brings the placeholder back and
        // holds it there while a tab is clicked.
        course->setLectureLoading(true);
        QTRY_VERIFY(shown(item("lectureTabsPlaceholder")));
        QVERIFY(!shown(item("lectureTabsBox")));
        m_page.click(item("loadingTab2"));
        QCOMPARE(course->tabIndex(), 2);
        // 902 has no other files: the empty pane shows and no header is lit.
        PEXA_AWAIT(course->getLectureDetails(902, false));
        QTRY_VERIFY(shown(item("othersPane")));
        QVERIFY(shown(item("tabHeader0")));
        QVERIFY(!item("tabHeader2"));
        QVERIFY(!chosen("tabHeader0"));
        QVERIFY(!chosen("tabHeader1"));
    }

    void theCurrentVideoIsTinted()
    {
        showLecture(901);
        // Taken before any video is made current, so it is the plain colour that all later
        // comparisons use, for both cards.
        const QVariant white = colourOf("videoCard1");
        course->setCurrentVideoIndex(1);
        QTRY_VERIFY(colourOf("videoCard1") != white);
        QCOMPARE(colourOf("videoCard0"), white);
        course->setCurrentVideoIndex(0);
        QTRY_VERIFY(colourOf("videoCard0") != white);
        QCOMPARE(colourOf("videoCard1"), white);
        // -1 stands for no current video and must remove the tint from the last card as well.
        course->setCurrentVideoIndex(-1);
        QTRY_COMPARE(colourOf("videoCard0"), white);
    }

    void theWatchedBar_data()
    {
        // Each row ties a card of lecture 901 to the watched share that its bar should show.
        QTest::addColumn<int>("card");
        QTest::addColumn<double>("share");
        QTest::newRow("0") << 0 << 0.0;
        QTest::newRow("100") << 1 << 1.0;
        QTest::newRow("40") << 2 << 0.4;
    }
    void theWatchedBar()
    {
        QFETCH(int, card);
        QFETCH(double, share);
        showLecture(901);
        QQuickItem *c = item(QStringLiteral("videoCard%1").arg(card));
        QQuickItem *bar = PageHarness::item(c, "watchedBar");
        QQuickItem *fill = PageHarness::item(c, "watchedFill");
        QVERIFY(bar && fill);
        // With a bar 100 wide, a share of 0.4 gives a fill of 40. It starts at x = 0 in English
        // and at 60 otherwise, so that it ends at the right edge.
        QCOMPARE(fill->width(), bar->width() * share);
        // From the right unless the language is English.
        QCOMPARE(fill->x(), m_lang == "en" ? 0.0 : bar->width() - fill->width());
        // Of the three cards only the last is locked, and it still shows its watched share.
        QCOMPARE(shown(PageHarness::item(c, "videoLock")), card == 2);
        QCOMPARE(shown(PageHarness::item(c, "videoDivider")), true); // notes follow
    }

    void shareQr()
    {
        showLecture(901);
        // No QR code: the message, no dialog.
        m_page.click(PageHarness::item(item("videoCard2"), "videoShareButton"));
        // The share button first opens a choice, so the entry has to appear before it can be
        // clicked. Its text is the same in both languages.
        QTRY_VERIFY(m_page.itemWithText("Share QR"));
        m_page.click(m_page.itemWithText("Share QR"));
        QTRY_VERIFY(f.shown().contains("Can't open QR right now please try again later"));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        // Clears the message of the first half before the same steps are repeated on a card that
        // has a code.
        Overlay::instance().closeAllBars();
        m_page.click(PageHarness::item(item("videoCard0"), "videoShareButton"));
        QTRY_VERIFY(m_page.itemWithText("Share QR"));
        m_page.click(m_page.itemWithText("Share QR"));
        QTRY_VERIFY(item("videoQrDialog"));
        m_page.shot("lecture-qr");
        m_page.click(item("qrCancel"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
    }

    void noteCards()
    {
        showLecture(901);
        // The first card has all three extras, print, share and the watched mark; the second is
        // the counterpart without print and share.
        QQuickItem *shareable = item("noteCard0");
        QVERIFY(shown(PageHarness::item(shareable, "notePrint")));
        QVERIFY(shown(PageHarness::item(shareable, "noteShare")));
        QVERIFY(shown(PageHarness::item(shareable, "noteWatched")));
        QQuickItem *plain = item("noteCard1");
        QVERIFY(!shown(PageHarness::item(plain, "notePrint")));
        QVERIFY(!shown(PageHarness::item(plain, "noteShare")));
        // A single blank: no description block.
        QVERIFY(!shown(PageHarness::item(item("noteCard2"), "noteDescription")));
        // Shareable but not bought: printing is refused, so no print button.
        QVERIFY(!shown(PageHarness::item(item("noteCard2"), "notePrint")));
        QQuickItem *arabic = PageHarness::item(shareable, "noteDescription");
        QQuickItem *english = PageHarness::item(plain, "noteDescription");
        // Each description in the UI language, never the other side: 901's first is only in
        // Arabic, its second only in English.
        const bool inEnglish = m_lang == "en";
        QCOMPARE(shown(arabic), !inEnglish);
        QCOMPARE(shown(english), inEnglish);
        // Only one of the two is visible in a given language, so the text, font and alignment
        // checks are made on that one.
        QQuickItem *description = inEnglish ? english : arabic;
        QVERIFY(description->property("text").toString().contains("<p>"));
        QCOMPARE(description->property("font").value<QFont>().family(), QString(inEnglish ? "Nunito" : "Al-Jazeera"));
        QCOMPARE(description->property("horizontalAlignment").toInt(), int(inEnglish ? Qt::AlignLeft : Qt::AlignRight));
    }

    void otherFileColours()
    {
        showLecture(901);
        // The cards of other files are in the third pane, which has to be opened before they can
        // be seen.
        m_page.click(item("tabHeader2"));
        QTRY_VERIFY(shown(item("otherCard1")));
        QVERIFY(shown(PageHarness::item(item("otherCard1"), "otherWatched")));
        QVERIFY(!shown(PageHarness::item(item("otherCard0"), "otherWatched")));
        // The download control of the last card is drawn at half strength instead of being hidden.
        QCOMPARE(PageHarness::item(item("otherCard3"), "otherDownload")->opacity(), 0.5);
    }

    void descriptionAndComments()
    {
        showLecture(901);
        QQuickItem *body = item("descriptionBody");
        QVERIFY(!shown(body));
        m_page.click(item("descriptionExpand"));
        QTRY_VERIFY(shown(body));
        QCOMPARE(body->property("text").toString().count("<p>"), 2);
        // Only "ar" gives the Arabic font and right alignment here, while noteCards() expects them
        // for everything but "en". The two rules agree for these two languages only.
        const bool arabic = m_lang == "ar";
        QCOMPARE(body->property("font").value<QFont>().family(), QString(arabic ? "Al-Jazeera" : "Nunito"));
        QCOMPARE(body->property("horizontalAlignment").toInt(), int(arabic ? Qt::AlignRight : Qt::AlignLeft));
        // The voice preview while collapsed.
        QVERIFY(shown(item("commentPreview")));
        QQuickItem *icon = PageHarness::item(item("commentPreview"), "previewIcon");
        QVERIFY(shown(icon));
        QCOMPARE(icon->property("asset").toString(), QString("assets/images/aud_msg.svg"));
        m_page.shot("lecture-description");
        m_page.click(item("commentsHeader"));
        QTRY_VERIFY(!shown(item("commentPreview")));
        QTRY_VERIFY(shown(item("commentThread1")));
        // Gives the opened comment list time to settle before its replies are looked up and the
        // picture is taken.
        QTest::qWait(800);
        // A lone root has no tree lines; a reply of any type shows the document icon.
        QVERIFY(!PageHarness::item(item("commentThread0"), "commentReply0"));
        QQuickItem *voiceReply = PageHarness::item(item("commentThread1"), "commentReply1");
        QVERIFY(shown(voiceReply));
        QVERIFY(shown(PageHarness::item(voiceReply, "treeLine")));
        QVERIFY(shown(PageHarness::item(voiceReply, "docIcon")));
        // The root comment of the same thread has no document icon, so the icon comes from being a
        // reply.
        QVERIFY(!shown(PageHarness::item(PageHarness::item(item("commentThread1"), "commentRoot"), "docIcon")));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("lecture-comments");
        m_page.click(item("commentsHeader"));
        QTRY_VERIFY(shown(item("commentPreview")));
    }

    // Covers both outcomes in one test: a lecture that isn't bought opens a dialog and leaves the
    // route empty, a bought one goes to the chat with its id as argument.
    void askTeacher()
    {
        showLecture(902);
        m_page.click(item("askTeacher"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(Router::instance().current(), QString());
        // Dialog and page of the first half are removed, otherwise the final count of 0 dialogs
        // would include the one opened for 902.
        Overlay::instance().reset();
        m_page.reset();
        showLecture(901);
        m_page.click(item("askTeacher"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::chatMessages));
        QCOMPARE(Router::instance().arguments().value("lectureId").toInt(), 901);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
    }

    void placeholderBlocks_data()
    {
        // `form` is the placeholder to build, `repeater` the object inside it whose count is
        // compared. A form with several groups of blocks has one row for each group.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("repeater");
        QTest::addColumn<int>("count");
        QTest::newRow("tabs: video rows") << "LectureTabsLoading"
                                          << "loadingVideoRows" << 5;
        QTest::newRow("tabs: quiz rows") << "LectureTabsLoading"
                                         << "loadingQuizRows" << 7;
        QTest::newRow("lecture page: rows") << "LectureDetailsLoading"
                                            << "lectureLoadingRows" << 4;
        QTest::newRow("sub-course: rows") << "SubCourseDetailsLoading"
                                          << "subCourseLoadingRows" << 3;
        QTest::newRow("sub-course: services") << "SubCourseDetailsLoading"
                                              << "subCourseLoadingServices" << 3;
        QTest::newRow("comments: rows") << "LectureDescriptionCommentsLoading"
                                        << "loadingCommentRows" << 3;
        QTest::newRow("course: figures") << "WindowsCourseDetailsLoading"
                                         << "figureBlocks" << 3;
        QTest::newRow("course: contents") << "WindowsCourseDetailsLoading"
                                          << "contentBlocks" << 3;
        QTest::newRow("course: description lines") << "WindowsCourseDetailsLoading"
                                                   << "descriptionLines" << 4;
    }
    void placeholderBlocks()
    {
        QFETCH(QString, form);
        QFETCH(QString, repeater);
        QFETCH(int, count);
        showPlaceholder(form);
        // The expected number is read from the repeater's own count property, so the blocks
        // themselves need not be found or visible.
        QObject *r = PageHarness::object(m_page.root(), repeater);
        QVERIFY2(r, qPrintable(repeater));
        QCOMPARE(r->property("count").toInt(), count);
        // The excluded repeaters share their form with another row, and the picture is named after
        // the form. This leaves one picture for each form.
        if (repeater != "loadingQuizRows" && repeater != "subCourseLoadingServices" && repeater != "figureBlocks"
            && repeater != "descriptionLines")
            m_page.shot(QStringLiteral("lecture-loading-%1").arg(form));
    }

    // The two placeholders keep the chosen tab in different places: the tabs form writes the
    // controller's tabIndex, the lecture page form writes lectureTabIndex in constans().
    void placeholderTabs()
    {
        showPlaceholder("LectureTabsLoading");
        m_page.click(item("loadingTab1"));
        QCOMPARE(course->tabIndex(), 1);
        QTRY_VERIFY(shown(PageHarness::item(m_page.root(), "loadingTab1")));
        showPlaceholder("LectureDetailsLoading");
        // This value isn't part of the controller that init() replaces, so it is set to 0 first;
        // the 2 read below can then come only from the click.
        constans().setLectureTabIndex(0);
        m_page.click(item("lectureLoadingTab2"));
        QTRY_COMPARE(constans().lectureTabIndex(), 2);
    }
};

// As the class lives in a .cpp file, its moc output is included right after the generated main().
QTEST_MAIN(TestLectureSections)
#include "tst_lecturesections.moc"
