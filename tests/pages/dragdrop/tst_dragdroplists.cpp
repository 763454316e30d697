/*
 * Runs the drag-and-drop list inside a host page and checks that mouse drags and key presses are
 * reported as moves and end in the right order. Each test loads the host through show(), acts on a
 * "Move" handle, then compares the host's recorded reports with the order left in its groups. The
 * moves are tried in both layouts, self-scrolling and page-scrolled, with the same expectations.
 * One test environment serves the whole run, while the page is dropped after each test.
 */
#include "PageHarness.h"
#include "QuickItems.h"
#include "TestEnvironment.h"

#include "core/entry/AppShell.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/shared/DragDropGroups.h"

#include <QQuickItem>
#include <QtTest>

using Reports = QList<QList<int>>;

// The drag-and-drop list in a window: drags and key moves report, the host applies them.
class TestDragDropLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;

    // Handles are found by their translated label, "Move" followed by the name of the card or
    // group. Null means that no such handle is shown, which the test without dragging relies on.
    QQuickItem *handle(const QString &label) const
    {
        return m_page.itemWithText(translate(QStringLiteral("Move")) + QLatin1Char(' ') + label);
    }
    // Four numbers report a card: old index, old group, new index, new group. Two numbers report a
    // group: old and new place.
    Reports reports() const
    {
        Reports out;
        for (const QVariant &r : m_page.root()->property("reports").toList()) {
            QList<int> one;
            for (const QVariant &v : r.toList())
                one << v.toInt();
            out << one;
        }
        return out;
    }
    // Flattens the groups into one list, with "_" for the blank item. The start is A, B, C, _ in
    // the first group and D, E in the second.
    QStringList order() const
    {
        auto *groups = qobject_cast<DragDropGroups *>(PageHarness::object(m_page.root(), "groups"));
        QStringList out;
        for (const auto &g : groups->groups())
            for (const auto &i : g.items)
                out << (i.isBlank() ? QStringLiteral("_") : i.record.value("name").toString());
        return out;
    }
    // Presses the handle, moves in steps to the middle of `to`'s row and lets go.
    void drag(QQuickItem *from, QQuickItem *to, qreal extra = 0)
    {
        QVERIFY(from && to);
        const QPoint start = PageHarness::sceneRect(from).center().toPoint();
        // The pointer keeps its x and moves vertically only; extra shifts the end below or above
        // the middle of the target row.
        const QPoint end(start.x(), int(PageHarness::sceneRect(to).center().y() + extra));
        QTest::mousePress(m_page.view(), Qt::LeftButton, {}, start);
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing makes the last step land exactly on the end: over 120
            // pixels the stops are 10, 20 and so on up to 120.
            QTest::mouseMove(m_page.view(), start + (end - start) * i / steps, 10);
            if (i == steps / 2) // the gap shows while the card is held
                QVERIFY(PageHarness::item(m_page.root(), "dropGap")->isVisible());
        }
        QTest::mouseRelease(m_page.view(), Qt::LeftButton, {}, end, 10);
    }
    bool show(bool selfScrolling, bool draggable = true)
    {
        if (!m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_DRAGDROP_HOST))))
            return false;
        m_page.root()->setProperty("selfScrolling", selfScrolling);
        m_page.root()->setProperty("draggable", draggable);
        // The list is filled after both properties are set, so its rows are built for the layout
        // and drag mode under test.
        QMetaObject::invokeMethod(m_page.root(), "fill");
        QCoreApplication::processEvents();
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
    }
    void cleanup() { m_page.reset(); }
    void cleanupTestCase() { m_env.reset(); }

    void movesAreReported_data()
    {
        QTest::addColumn<bool>("selfScrolling");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Reports>("told");
        QTest::addColumn<QStringList>("after");
        // A leaves index 0 and ends at index 2 of the same group, counted after its removal, so B
        // and C move up and the blank stays last.
        const QStringList moved{"B", "C", "A", "_", "D", "E"};
        for (const bool self : {true, false}) {
            const char *layout = self ? "self-scrolling" : "page-scrolled";
            QTest::addRow("%s, drag onto the third card", layout)
                << self << "drag" << "A" << "C" << Reports{{0, 0, 2, 0}} << moved;
            QTest::addRow("%s, drop on the blank item", layout)
                << self << "drag" << "A" << "blank" << Reports{{0, 0, 2, 0}} << moved;
            // D is index 0 of group 1 and takes index 3 of group 0, the place of the blank, which
            // moves down behind it.
            QTest::addRow("%s, into the other group's blank", layout)
                << self << "drag" << "D" << "blank" << Reports{{0, 1, 3, 0}}
                << QStringList{"A", "B", "C", "D", "_", "E"};
            QTest::addRow("%s, Down twice", layout)
                << self << "keys" << "A" << "" << Reports{{0, 0, 1, 0}, {1, 0, 2, 0}} << moved;
            QTest::addRow("%s, a group dragged", layout)
                << self << "drag" << "Term 1" << "E" << Reports{{0, 1}} << QStringList{"D", "E", "A", "B", "C", "_"};
            QTest::addRow("%s, a group moved with Down", layout)
                << self << "keys" << "Term 1" << "" << Reports{{0, 1}} << QStringList{"D", "E", "A", "B", "C", "_"};
        }
    }

    void movesAreReported()
    {
        QFETCH(bool, selfScrolling);
        QFETCH(QString, how);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Reports, told);
        QFETCH(QStringList, after);
        QVERIFY(show(selfScrolling));
        m_page.settle(); // a user drags a list that has been laid out and drawn
        QQuickItem *source = handle(from);
        QVERIFY(source);
        if (how == "keys") {
            source->forceActiveFocus(Qt::TabFocusReason);
            // The focus stays with the moved card; the last press finds no place below.
            for (int i = 0; i < 3; ++i) {
                m_page.settle(); // as a user's next press comes after the list has moved the card
                // Three presses are sent in both key rows. Card A moves from 0 to 1 to 2 and the
                // third press reports nothing; a group has one place below it, so two presses
                // report nothing.
                m_page.press(Qt::Key_Down);
                // The moved card may be the same item or a newly built one, so focus on either the
                // old handle or the handle now carrying the label is accepted.
                QVERIFY(source->hasActiveFocus() || handle(from)->hasActiveFocus());
            }
        } else if (to == "blank") {
            // The blank row follows the third card of the first group.
            drag(source, handle("C"), 64 / 2 + 48 / 2);
        } else {
            drag(source, handle(to));
        }
        // Reports are polled because they may arrive after the release; the order is then read at
        // once, as the host applies a move when it is told.
        QTRY_COMPARE(reports(), told);
        QCOMPARE(order(), after);
        QVERIFY(!PageHarness::item(m_page.root(), "dropGap")->isVisible());
    }

    void nothingMovesWhenNotDraggable()
    {
        QVERIFY(show(true, false));
        QVERIFY(!handle("A")); // no handle shows
        auto *lists = PageHarness::item(m_page.root(), "lists");
        QVERIFY(lists);
        QQuickItem *card = m_page.itemWithText(QStringLiteral("A"));
        QVERIFY(card);
        // With no handle to hold, the card itself is pressed and pulled down 200 pixels in ten
        // steps of 20.
        const QPoint start = PageHarness::sceneRect(card).center().toPoint();
        QTest::mousePress(m_page.view(), Qt::LeftButton, {}, start);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(m_page.view(), start + QPoint(0, 20 * i), 10);
        QTest::mouseRelease(m_page.view(), Qt::LeftButton, {}, start + QPoint(0, 200), 10);
        // Gives a late report the time to arrive before the list of reports is found empty.
        QTest::qWait(50);
        QVERIFY(reports().isEmpty());
        QCOMPARE(order(), (QStringList{"A", "B", "C", "_", "D", "E"}));
    }

    void everyControlHasAName_data()
    {
        QTest::addColumn<bool>("selfScrolling");
        QTest::newRow("self-scrolling") << true;
        QTest::newRow("page-scrolled") << false;
    }

    void everyControlHasAName()
    {
        QFETCH(bool, selfScrolling);
        QVERIFY(show(selfScrolling));
        // An empty list means that no control in the window lacks a name for assistive tools.
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot(selfScrolling ? "dragdroplists_self" : "dragdroplists_page");
        QVERIFY(handle("Term 2"));
    }
};

QTEST_MAIN(TestDragDropLists)
#include "tst_dragdroplists.moc"
