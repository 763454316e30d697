/*
 * Checks the rules behind the home feed's top sections and the see-all lists, with no controller
 * or window involved. Each data slot feeds plain values to the test slot of the same name, which
 * makes one call to a rule function and compares the result. The category tree for the divider
 * test comes from tree(), so a row needs to give just a number of subjects. Nothing is shared
 * between rows, so their order does not matter.
 */
#include "student/home/HomeSectionRules.h"
#include "student/home/seeall/SeeAllState.h"

#include <QSignalSpy>
#include <QtTest>

// The top sections of the home feed (billing line, packages divider,
// subscription taps), the see-all paging rule and the see-all rows.
class TestHomeSections : public QObject
{
    Q_OBJECT

    static models::category::Sections tree(int subjects)
    {
        // A negative count leaves thirdCategories unset, which differs from 0, where it is set to
        // an empty list. A count of 2 gives subjects with ids 200 and 201 under the one
        // second-level category.
        models::category::DCategory second;
        second.id = 101;
        if (subjects >= 0) {
            QList<models::category::DCategory> thirds;
            for (int i = 0; i < subjects; ++i) {
                models::category::DCategory t;
                t.id = 200 + i;
                thirds.append(t);
            }
            second.thirdCategories = thirds;
        }
        models::category::Sections s;
        s.id = 1;
        s.secondCategories = {second};
        return s;
    }

private Q_SLOTS:
    void billing_data()
    {
        // Mind the spelling: "color" is the input and "colour" the expected result. They differ
        // where an input such as "blue" or an empty string falls back to orange.
        QTest::addColumn<QString>("color");
        QTest::addColumn<int>("toDebt");
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("box");
        QTest::newRow("green, no debt") << "green" << 0 << true << "green" << 2 << true;
        // A debt value of 1 leads to tab 1, while 0 and 2 both lead to tab 2; so the value is
        // compared with 1, not merely tested for being above zero.
        QTest::newRow("red, debt") << "red" << 1 << true << "red" << 1 << true;
        QTest::newRow("blue is orange") << "blue" << 1 << true << "orange" << 1 << true;
        QTest::newRow("absent colour, absent debt") << "" << 0 << true << "orange" << 2 << true;
        QTest::newRow("orange, debt 2 is upcoming") << "orange" << 2 << true << "orange" << 2 << true;
        // When not live, the colour still comes through, but the tab drops to 0 and the box goes,
        // even with a debt of 1.
        QTest::newRow("not live: empty, inert") << "red" << 1 << false << "red" << 0 << false;
    }
    void billing()
    {
        QFETCH(QString, color);
        QFETCH(int, toDebt);
        QFETCH(bool, live);
        QFETCH(QString, colour);
        QFETCH(int, tab);
        QFETCH(bool, box);
        const BillingLine line = billingLine(false, QStringLiteral("Active"), color, toDebt, live);
        // The divider and the area show whether or not the version is live.
        QVERIFY(line.shown);
        QCOMPARE(line.colour, colour);
        QCOMPARE(line.tab, tab);
        QCOMPARE(line.box, box);
    }

    void billingText_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        // U+2066 and U+2069 isolate the amount and its unit as left-to-right text, so they keep
        // their order inside a right-to-left line. The escape takes exactly four digits, so the
        // "12.500" after it belongs to the amount.
        QTest::newRow("an amount") << "12.500" << QString::fromUtf8("Debt \u206612.500 KD\u2069");
        // The blanks around the amount are cut before the unit is joined on. An amount of blanks
        // alone therefore counts as none, and the isolate marks and the unit are left out with it.
        QTest::newRow("padded amount") << " 3 " << QString::fromUtf8("Debt \u20663 KD\u2069");
        QTest::newRow("no amount: the word alone") << "" << "Debt";
        QTest::newRow("blank amount: the word alone") << "  " << "Debt";
    }
    void billingText()
    {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QCOMPARE(::billingText(QStringLiteral("Debt"), amount, QStringLiteral("KD")), text);
    }

    void billingHiddenWhileLoadingOrWithoutStatus()
    {
        // Each call spoils one input of the "green, no debt" row above, which does show: first the
        // loading flag, then the status text.
        QVERIFY(!billingLine(true, QStringLiteral("Active"), QStringLiteral("green"), 0, true).shown);
        QVERIFY(!billingLine(false, QString(), QStringLiteral("green"), 0, true).shown);
    }

    void packagesDivider_data()
    {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<bool>("divider");
        QTest::newRow("no subject list") << -1 << false;
        QTest::newRow("one subject") << 1 << false;
        // The divider needs at least two subjects; one subject and a missing list both give none.
        QTest::newRow("two subjects") << 2 << true;
    }
    void packagesDivider()
    {
        QFETCH(int, subjects);
        QFETCH(bool, divider);
        // The two zeros are positions in the tree: the first section and its first second-level
        // category. Position 3 below and the empty tree must give false rather than read past a
        // list.
        QCOMPARE(::packagesDivider({tree(subjects)}, 0, 0), divider);
        // Positions the tree does not hold.
        QVERIFY(!::packagesDivider({tree(subjects)}, 0, 3));
        QVERIFY(!::packagesDivider({}, 0, 0));
    }

    void subscriptionTaps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("locked");
        QTest::addColumn<int>("blocked");
        QTest::addColumn<QString>("action");
        // Blocked is looked at before locked: with both at 1 the tap goes to billing, and with
        // blocked at 0 the same course opens the locked sheet.
        QTest::newRow("blocked and locked: debts") << "Course" << 1 << 1 << "billing";
        QTest::newRow("locked course: sheet") << "Course" << 1 << 0 << "locked";
        QTest::newRow("locked lecture: message") << "ClassCourse" << 1 << 0 << "lockedMessage";
        // Just the value 1 counts as locked with an answer; 2 neither opens the course nor
        // explains why, so the action is empty.
        QTest::newRow("locked 2: nothing") << "Course" << 2 << 0 << "";
        QTest::newRow("open course") << "Course" << 0 << 0 << "course";
        QTest::newRow("open lecture") << "ClassCourse" << 0 << 0 << "lecture";
        QTest::newRow("other kind") << "Note" << 0 << 0 << "";
    }
    void subscriptionTaps()
    {
        QFETCH(QString, kind);
        QFETCH(int, locked);
        QFETCH(int, blocked);
        QFETCH(QString, action);
        QCOMPARE(subscriptionTap(kind, locked, blocked), action);
    }

    void paging_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("more");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("loadingMore");
        QTest::addColumn<bool>("asks");
        QTest::newRow("courses below total") << 1 << 25 << 60 << true << false << false << true;
        QTest::newRow("courses at total") << 1 << 60 << 60 << true << false << false << false;
        QTest::newRow("courses, page on its way") << 1 << 25 << 60 << true << false << true << false;
        QTest::newRow("courses, first page reloading") << 1 << 25 << 60 << true << true << false << false;
        // Packages go by the "more" flag, not by the total: 25 loaded against a total of 0 still
        // asks for a page. Courses compare loaded with total, so 25 of 60 asks and 60 of 60 does
        // not.
        QTest::newRow("packages with more") << 2 << 25 << 0 << true << false << false << true;
        QTest::newRow("packages after an empty page") << 2 << 40 << 0 << false << false << false << false;
        QTest::newRow("packages loading") << 2 << 25 << 0 << true << true << false << false;
        // Every other condition for a page is met here, 3 of 10 loaded and more to come, so it is
        // the kind that stops it.
        QTest::newRow("teachers never page") << 0 << 3 << 10 << true << false << false << false;
    }
    void paging()
    {
        QFETCH(int, kind);
        QFETCH(int, loaded);
        QFETCH(int, total);
        QFETCH(bool, more);
        QFETCH(bool, loading);
        QFETCH(bool, loadingMore);
        QFETCH(bool, asks);
        // The cast does not check its number, so the kind column has to follow the values of
        // SeeAllKind: a change to that enum's numbering changes what the rows test.
        SeeAllPaging p{SeeAllKind(kind), loaded, total, more, loading, loadingMore};
        QCOMPARE(seeAllWantsPage(p), asks);
    }
};

QTEST_GUILESS_MAIN(TestHomeSections)
#include "tst_homesections.moc"
