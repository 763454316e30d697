/*
 * Pins the decisions behind the course and lecture pages: the short title, where the back arrow
 * leads, and which bars, buttons and player content are shown. Most tables call plain functions
 * with separate values and cover their combinations. One later test repeats a few of those cases
 * through CoursePageRules, which takes the records as maps, to show that the fields are read into
 * the same rules. Several rules take a first flag that hides everything when it is true, so they
 * are run both ways.
 */
#include "student/course/pages/CoursePageRules.h"

#include <QtTest>

using namespace coursepages;

// Qt Test can store this struct in a column only if its type is known to QVariant. The macro has
// to stand at global scope and before the first column that uses it.
Q_DECLARE_METATYPE(coursepages::OriginFlags)

namespace {
// "hfsqp": fromHome, fromFav, fromSubscription, fromSearchPage, fromSearchPur, upper case = set.
OriginFlags flags(const char *set)
{
    // The search is case-sensitive, so a small or missing letter leaves its flag off and "" clears
    // all five. The returned list is positional and must follow the order in which the struct
    // declares its fields. For example, "HF" gives true, true, false, false, false.
    const QString s = QString::fromLatin1(set);
    return {s.contains('H'), s.contains('F'), s.contains('S'), s.contains('Q'), s.contains('P')};
}
} // namespace

class TestCoursePageRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows fit one rule: cut the name at the first closing parenthesis, then take what follows
    // the last opening one in the rest. "X (Y (Z))" is cut to "X (Y (Z" and gives Z. A name
    // without parentheses comes back whole.
    void shortName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("code in parentheses") << "Algebra (MATH 101)"
                                             << "MATH 101";
        QTest::newRow("short code") << "Physics (PHY 1)"
                                    << "PHY 1";
        QTest::newRow("no parentheses") << "Algebra"
                                        << "Algebra";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("two groups: the first") << "Lab (A) (B)"
                                               << "A";
        QTest::newRow("nested: the inner") << "X (Y (Z))"
                                           << "Z";
        // With no opening parenthesis the result starts at the beginning of the name, so only the
        // tail is lost.
        QTest::newRow("closing only") << "Chem) 2"
                                      << "Chem";
        QTest::newRow("opening only") << "Bio (cells"
                                      << "cells";
        QTest::newRow("arabic") << "الجبر (رياضيات 1)"
                                << "رياضيات 1";
    }
    void shortName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(shortCourseName(name), expected);
    }

    // View × origin flags → what the back arrow does and the flags afterwards.
    void backArrow_data()
    {
        // Flags are tried in the order home, favourites, subscriptions, search page, and the first
        // one set decides. Only the deciding flag can be cleared; the others are left for a later
        // press.
        QTest::addColumn<bool>("lecture");
        QTest::addColumn<OriginFlags>("before");
        QTest::addColumn<bool>("closeLecture");
        QTest::addColumn<QString>("popUntil");
        QTest::addColumn<OriginFlags>("after");
        // Closing the lecture stays on the same page, so the origin flags must survive for the
        // next press of the arrow.
        QTest::newRow("lecture view: closes the lecture only") << true << flags("HF") << true << "" << flags("HF");
        QTest::newRow("no flag") << false << flags("") << false << "" << flags("");
        QTest::newRow("home") << false << flags("H") << false << "" << flags("");
        QTest::newRow("favourites") << false << flags("F") << false << "/Favorites" << flags("");
        // Home is used up first and favourites remains set, so the outcome is a plain pop without
        // a route to return to.
        QTest::newRow("home wins over favourites") << false << flags("HF") << false << "" << flags("F");
        // The subscriptions flag is not used up, unlike home, favourites and search page.
        QTest::newRow("subscriptions: flag stays") << false << flags("S") << false << "/Subscriptions" << flags("S");
        QTest::newRow("search page") << false << flags("Q") << false << "/SearchAdv" << flags("");
        QTest::newRow("search purchase: flag stays") << false << flags("P") << false << "" << flags("P");
        QTest::newRow("favourites before subscriptions") << false << flags("FS") << false << "/Favorites" << flags("S");
        // As the deciding flag is one that stays, all three flags come out unchanged.
        QTest::newRow("subscriptions before search")
            << false << flags("SQP") << false << "/Subscriptions" << flags("SQP");
    }
    void backArrow()
    {
        QFETCH(bool, lecture);
        QFETCH(OriginFlags, before);
        QFETCH(bool, closeLecture);
        QFETCH(QString, popUntil);
        QFETCH(OriginFlags, after);
        const BackStep step = backStep(lecture, before);
        QCOMPARE(step.closeLecture, closeLecture);
        // Leaving the page and closing the lecture exclude each other, and the parent is refreshed
        // only when the page is left. Both values therefore follow from closeLecture and need no
        // columns.
        QCOMPARE(step.pop, !closeLecture);
        QCOMPARE(step.callRefreshParent, !closeLecture);
        QCOMPARE(step.popUntil, popUntil);
        QVERIFY(step.after == after);
    }

    // The lecture page's chat button and floating bar, the course page's lecture-view bar.
    void lectureBars_data()
    {
        // The chat needs a lecture that is bought, neither blocked nor locked, and not priced
        // "0.00". The floating bar is for a lecture that is not bought or is priced "0.00".
        // Blocked and locked affect only the chat.
        QTest::addColumn<bool>("hasLecture");
        QTest::addColumn<int>("blocked");
        QTest::addColumn<int>("locked");
        QTest::addColumn<int>("purchased");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("floating");
        QTest::addColumn<int>("courseBar"); // LectureBar
        const int none = int(LectureBar::None), fav = int(LectureBar::FavoriteOnly), bar = int(LectureBar::Bar);
        QTest::newRow("bought, priced") << true << 0 << 0 << 1 << "1.500" << true << false << fav;
        QTest::newRow("bought, 0.00") << true << 0 << 0 << 1 << "0.00" << false << true << bar;
        // The lecture page compares the price as text, so "0.000" is not "0.00" and counts as
        // priced: chat shown, no floating bar. The course page reads the number and treats it as
        // free. Switching either side to the other comparison changes this row.
        QTest::newRow("bought, 0.000 reads as free") << true << 0 << 0 << 1 << "0.000" << true << false << bar;
        QTest::newRow("not bought") << true << 0 << 0 << 0 << "1.500" << false << true << bar;
        QTest::newRow("bought, blocked") << true << 1 << 0 << 1 << "1.500" << false << false << fav;
        QTest::newRow("bought, locked") << true << 0 << 1 << 1 << "1.500" << false << false << fav;
        // Without a lecture nothing is shown, even if the remaining values say bought and priced.
        QTest::newRow("no lecture") << false << 0 << 0 << 1 << "1.500" << false << false << none;
    }
    void lectureBars()
    {
        QFETCH(bool, hasLecture);
        QFETCH(int, blocked);
        QFETCH(int, locked);
        QFETCH(int, purchased);
        QFETCH(QString, price);
        QFETCH(bool, chat);
        QFETCH(bool, floating);
        QFETCH(int, courseBar);
        QCOMPARE(lectureChatShown(hasLecture, blocked, locked, purchased, price), chat);
        QCOMPARE(lectureFloatingBarShown(false, hasLecture, purchased, price), floating);
        // The same values with the first argument true must hide the bar in every row, including
        // those where it was just shown.
        QVERIFY(!lectureFloatingBarShown(true, hasLecture, purchased, price));
        QCOMPARE(int(courseLectureBar(false, hasLecture, purchased, price)), courseBar);
        QCOMPARE(int(courseLectureBar(true, hasLecture, purchased, price)), int(LectureBar::None));
    }

    // The no-content note needs a loaded sub-course with neither lectures nor attendance. Services
    // need both purchase and attendance, and the floating bar appears as long as the sub-course is
    // not bought.
    void subCoursePage_data()
    {
        QTest::addColumn<bool>("hasSubCourse");
        QTest::addColumn<int>("lectures");
        QTest::addColumn<int>("attendance");
        QTest::addColumn<int>("purchased");
        QTest::addColumn<bool>("noContent");
        QTest::addColumn<bool>("services");
        QTest::addColumn<bool>("floating");
        QTest::newRow("bought with attendance") << true << 2 << 1 << 1 << false << true << false;
        QTest::newRow("not bought, empty, no attendance") << true << 0 << 0 << 0 << true << false << true;
        // Attendance alone counts as content, so the note is gone although there are 0 lectures.
        QTest::newRow("not bought, empty, attendance") << true << 0 << 1 << 0 << false << false << true;
        // Before loading, all counts are 0, which looks like an empty sub-course that is not
        // bought. The first flag keeps the note and the floating bar from flashing up.
        QTest::newRow("nothing loaded yet") << false << 0 << 0 << 0 << false << false << false;
        QTest::newRow("bought, empty, no attendance") << true << 0 << 0 << 1 << true << false << false;
    }
    void subCoursePage()
    {
        QFETCH(bool, hasSubCourse);
        QFETCH(int, lectures);
        QFETCH(int, attendance);
        QFETCH(int, purchased);
        QFETCH(bool, noContent);
        QFETCH(bool, services);
        QFETCH(bool, floating);
        QVERIFY(subCourseParts(false, hasSubCourse, lectures, attendance, purchased)
                == (SubCourseParts{noContent, services, floating}));
        // A default-constructed result has all parts off, which is what the true flag has to give
        // for any values.
        QVERIFY(subCourseParts(true, hasSubCourse, lectures, attendance, purchased) == SubCourseParts{});
    }

    // Previous needs an index above 0, and next needs an index below count - 1. With one video
    // neither holds.
    void endOfVideoCover_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("first of three") << 0 << 3 << false << true;
        QTest::newRow("middle") << 1 << 3 << true << true;
        QTest::newRow("last") << 2 << 3 << true << false;
        QTest::newRow("only one") << 0 << 1 << false << false;
        // The intro sits before the list at -1, so next leads to the first video and there is
        // nothing to go back to.
        QTest::newRow("intro (-1), videos loaded") << -1 << 3 << false << true;
    }
    void endOfVideoCover()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QVERIFY(videoCover(index, count) == (VideoCover{previous, next}));
    }

    // The aspect depends on orientation and on a size class, and a wider ratio means a lower
    // player for the same width.
    void lecturePlayer_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("aspect");
        QTest::newRow("large landscape") << 1280.0 << 768.0 << 4.0;
        QTest::newRow("small landscape") << 480.0 << 300.0 << 8.0 / 3;
        QTest::newRow("large portrait") << 768.0 << 1280.0 << 16.0 / 9;
        QTest::newRow("small portrait") << 400.0 << 700.0 << 16.0 / 11;
        // Fixes the boundary: a width of exactly 500 still belongs to the small class. If it
        // counted as large, the landscape value would be 4 instead of 8/3.
        QTest::newRow("500 wide is small") << 500.0 << 400.0 << 8.0 / 3;
    }
    void lecturePlayer()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(double, aspect);
        QCOMPARE(lecturePlayerAspect(w, h), aspect);
    }

    void lectureContentsAndPlayer()
    {
        // The two counts are added as rows of 300 each: 3 + 2 = 5 rows give 1500. With both at 0
        // the result is 600, two rows and not none.
        QCOMPARE(lectureContentsHeight(900, 3, 2), 1500.0);
        QCOMPARE(lectureContentsHeight(900, 0, 0), 600.0); // each empty list still one row
        QCOMPARE(lecturePlayerContent(false, false, false), QStringLiteral("empty"));
        QCOMPARE(lecturePlayerContent(false, false, true), QStringLiteral("pdf"));
        // The first flag outranks the third: the pdf is chosen only when there is nothing to play.
        // The second flag switches the player to the web one.
        QCOMPARE(lecturePlayerContent(true, false, true), QStringLiteral("player"));
        QCOMPARE(lecturePlayerContent(true, true, false), QStringLiteral("web"));
    }

    void coursePageTaps()
    {
        // A tap toggles when the first count is above 0, or when the second and third values are
        // both set. The third call shows that the second value alone is not enough.
        QVERIFY(subCourseTapToggles(2, 0, 0));
        QVERIFY(!subCourseTapToggles(0, 0, 0));
        QVERIFY(!subCourseTapToggles(0, 1, 0));
        QVERIFY(subCourseTapToggles(0, 1, 1));
        QVERIFY(courseChatShown(2, 1));
        QVERIFY(!courseChatShown(0, 0));
        QVERIFY(!courseChatShown(2, 0)); // a later sub-course's lectures do not count
        // The width stops at 1000, but the height is still taken from the full 1840: 1840 / 3.27
        // is about 562.7. Deriving it from the limited width would give about 305.8.
        QCOMPARE(courseMediaSize(1840), QSizeF(1000, 1840 / 3.27));
    }

    // The QML side reads the same rules from the records' maps.
    void fromMaps()
    {
        // The blocked and locked keys are left out on purpose of the case and must read as 0.
        // Bought at "0.00" then gives the same results as that row in the bars table: a bar on
        // both pages and no chat.
        const QVariantMap lecture{{"id", 5}, {"is_purchased", 1}, {"price", "0.00"}};
        QCOMPARE(CoursePageRules::courseLectureBar(false, lecture), QStringLiteral("bar"));
        QVERIFY(!CoursePageRules::lectureChatShown(lecture));
        QVERIFY(CoursePageRules::lectureFloatingBarShown(false, lecture));
        // An empty map stands for no lecture, as a page may ask before its record has arrived.
        QVERIFY(!CoursePageRules::lectureChatShown({}));
        // This matches the table row for a sub-course that is not bought, with no lectures and no
        // attendance: note and floating bar both on.
        const QVariantMap details{{"sub_course", QVariantMap{{"id", 3}, {"has_attendance", 0}, {"is_purchased", 0}}},
                                  {"lectures", QVariantList()}};
        const QVariantMap parts = CoursePageRules::subCourseParts(false, details);
        QVERIFY(parts.value("noContent").toBool());
        QVERIFY(parts.value("floatingBar").toBool());
        QVERIFY(!CoursePageRules::subCourseParts(false, {}).value("floatingBar").toBool());
        // The class inside is an empty map, which is enough because only the number of classes in
        // the first sub-course matters, not their content.
        const QVariantMap course{{"sub_courses", QVariantList{QVariantMap{{"classes", QVariantList{QVariantMap()}}}}}};
        QVERIFY(CoursePageRules::courseChatShown(course));
        QCOMPARE(CoursePageRules::lecturePlayerContent({{"id", 1}}, {}), QStringLiteral("player"));
    }
};

// Runs with a core application only, so the tests need no display. A case that uses fonts, pixmaps
// or windows would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestCoursePageRules)
#include "tst_coursepagerules.moc"
