/*
 * Checks homeFeedLayout() and levelHasSubjects() from data tables. The layout test folds the
 * returned flags into one short string, so a wrong section or divider shows up in a single
 * comparison. Two further tests set one loading flag each while the counts stay above zero, so the
 * flag alone can explain hidden sections. The last test picks positions in a small category tree
 * built by hand.
 */
#include "student/home/HomeSectionRules.h"

#include <QtTest>

// The coupons, courses and teachers sections of the home feed and their dividers.
class TestHomeFeed : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layout_data()
    {
        QTest::addColumn<int>("coupons");
        QTest::addColumn<int>("courses");
        QTest::addColumn<int>("teachers");
        QTest::addColumn<int>("packages");
        QTest::addColumn<bool>("subjects");
        // What shows, as letters: C coupons, K courses, T teachers; "|" before
        // a letter is a divider above that section.
        QTest::addColumn<QString>("expected");
        // Packages, or a level without subjects, bring the divider above the coupons. This row and
        // the next two change just those two inputs.
        QTest::newRow("coupons with packages") << 2 << 0 << 0 << 3 << true << "|C";
        QTest::newRow("coupons, no packages, level with subjects") << 2 << 0 << 0 << 0 << true << "C";
        QTest::newRow("coupons, no packages, level without subjects") << 2 << 0 << 0 << 0 << false << "|C";
        QTest::newRow("courses without coupons") << 0 << 4 << 0 << 0 << true << "|K";
        QTest::newRow("courses with coupons") << 1 << 4 << 0 << 1 << true << "|CK";
        // Courses above the teachers bring their divider: 1, 4 and 2 without packages give C, K,
        // then "|" and T. With coupons alone above them there is none, as in the "CT" row.
        QTest::newRow("teachers after courses") << 1 << 4 << 2 << 0 << true << "CK|T";
        QTest::newRow("teachers alone, level with subjects") << 0 << 0 << 2 << 0 << true << "|T";
        QTest::newRow("teachers alone, level without subjects") << 0 << 0 << 2 << 0 << false << "T";
        QTest::newRow("teachers after coupons only") << 1 << 0 << 2 << 0 << true << "CT";
        QTest::newRow("teachers after packages only") << 0 << 0 << 2 << 1 << true << "T";
        QTest::newRow("no teachers") << 1 << 3 << 0 << 0 << true << "CK";
        QTest::newRow("empty payload") << 0 << 0 << 0 << 0 << false << "";
    }

    void layout()
    {
        QFETCH(int, coupons);
        QFETCH(int, courses);
        QFETCH(int, teachers);
        QFETCH(int, packages);
        QFETCH(bool, subjects);
        QFETCH(QString, expected);
        const HomeFeedLayout l = homeFeedLayout({false, false, coupons, courses, teachers, packages, subjects});
        QString got;
        // A failing QVERIFY in here leaves just the lambda: the failure is recorded and layout()
        // goes on. The else branch catches a divider over a hidden section, which the string could
        // not show.
        auto add = [&got](bool shown, bool divider, QChar letter) {
            if (shown)
                got += (divider ? QStringLiteral("|") : QString()) + letter;
            else
                QVERIFY(!divider);
        };
        add(l.coupons, l.dividerAboveCoupons, u'C');
        add(l.courses, l.dividerAboveCourses, u'K');
        add(l.teachers, l.dividerAboveTeachers, u'T');
        QCOMPARE(got, expected);
        // A shown coupon strip always closes with a divider.
        QCOMPARE(l.dividerBelowCoupons, l.coupons);
        QVERIFY(!l.couponsLoading && !l.coursesLoading && !l.teachersLoading);
    }

    void loadingShowsPlaceholdersOnly()
    {
        const HomeFeedLayout l = homeFeedLayout({true, false, 2, 2, 2, 2, true});
        QVERIFY(l.couponsLoading && l.coursesLoading && l.teachersLoading);
        QVERIFY(!l.coupons && !l.courses && !l.teachers);
    }

    void treeLoadingHidesTheSections()
    {
        const HomeFeedLayout l = homeFeedLayout({false, true, 2, 2, 2, 2, true});
        QVERIFY(!l.coupons && !l.courses && !l.teachers);
        // Unlike the first flag, this one brings no placeholders either.
        QVERIFY(!l.couponsLoading && !l.coursesLoading && !l.teachersLoading);
    }

    void levelHasSubjects_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("expected");
        // Both numbers are positions, not ids: second 0 to 2 pick the three categories built in
        // the test, 3 is past their end, and first 4 is past the single section.
        QTest::newRow("with subjects") << 0 << 0 << true;
        QTest::newRow("empty subject list") << 0 << 1 << false;
        QTest::newRow("no subject list") << 0 << 2 << false;
        QTest::newRow("second level outside the tree") << 0 << 3 << false;
        QTest::newRow("first level outside the tree") << 4 << 0 << false;
    }

    void levelHasSubjects()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, expected);
        using namespace models::category;
        DCategory withSubjects{1, {}, QList<DCategory>{DCategory{2, {}, {}, {}, {}}}, {}, {}};
        DCategory emptyList{3, {}, QList<DCategory>{}, {}, {}};
        DCategory noList{4, {}, std::nullopt, {}, {}};
        const QList<Sections> tree{Sections{10, {}, {}, {withSubjects, emptyList, noList}, {}, {}}};
        // The leading :: reaches the free function; without it the slot of the same name would be
        // found and the call would not compile.
        QCOMPARE(::levelHasSubjects(tree, first, second), expected);
    }
};

QTEST_GUILESS_MAIN(TestHomeFeed)
#include "tst_homefeed.moc"
