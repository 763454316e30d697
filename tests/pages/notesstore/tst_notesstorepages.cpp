#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "models/UserModels.h"
#include "student/home/HomeController.h"
#include "student/notesstore/NotesStoreController.h"

#include <QQuickItem>
#include <QtTest>

// The notes store's cards, the details dialog, the has_cart dialog and the
// other-university alert over the store's controller against the stand-in
// (Mathematics 1: packages 601 to 604, courses 7001 to 7023).
class TestNotesStorePages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    NotesStoreController *store = nullptr;

    // Tall enough for the packages and the first four courses.
    void showStore(bool withCourses = true)
    {
        store = ControllerRegistry::instance().put(new NotesStoreController);
        QTRY_VERIFY(!store->isLoading());
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_NOTES_STORE_HOST)), QSize(1280, 1560)));
        if (withCourses)
            QTRY_VERIFY(m_page.item("course3"));
    }
    QQuickItem *in(const QString &card, const char *name) const
    {
        QQuickItem *c = m_page.item(card);
        return c ? PageHarness::item(c, QLatin1String(name)) : nullptr;
    }
    QQuickItem *noteIn(const QString &card, int note, const char *name) const
    {
        QQuickItem *row = in(card, QStringLiteral("note%1").arg(note).toLatin1().constData());
        return row ? PageHarness::item(row, QLatin1String(name)) : nullptr;
    }
    static QString text(QQuickItem *i) { return i ? i->property("text").toString() : QString(); }
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    QQuickItem *pillText(QQuickItem *pill) const { return pill ? PageHarness::item(pill, "chipText") : nullptr; }
    QString kd(const char *amount) const { return QString::fromLatin1(amount) + " KD"; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
        Constans::instance().setIsLargeScreen(true);
        f.signIn();
        constans().sectionData.id = 1;
        constans().unvData.id = 101;
        constans().subjectData.id = 102;
        ControllerRegistry::instance().put(new HomeController);
    }
    void cleanup()
    {
        m_page.reset();
        store = nullptr;
        f.cleanup();
    }

    void courseAndPackageCards()
    {
        showStore();
        QVERIFY(shown(in("course0", "wholeCourseRow")));
        QCOMPARE(text(in("course0", "oldPrice")), kd("7.00"));
        QCOMPARE(text(in("course0", "discountPercent")), "(-25%)");
        QCOMPARE(text(pillText(in("course0", "coursePill"))), kd("5.25"));
        QCOMPARE(text(pillText(noteIn("course0", 0, "notePill"))), kd("2.00"));
        QCOMPARE(text(pillText(noteIn("course0", 1, "notePill"))), translate("Free"));
        QCOMPARE(text(pillText(noteIn("course0", 2, "notePill"))), translate("Subscribed"));
        QVERIFY(!shown(noteIn("course0", 2, "noteTick")));
        // 7002 without discount, 7003 bought, 7004 not sold whole.
        QVERIFY(!shown(in("course1", "courseDiscount")));
        QCOMPARE(text(pillText(in("course2", "coursePill"))), translate("Subscribed"));
        QVERIFY(!shown(in("course2", "courseTick")));
        QTRY_VERIFY(m_page.item("course3"));
        QVERIFY(!shown(in("course3", "wholeCourseRow")));
        // Packages: discounted, without price, free, bought.
        QCOMPARE(text(pillText(in("package0", "packagePill"))), kd("15.00"));
        QVERIFY(shown(in("package0", "packageDiscount")));
        QCOMPARE(text(pillText(in("package1", "packagePill"))), kd("10.00"));
        QVERIFY(!shown(in("package1", "packageDiscount")));
        QCOMPARE(text(pillText(in("package2", "packagePill"))), translate("Free"));
        QCOMPARE(text(pillText(in("package3", "packagePill"))), translate("Subscribed"));
        QVERIFY(!shown(in("package3", "packageSelector")));

        // The whole course: its notes ticked pale, and inert.
        m_page.click(in("course0", "courseTick"));
        QTRY_VERIFY(in("course0", "courseTick")->property("ticked").toBool());
        QTRY_COMPARE(f.requestsTo("cart/add").size(), 1);
        QTRY_VERIFY(noteIn("course0", 0, "noteTick")->property("pale").toBool());
        QVERIFY(noteIn("course0", 0, "noteTick")->property("ticked").toBool());
        const int adds = f.requestsTo("cart/add").size();
        m_page.click(noteIn("course0", 0, "noteTick"));
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("cart/add").size(), adds);
        // A single note and a package selector.
        m_page.click(noteIn("course1", 0, "noteTick"));
        QTRY_VERIFY(noteIn("course1", 0, "noteTick")->property("ticked").toBool());
        QVERIFY(!noteIn("course1", 0, "noteTick")->property("pale").toBool());
        m_page.click(in("package1", "packageSelector"));
        QTRY_VERIFY(in("package1", "packageSelector")->property("on").toBool());
        m_page.verifyNamedControls();
        m_page.shot("notesstore-cards");
    }

    void theDetailsDialog()
    {
        showStore();
        m_page.click(in("package0", "openNotesPackage"));
        QTRY_VERIFY(m_page.item("noteDetailsDialog"));
        QVERIFY(shown(m_page.item("imagesSlider")));
        QCOMPARE(m_page.item("imagesSlider")->property("currentIndex").toInt(), 0);
        const QString description = text(m_page.item("packageDescription"));
        QVERIFY(description.contains("https://example.com/notes"));
        QCOMPARE(m_page.item("detailsCart")->property("label").toString(), translate("Add To Cart"));
        m_page.verifyNamedControls();
        m_page.shot("notesstore-details");
        // The store's callback: the package goes in and the dialog closes.
        m_page.click(m_page.item("detailsCart"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QTRY_VERIFY(in("package0", "packageSelector")->property("on").toBool());
        QVERIFY(!Overlay::instance().loading());

        // A package without pictures: no slider; a bought one's button does nothing.
        m_page.click(in("package3", "openNotesPackage"));
        QTRY_VERIFY(m_page.item("noteDetailsDialog"));
        QVERIFY(!shown(m_page.item("imagesSlider")));
        QCOMPARE(m_page.item("detailsCart")->opacity(), 0.4);
        const int adds = f.requestsTo("cart/add").size();
        m_page.click(m_page.item("detailsCart"));
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("cart/add").size(), adds);
        // A free tap on the card (by its name) closes it.
        m_page.click(PageHarness::sceneRect(m_page.item("noteDetailsDialog")).topLeft().toPoint() + QPoint(12, 12));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
    }

    void theHasCartDialog()
    {
        QVERIFY(f.script("notes/home", QJsonObject{{"success", true},
                                                   {"data", QJsonObject{{"has_cart", 1}}}}));
        showStore(false);
        QTRY_VERIFY(m_page.item("deleteCartConfirmation"));
        QCOMPARE(text(m_page.item("secondButton")), translate("Go To Cart"));
        m_page.verifyNamedControls();
        m_page.shot("notesstore-hascart");
        // Escape and a tap beside it leave it up.
        m_page.press(Qt::Key_Escape);
        QCOMPARE(Overlay::instance().dialogCount(), 1);
    }

    void theOtherUniversityAlert()
    {
        showStore();
        // 70041, the first note of 7004, is another university's.
        m_page.click(noteIn("course3", 0, "noteTick"));
        QTRY_VERIFY(m_page.item("otherUniversityAlert"));
        QVERIFY(!noteIn("course3", 0, "noteTick")->property("ticked").toBool());
        m_page.verifyNamedControls();
        m_page.shot("notesstore-alert");
        m_page.settle();
        m_page.click(m_page.item("clearCartThenAdd"));
        QTRY_COMPARE(f.requestsTo("cart/add").size(), 2);
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QTRY_VERIFY(noteIn("course3", 0, "noteTick")->property("ticked").toBool());
    }
};

QTEST_MAIN(TestNotesStorePages)
#include "tst_notesstorepages.moc"
