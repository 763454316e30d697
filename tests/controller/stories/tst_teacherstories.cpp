#include "core/time/Clock.h"
#include "core/widgets/Overlay.h"
#include "models/HomeModels.h"
#include "student/stories/StoryContents.h"
#include "student/stories/StoryPages.h"
#include "student/stories/StoryView.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// The teacher home as the story pages see it: its groups, its page and its marks.
struct TeacherHost : StoryHost
{
    QList<models::home::StoryModel> held;
    int page = 0;
    QList<int> seen;
    QList<std::pair<int, int>> previewsEnded;
    int pageIndex() const override { return page; }
    void setPageIndex(int index) override { page = index; }
    int groupCount() const override { return int(held.size()); }
    void changeStorySeenStatus(int id) override { seen.append(id); }
    QList<models::home::StoryModel> groups() const override { return held; }
    void endStoryPreview(int group, int file) override { previewsEnded.append({group, file}); }
    bool teacher() const override { return true; }
};

models::home::StoryModel group(const char *json)
{
    const auto read = models::readBytes<models::home::StoryModel>(QByteArray(json));
    return read.ok() ? *read.value : models::home::StoryModel{};
}

// Three groups of one picture each (ids 1, 2, 3), the first one live with an
// unbought host video (a preview of 10 s) before its picture.
QList<models::home::StoryModel> threeGroups(bool liveFirst = false)
{
    QList<models::home::StoryModel> out;
    if (liveFirst)
        out << group("{\"id\":1,\"name\":\"Live\",\"is_live\":1,\"stories_files\":["
                     "{\"id\":71,\"url\":\"https://example.test/live\",\"is_video\":1,\"is_vimeo\":1,"
                     "\"is_purchased\":0,\"time_to_show\":10,\"class_id\":301,\"course_id\":31,\"sub_course_id\":310},"
                     "{\"id\":72,\"url\":\"https://example.test/a.png\",\"is_video\":0}]}");
    else
        out << group(
            R"({"id":1,"name":"One","is_live":0,"stories_files":[{"id":11,"url":"https://example.test/1.png"}]})");
    out << group(R"({"id":2,"name":"Two","is_live":0,"stories_files":[{"id":21,"url":"https://example.test/2.png"}]})")
        << group(
               R"({"id":3,"name":"Three","is_live":0,"stories_files":[{"id":31,"url":"https://example.test/3.png"}]})");
    return out;
}

// The teacher's story pages over the fake host, opened on `page`, with that group's page started.
struct Pages
{
    ScopedManualClock clock;
    std::shared_ptr<TeacherHost> host = std::make_shared<TeacherHost>();
    StoryPagesState pages;
    std::unique_ptr<StoryGroupState> shown;
    std::unique_ptr<QSignalSpy> closed, moves;

    explicit Pages(int page, bool liveFirst = false)
    {
        host->held = threeGroups(liveFirst);
        host->page = page;
        pages.setTeacher(true);
        pages.setHost(host);
        closed = std::make_unique<QSignalSpy>(&pages, &StoryPagesState::closed);
        moves = std::make_unique<QSignalSpy>(pages.pager(), &StoryPager::moveRequested);
        pages.start();
        shown = std::make_unique<StoryGroupState>();
        shown->setPages(&pages);
        shown->setIndex(pages.initialPage());
        shown->start();
        shown->view()->start();
    }
};
} // namespace

// The teacher's story pages on the manual clock: which item each file becomes,
// how a group's end closes the pages while a forward tap moves on, where the
// pages open, and the subscribe dialog after an unbought live preview.
class TestTeacherStories : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Overlay::instance().reset(); }
    void cleanup() { Overlay::instance().reset(); }

    void itemRule_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<bool>("untilVideoEnd");
        const QString image = R"({"is_video":0})";
        const QString video = R"({"is_video":1,"is_vimeo":0,"duration":"00:00:40"})";
        const QString hostVideo = R"({"is_video":1,"is_vimeo":1,"duration":"00:00:40"})";
        const int I = StoryItem::Image, V = StoryItem::Video, L = StoryItem::Live;
        QTest::newRow("live, image") << R"({"is_live":1})" << image << I << qint64(6) << false;
        QTest::newRow("live, video") << R"({"is_live":1})" << video << I << qint64(6) << false;
        QTest::newRow("live, host video: a day") << R"({"is_live":1})" << hostVideo << L << qint64(86400) << false;
        QTest::newRow("not live, image") << R"({"is_live":0})" << image << I << qint64(6) << false;
        QTest::newRow("not live, video of another kind") << R"({"is_live":0})" << video << I << qint64(6) << false;
        QTest::newRow("not live, host video: its duration")
            << R"({"is_live":0})" << hostVideo << V << qint64(40) << false;
        QTest::newRow("not live, host video without duration: to its end")
            << R"({"is_live":0})"
            << R"({"is_video":1,"is_vimeo":1})" << V << qint64(86400) << true;
        QTest::newRow("not live, host video of an unreadable duration: to its end")
            << R"({"is_live":0})"
            << R"({"is_video":1,"is_vimeo":1,"duration":"soon"})" << V << qint64(86400) << true;
        QTest::newRow("is_live missing, image") << R"({})" << image << I << qint64(6) << false;
        QTest::newRow("is_live missing, video") << R"({})" << video << I << qint64(6) << false;
        QTest::newRow("is_live missing, host video") << R"({})" << hostVideo << I << qint64(6) << false;
    }
    void itemRule()
    {
        QFETCH(QString, group);
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(qint64, seconds);
        QFETCH(bool, untilVideoEnd);
        const auto g = models::readBytes<models::home::StoryModel>(group.toUtf8());
        const auto f = models::readBytes<models::home::StoryItemModel>(file.toUtf8());
        QVERIFY(g.ok() && f.ok());
        const auto rule = StoryGroupState::teacherRuleFor(*g.value, *f.value);
        QCOMPARE(int(rule.kind), kind);
        QCOMPARE(std::chrono::duration_cast<std::chrono::seconds>(rule.duration).count(), seconds);
        QCOMPARE(rule.untilVideoEnd, untilVideoEnd);
    }

    void durationTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("micros"); // -1: unreadable
        QTest::newRow("1:02:03.5") << "1:02:03.5" << qint64(3723500000);
        QTest::newRow("45") << "45" << qint64(45000000);
        QTest::newRow("a fraction to the microsecond") << "0.0000015" << qint64(2);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("words") << "soon" << qint64(-1);
        QTest::newRow("a part that is no number") << "1:xx:03" << qint64(-1);
        QTest::newRow("four parts") << "1:2:3:4" << qint64(-1);
        QTest::newRow("nothing long") << "00:00:00" << qint64(-1);
    }
    void durationTexts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, micros);
        const auto read = StoryGroupState::readDuration(text);
        QCOMPARE(read ? read->count() : qint64(-1), micros);
    }

    // The first of three groups plays to its end: the pages close, no move to the second.
    void aGroupEndingOnItsOwnClosesThePages()
    {
        Pages p(0);
        p.clock.advance(6100ms);
        QCOMPARE(p.closed->count(), 1);
        QCOMPARE(p.moves->count(), 0);
        QCOMPARE(p.host->page, 0);
        // Watched as its only story started (the host keeps one mark per id).
        QVERIFY(p.host->seen.contains(1));
        QVERIFY(!p.host->seen.contains(2));
    }

    // A forward tap on the same story moves on to the second group instead.
    void aForwardTapOnTheLastStoryMovesOn()
    {
        Pages p(0);
        p.clock.advance(2000ms);
        p.shown->view()->nextPressed();
        p.shown->view()->nextReleased();
        QCOMPARE(p.closed->count(), 0);
        QCOMPARE(p.moves->count(), 1);
        QCOMPARE(p.moves->at(0).at(0).toInt(), 1);
        QCOMPARE(p.moves->at(0).at(1).toInt(), 500);
        QCOMPARE(p.host->page, 1);
    }

    // Reopened on another bubble, the pages start at that group whatever was shown last.
    void thePagesOpenOnTheTappedGroup()
    {
        Pages first(0);
        first.shown->view()->nextPressed();
        first.shown->view()->nextReleased();
        QCOMPARE(first.host->page, 1);
        Pages again(2);
        QCOMPARE(again.pages.initialPage(), 2);
        QCOMPARE(again.shown->view()->groupId(), 3);
        // Past the last group the pages close.
        again.shown->view()->nextReleased();
        QCOMPARE(again.closed->count(), 1);
    }

    // An unbought live file: after its 10 s the dialog with the class, course and
    // sub-course ids; once it closes the preview is over and the next item plays.
    void anUnboughtLivePreviewAsksToSubscribe()
    {
        Pages p(0, true);
        StoryGroupState *g = p.shown.get();
        QCOMPARE(g->items().size(), 2);
        StoryItem *live = g->items().at(0);
        QCOMPARE(live->kind(), StoryItem::Live);
        QVERIFY(!live->purchased());
        QCOMPARE(live->timeToShow(), 10);
        StoryLiveState state;
        state.setItem(live);
        state.start();
        p.clock.advance(9000ms);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        p.clock.advance(1100ms);
        QVERIFY(state.timeUp());
        QTRY_COMPARE(Overlay::instance().dialogCount(), 1);
        const QVariantMap shown = Overlay::instance().dialogs().at(0).toMap().value("properties").toMap();
        QCOMPARE(shown.value("childSource").toString(), stories::subscribeDialogSource());
        const QVariantMap ids = shown.value("childProperties").toMap();
        QCOMPARE(ids.value("lectureId").toLongLong(), 301);
        QCOMPARE(ids.value("courseId").toLongLong(), 31);
        QCOMPARE(ids.value("subCourseId").toLongLong(), 310);
        QCOMPARE(g->view()->currentIndex(), 0); // held until the dialog closes
        Overlay::instance().back();
        QTRY_COMPARE(g->view()->currentIndex(), 1);
        QCOMPARE(p.host->previewsEnded, (QList<std::pair<int, int>>{{0, 0}}));
    }
};

QTEST_MAIN(TestTeacherStories)
#include "tst_teacherstories.moc"
