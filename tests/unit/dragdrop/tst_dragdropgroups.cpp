/*
 * Checks that a list of groups, shown as one flat run of header and item rows, can be rearranged
 * by moving rows and not by resetting the model. The tests fill it from twoGroups(), make one
 * change and compare the rows, written out as text by rows(), and the signals that were emitted.
 * Because each row tells its own group and item index, the comparison also catches rows that moved
 * but still report their old place.
 */
#include "core/widgets/shared/DragDropGroups.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using Group = DragDropGroups::Group;
using Item = DragDropGroups::Item;

namespace {
Item card(const QString &name) { return Item{QStringLiteral("lesson"), {{QStringLiteral("name"), name}}, 0}; }

// Group 0: a header, A, B, C and a blank; group 1: a header, D and E.
QList<Group> twoGroups()
{
    // The flat rows are 0 header, 1 A, 2 B, 3 C, 4 blank, 5 header, 6 D, 7 E. The blank takes an
    // item index like a card, so group 0 has the indexes 0 to 3.
    return {Group{QStringLiteral("term"), {}, {card("A"), card("B"), card("C"), Item::blank(40)}},
            Group{QStringLiteral("term"), {}, {card("D"), card("E")}}};
}

// Each row as the view sees it: "name@group.item", headers as "#group".
QStringList rows(const DragDropGroups &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) {
        const QModelIndex i = m.index(r);
        // Both indexes come from the model's roles and are not counted here, so a place left stale
        // by a move shows in the text.
        const int g = i.data(DragDropGroups::GroupIndexRole).toInt();
        const int item = i.data(DragDropGroups::ItemIndexRole).toInt();
        if (i.data(DragDropGroups::IsHeaderRole).toBool())
            out << QStringLiteral("#%1").arg(g);
        else if (i.data(DragDropGroups::IsBlankRole).toBool())
            out << QStringLiteral("_@%1.%2").arg(g).arg(item);
        else
            out << QStringLiteral("%1@%2.%3").arg(i.data(DragDropGroups::RecordRole).toMap().value("name").toString()).arg(g).arg(item);
    }
    return out;
}
}

// The rows of the drag-and-drop list move in place, with their places told again.
class TestDragDropGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void movesKeepTheModelWhole_data()
    {
        QTest::addColumn<QList<int>>("move"); // oldItem, oldGroup, newItem, newGroup; or oldGroup, newGroup
        QTest::addColumn<bool>("done");
        QTest::addColumn<QStringList>("after");
        // The new index is the place the card has afterwards: A goes from 0 to 2, while B and C
        // each go up by one.
        QTest::newRow("down in its group") << QList<int>{0, 0, 2, 0} << true
                                           << QStringList{"#0", "B@0.0", "C@0.1", "A@0.2", "_@0.3", "#1", "D@1.0", "E@1.1"};
        QTest::newRow("up in its group") << QList<int>{1, 1, 0, 1} << true
                                         << QStringList{"#0", "A@0.0", "B@0.1", "C@0.2", "_@0.3", "#1", "E@1.0", "D@1.1"};
        // D takes index 3 in group 0 and pushes the blank to 4; E then becomes item 0 of its
        // group.
        QTest::newRow("into the other group") << QList<int>{0, 1, 3, 0} << true
                                              << QStringList{"#0", "A@0.0", "B@0.1", "C@0.2", "D@0.3", "_@0.4", "#1", "E@1.0"};
        // Group 1 has the items 0 and 1, and index 2 is accepted as the place after the last one,
        // since the card comes from another group.
        QTest::newRow("to the other group's end") << QList<int>{2, 0, 2, 1} << true
                                                  << QStringList{"#0", "A@0.0", "B@0.1", "_@0.2", "#1", "D@1.0", "E@1.1", "C@1.2"};
        QTest::newRow("a group down") << QList<int>{0, 1} << true
                                      << QStringList{"#0", "D@0.0", "E@0.1", "#1", "A@1.0", "B@1.1", "C@1.2", "_@1.3"};
        // Within its own group the card adds no place: with four items the last index is 3, so 4
        // is refused and the rows stay as they were.
        QTest::newRow("a place that is not there") << QList<int>{0, 0, 4, 0} << false
                                                   << QStringList{"#0", "A@0.0", "B@0.1", "C@0.2", "_@0.3", "#1", "D@1.0", "E@1.1"};
        QTest::newRow("a group that is not there") << QList<int>{0, 2} << false
                                                   << QStringList{"#0", "A@0.0", "B@0.1", "C@0.2", "_@0.3", "#1", "D@1.0", "E@1.1"};
    }

    void movesKeepTheModelWhole()
    {
        QFETCH(QList<int>, move);
        QFETCH(bool, done);
        QFETCH(QStringList, after);
        DragDropGroups m;
        m.setGroups(twoGroups());
        // Attached after setGroups(), as are the spies, so the filling is not counted. The tester
        // checks the model's consistency whenever it signals a change.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        QSignalSpy moved(&m, &QAbstractItemModel::rowsMoved);
        // Four numbers are a card move and two a group move, in the order given at the column.
        const bool ok = move.size() == 4 ? m.moveItem(move[0], move[1], move[2], move[3]) : m.moveGroup(move[0], move[1]);
        QCOMPARE(ok, done);
        QCOMPARE(rows(m), after);
        QCOMPARE(reset.size(), 0);
        // One signal even for a group, whose header and items have to travel as a single block; a
        // refused move emits none.
        QCOMPARE(moved.size(), done ? 1 : 0);
    }

    void aRecordChangesInPlace()
    {
        DragDropGroups m;
        m.setGroups(twoGroups());
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        QVERIFY(m.setRecord(1, 1, {{"name", "E2"}}));
        QCOMPARE(changed.size(), 1);
        // Item 1 of group 1 is E: five rows of group 0, then the header at 5, D at 6 and E at 7.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 7);
        QVERIFY(!m.setRecord(1, 5, {}));
        // Three and not four, because the blank is no card.
        QCOMPARE(m.cardCount(0), 3);
    }
};

QTEST_MAIN(TestDragDropGroups)
#include "tst_dragdropgroups.moc"
