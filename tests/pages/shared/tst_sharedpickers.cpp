/*
 * Drives the multi-select sheet, the time picker, the date wheels and the share call through one
 * QML page that initTestCase loads once. The page's callbacks append what they receive to its
 * answers, times and moves lists, and the tests read those lists back. The page lives on between
 * tests, so a test that checks a list empties it first. Input goes in as clicks, key presses or
 * wheel indexes. Opening and closing finish later, so the checks wait with the QTRY macros, and
 * cleanup clears the overlay after each data row.
 */
#include "TestEnvironment.h"

#include "core/entry/AppShell.h"
#include "core/shell/ShareLayer.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"

#include "PageHarness.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <QtTest>

namespace {
// The pickers as a form uses them; each answer is kept on the page.
const char *kPage = R"(
Item {
    id: page
    objectName: "pickerPage"
    property var answers: []
    property var times: []
    property var moves: []
    function openSheet(ticked, cancelText) {
        return AppOverlay.openDialog("WindowsDialog", {
            childSource: "qrc:/qt/qml/Pexa/core/widgets/shared/MultiSelectSheet",
            childProperties: {
                title: Translation.t("lectures"),
                items: [{ label: "Algebra II", id: 4 }, { label: "Algebra", id: 9 }, { label: "Geometry", id: 2 }],
                ticked: ticked,
                confirmText: Translation.t("Save"),
                cancelText: cancelText,
                answer: (chosen) => page.answers = page.answers.concat([chosen.map(c => c.id).join(",")])
            }
        })
    }
    function share(text, subject) {
        if (subject === undefined)
            Share.share(text)
        else
            Share.share(text, subject)
    }
    QuarterTimePicker {
        objectName: "timePicker"
        label: Translation.t("Start Time")
        onPicked: (hour24, minute) => page.times = page.times.concat([hour24 * 100 + minute])
    }
    DateWheels {
        objectName: "wheels"
        label: "Start Date"
        onMoved: (year, month, day) => page.moves = page.moves.concat([year + "/" + month + "/" + day])
    }
}
)";
}

// The multi-select sheet, the quarter-hour time picker, the date wheels'
// change report and the share subject, in the language of PEXA_TEST_LANG.
class TestSharedPickers : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    // Declared after the environment and so destroyed before it, the same order cleanupTestCase
    // uses.
    PageHarness m_page;

    // The root item of kPage, found through the loader that holds it. The lists and the openSheet
    // and share functions of the page are reached from here.
    QQuickItem *page() const { return m_page.loaded(QStringLiteral("pageLoader")); }
    QObject *object(const char *name) const { return PageHarness::object(m_page.root(), QLatin1String(name)); }
    // Dialogs of the overlay are items of the scene only; popups are objects only.
    QQuickItem *item(const char *name) const
    {
        // The scene is searched first, then the object tree. The cast gives null when the object
        // is missing or is no item, so a caller can wait on the result with QTRY_VERIFY.
        QQuickItem *found = m_page.item(QLatin1String(name));
        return found ? found : qobject_cast<QQuickItem *>(object(name));
    }
    // The visible rows of the open sheet from top to bottom, so that index 0 is the first item of
    // the list. Without a sheet the result is empty, which lets openSheet poll its size.
    QList<QQuickItem *> rows() const
    {
        QList<QQuickItem *> found;
        QQuickItem *list = item("multiSelectList");
        if (!list)
            return found;
        for (QQuickItem *i : list->property("contentItem").value<QQuickItem *>()->childItems())
            if (i->objectName() == QLatin1String("multiSelectRow") && i->isVisible())
                found << i;
        // The order of child items is not the order on screen, so the rows are sorted by their y
        // before a test picks one by position.
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return found;
    }
    // Opens the sheet and returns once its three rows exist. `ticked` holds positions in the item
    // list, not ids. A failed check in here leaves only this helper, not the test that called it.
    void openSheet(const QVariantList &ticked, const QString &cancelText)
    {
        QVERIFY(page());
        // A QML function with untyped parameters is seen from C++ as taking QVariant, so the
        // arguments are wrapped to match its signature.
        QVERIFY(QMetaObject::invokeMethod(page(), "openSheet", Q_ARG(QVariant, QVariant(ticked)),
                                          Q_ARG(QVariant, QVariant(cancelText))));
        QTRY_VERIFY(item("multiSelectSheet"));
        QTRY_COMPARE(rows().size(), 3);
    }
    // One entry per confirmation: the chosen ids joined with commas. A sheet confirmed with
    // nothing ticked adds an empty string, while a sheet left in another way adds no entry.
    QStringList answers() const { return page()->property("answers").toStringList(); }
    // Asks the picker to open and returns it without waiting; the callers wait for its `opened`
    // property before they touch the wheels.
    QObject *openTime(int hour24, int minute)
    {
        QObject *picker = object("timePicker");
        QMetaObject::invokeMethod(picker, "openAt", Q_ARG(QVariant, QVariant(hour24)),
                                  Q_ARG(QVariant, QVariant(minute)));
        return picker;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The environment comes first, then the language and the screen size, and the page last,
        // so that its texts and layout start from these settings.
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
        Constans::instance().setIsLargeScreen(true);
        QVERIFY(m_page.showPage({}, kPage));
    }
    // Runs after each test and each data row, so a sheet left open by one, as after a failed
    // check, does not cover the page for the next.
    void cleanup() { Overlay::instance().reset(); }
    void cleanupTestCase()
    {
        m_page.reset();
        m_env.reset();
    }

    // The list holds the ids 4, 9 and 2 at positions 0, 1 and 2. Ticking 2 and then 0 answers
    // "4,2", in list order and not in the order of the taps. The positions -1 and 3 fall outside
    // the list and are dropped, which leaves position 1 and the answer "9".
    void sheetAnswersTheTickedItemsInListOrder_data()
    {
        QTest::addColumn<QVariantList>("ticked");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QString>("answer");
        QTest::newRow("nothing ticked") << QVariantList() << QList<int>() << "";
        QTest::newRow("ticked at opening") << QVariantList{2, 0} << QList<int>() << "4,2";
        QTest::newRow("tapped out of order") << QVariantList() << QList<int>{2, 0} << "4,2";
        QTest::newRow("untick an opening tick") << QVariantList{1, 2} << QList<int>{1} << "2";
        QTest::newRow("positions outside the list") << QVariantList{-1, 3, 1} << QList<int>() << "9";
    }
    void sheetAnswersTheTickedItemsInListOrder()
    {
        QFETCH(QVariantList, ticked);
        QFETCH(QList<int>, taps);
        QFETCH(QString, answer);
        page()->setProperty("answers", QVariantList());
        openSheet(ticked, QString());
        // The checks inside openSheet cannot end this test, so it stops here itself before it
        // reaches for rows that may not exist.
        if (QTest::currentTestFailed())
            return;
        for (int at : taps)
            m_page.click(rows().at(at));
        // The spy needs the live sheet object, so it is made after the opening and before the
        // click that emits the signal.
        QSignalSpy confirmed(item("multiSelectSheet"), SIGNAL(confirmed(QVariant)));
        m_page.click(item("multiSelectConfirm"));
        QCOMPARE(confirmed.count(), 1);
        QCOMPARE(answers(), QStringList{answer});
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
    }

    // Leaves the sheet by its cancel button and then by a back step, each time with a row ticked.
    // The answers must stay an empty list; even an empty string would mean that the sheet had
    // confirmed.
    void sheetWaysOutAnswerNothing()
    {
        page()->setProperty("answers", QVariantList());
        openSheet({}, QStringLiteral("Cancel"));
        QQuickItem *cancel = item("multiSelectCancel");
        QVERIFY(cancel->isVisible());
        m_page.click(rows().at(0));
        m_page.click(cancel);
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        openSheet({}, QString());
        // An empty cancel text hides the button, so the back step is the way out tested here. It
        // reports Dialog as the layer it closed.
        QVERIFY(!item("multiSelectCancel")->isVisible());
        m_page.click(rows().at(1));
        QCOMPARE(Overlay::instance().backStep(), Overlay::Step::Dialog);
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(answers(), QStringList());
    }

    void sheetIsNamedAndKeyed()
    {
        page()->setProperty("answers", QVariantList());
        openSheet({}, QStringLiteral("Cancel"));
        m_page.verifyNamedControls();
        QCOMPARE(rows().at(1)->property("text").toString(), QStringLiteral("Algebra"));
        QCOMPARE(item("multiSelectSheet")->property("fontFamily").toString(), AppShell::instance().fontFamily());
        // Space ticks the focused row, Return presses the focused button.
        rows().at(1)->forceActiveFocus();
        m_page.press(Qt::Key_Space);
        QTRY_VERIFY(rows().at(1)->property("checked").toBool());
        m_page.press(Qt::Key_Return);
        QTRY_VERIFY(!rows().at(1)->property("checked").toBool());
        // The row was ticked by Space and unticked by Return, so confirming answers an empty
        // string. Both keys are pressed on the button, yet exactly one answer may arrive.
        item("multiSelectConfirm")->forceActiveFocus();
        m_page.press(Qt::Key_Space);
        m_page.press(Qt::Key_Return);
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(answers(), QStringList{QString()});
    }

    // The answer is hour * 100 + minute in 24 hours, so 14:30 gives 1430 and 00:30 gives 30.
    // Midnight and noon both show 12 and differ by the AM or PM mark. Minutes go down to the
    // quarter: 10:14 becomes 10:00, and 11:59 becomes 11:45 without reaching the next hour.
    void timePickerShowsQuartersInTwelveHours_data()
    {
        QTest::addColumn<int>("hour24");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("pm");
        QTest::addColumn<int>("answer");
        QTest::newRow("00:30") << 0 << 30 << "12:30" << false << 30;
        QTest::newRow("12:00") << 12 << 0 << "12:00" << true << 1200;
        QTest::newRow("14:30") << 14 << 30 << "02:30" << true << 1430;
        QTest::newRow("09:15") << 9 << 15 << "09:15" << false << 915;
        QTest::newRow("23:45") << 23 << 45 << "11:45" << true << 2345;
        QTest::newRow("between quarters") << 10 << 14 << "10:00" << false << 1000;
        QTest::newRow("last minute") << 11 << 59 << "11:45" << false << 1145;
    }
    void timePickerShowsQuartersInTwelveHours()
    {
        QFETCH(int, hour24);
        QFETCH(int, minute);
        QFETCH(QString, shown);
        QFETCH(bool, pm);
        QFETCH(int, answer);
        page()->setProperty("times", QVariantList());
        QObject *picker = openTime(hour24, minute);
        QTRY_VERIFY(picker->property("opened").toBool());
        QCOMPARE(object("hourWheel")->property("shownText").toString() + QLatin1Char(':')
                     + object("minuteWheel")->property("shownText").toString(),
                 shown);
        // Four entries, one for each quarter of the hour.
        QCOMPARE(object("minuteWheel")->property("count").toInt(), 4);
        QCOMPARE(object("markWheel")->property("shownText").toString(),
                 Translation::instance().t(pm ? QStringLiteral("PM") : QStringLiteral("AM")));
        m_page.click(item("timeOk"));
        QTRY_VERIFY(!picker->property("visible").toBool());
        QCOMPARE(page()->property("times").toList(), QVariantList{answer});
    }

    void timePickerAnswersTheWheelsOnOkOnly()
    {
        page()->setProperty("times", QVariantList());
        QObject *picker = openTime(9, 0);
        QTRY_VERIFY(picker->property("opened").toBool());
        m_page.verifyNamedControls();
        // Hour index 0 is 1 o'clock, minute index 3 is 45 and mark index 1 is PM, so OK answers 13
        // * 100 + 45 = 1345.
        const auto turnTo0145Pm = [this] {
            object("hourWheel")->setProperty("currentIndex", 0);
            object("minuteWheel")->setProperty("currentIndex", 3);
            object("markWheel")->setProperty("currentIndex", 1);
        };
        turnTo0145Pm();
        QCOMPARE(page()->property("times").toList(), QVariantList());
        m_page.click(item("timeCancel"));
        QTRY_VERIFY(!picker->property("visible").toBool());
        QCOMPARE(page()->property("times").toList(), QVariantList());
        // The same turn is made again after a fresh opening at 9:00, this time ended with OK, so
        // the one recorded time comes from this round.
        openTime(9, 0);
        QTRY_VERIFY(picker->property("opened").toBool());
        turnTo0145Pm();
        m_page.click(item("timeOk"));
        QTRY_VERIFY(!picker->property("visible").toBool());
        QCOMPARE(page()->property("times").toList(), QVariantList{1345});
    }

    // A change of one wheel reports the whole date. From 2027/3/7 the day wheel gives 2027/3/8,
    // then the year wheel gives 2028/3/8 with the new day kept. OK sends the final date once more
    // through `picked`.
    void dateWheelsReportEachChange()
    {
        page()->setProperty("moves", QVariantList());
        QObject *wheels = object("wheels");
        const QVariantMap at{{"year", 2027}, {"month", 3}, {"day", 7}};
        QMetaObject::invokeMethod(wheels, "openAt", Q_ARG(QVariant, QVariant(at)));
        QTRY_VERIFY(wheels->property("opened").toBool());
        // Opening reports nothing.
        QCOMPARE(page()->property("moves").toList(), QVariantList());
        QObject *days = object("dayWheel");
        days->setProperty("currentIndex", days->property("currentIndex").toInt() + 1);
        QObject *years = object("yearWheel");
        years->setProperty("currentIndex", years->property("currentIndex").toInt() + 1);
        QCOMPARE(page()->property("moves").toStringList(), (QStringList{"2027/3/8", "2028/3/8"}));
        QSignalSpy picked(wheels, SIGNAL(picked(int, int, int)));
        m_page.click(item("wheelsOk"));
        QTRY_COMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0), (QVariantList{2028, 3, 8}));
        QTRY_VERIFY(!wheels->property("visible").toBool());
    }

    // An invalid QVariant reaches QML as undefined, which makes the page call Share.share with the
    // text alone; the sharer then receives an empty subject.
    void shareCarriesTheSubject_data()
    {
        QTest::addColumn<QVariant>("subject");
        QTest::addColumn<QString>("received");
        QTest::newRow("with a subject") << QVariant(QStringLiteral("Active class :Algebra")) << "Active class :Algebra";
        QTest::newRow("without") << QVariant() << "";
    }
    void shareCarriesTheSubject()
    {
        QFETCH(QVariant, subject);
        QFETCH(QString, received);
        QStringList texts, subjects;
        ShareLayer::instance().setSharer([&](const QString &text, const QString &subject) {
            texts << text;
            subjects << subject;
        });
        QMetaObject::invokeMethod(page(), "share", Q_ARG(QVariant, QStringLiteral("https://go.test?id=7")),
                                  Q_ARG(QVariant, subject));
        // The sharer holds references to the two local lists, so it is taken out before the
        // comparisons, which return from the test when they fail.
        ShareLayer::instance().setSharer({});
        QCOMPARE(texts, QStringList{QStringLiteral("https://go.test?id=7")});
        QCOMPARE(subjects, QStringList{received});
    }

    // With no sharer set, the text and subject appear in a sheet of the app itself. cleanup
    // removes the sheet afterwards.
    void shareSheetIsHeadedByTheSubject()
    {
        ShareLayer::instance().share(QStringLiteral("https://go.test?id=7"), QStringLiteral("Active class :Algebra"));
        QTRY_VERIFY(item("shareTextSheet"));
        QTRY_VERIFY(item("shareSubject")->isVisible());
        QCOMPARE(item("shareSubject")->property("text").toString(), QStringLiteral("Active class :Algebra"));
        QCOMPARE(item("shareText")->property("text").toString(), QStringLiteral("https://go.test?id=7"));
    }

    void screenshots()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        openSheet({1}, QString());
        m_page.settle();
        m_page.shot("multi-select-sheet");
        // Takes the sheet away so that it does not show in the picker's picture.
        Overlay::instance().reset();
        QObject *picker = openTime(14, 30);
        QTRY_VERIFY(picker->property("opened").toBool());
        m_page.settle();
        m_page.shot("quarter-time-picker");
        m_page.click(item("timeCancel"));
        QTRY_VERIFY(!picker->property("visible").toBool());
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output is included below it;
// without that its meta-object code would be missing.
QTEST_MAIN(TestSharedPickers)
#include "tst_sharedpickers.moc"
