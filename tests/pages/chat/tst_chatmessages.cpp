/*
 * Loads the conversation page into a test window and checks it from three sides: the properties of
 * its QML items, the state of its controller, and the requests the local server recorded. Most
 * tests call open() and then waitForPages() before they act, so the loads of the opening don't mix
 * with what they go on to test. The poll and the attachment steps follow clock->advance(), while
 * replies and item updates need the real event loop; that is why the tests mix exact clock steps
 * with QTRY_ waits.
 */
#include "Await.h"
#include "FakeVoiceMedia.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "chat/ChatController.h"
#include "chat/ChatMessagesPage.h"
#include "chat/ChatRules.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>
#include <algorithm>
#include <functional>

using namespace std::chrono_literals;

// The conversation page over the stand-in's demo conversation (lecture 901,
// student 101, 25 messages over four days) on a manual clock, with fake voice
// media: the opening, the poll, older pages, the input bar and the leaving.
class TestChatMessages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    // Made anew for each test. Its `recorder` and `player` are the fakes behind the chat's voice
    // notes, so a test can hold back a stop or emit playback positions by hand.
    std::unique_ptr<FakeVoiceMedia> media;
    std::unique_ptr<ScopedManualClock> clock;

    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    // Null when no controller is registered, which is the state after leaving; the tests
    // dereference it only once a page is open.
    ChatController *chat() const { return ControllerRegistry::instance().findOrNull<ChatController>(); }
    // Null until the page item exists, so a test that doesn't go through open() can wait on it
    // with QTRY_VERIFY.
    ChatMessagesState *state() const
    {
        QQuickItem *page = item("chatMessagesPage");
        return page ? qvariant_cast<ChatMessagesState *>(page->property("pageState")) : nullptr;
    }
    // The `offset` of each user/messages request as text, in the order the server lists them. The
    // opening and every poll ask for "0", older pages for "1" and "2", so count("0") counts
    // refreshes. A query without an offset gives an empty string.
    QStringList offsets()
    {
        QStringList out;
        for (const auto &r : f.requestsTo("user/messages")) {
            const QString q = r.toObject().value("query").toString();
            static const QRegularExpression offset("offset=(\\d+)");
            out << offset.match(q).captured(1);
        }
        return out;
    }
    // Puts the home route under the chat route, so back() has somewhere to go. The page itself is
    // shown by the harness, from the address in the route table, and not by a root view. A check
    // that fails in here ends only this helper, not the test that called it.
    void open(const QVariantMap &args)
    {
        Router::instance().reset();
        Router::instance().toNamed(routes::home);
        QVERIFY(Router::instance().toNamed(routes::chatMessages, args));
        const RouteDef *def = RouteTable::instance().find(QString(routes::chatMessages));
        QVERIFY(def);
        QVERIFY(m_page.showPage(def->page));
        QTRY_VERIFY(m_page.loaded("pageLoader"));
        QVERIFY(state());
    }
    // The route arguments of a student. An invalid QVariant stands for a value that isn't given:
    // the student id in both cases, and the title when the page is opened from a notification.
    static QVariantMap student(bool fromNotification = false)
    {
        return {{"lectureId", 901},
                {"studentId", QVariant()},
                {"isTeacher", false},
                {"fromNotification", fromNotification},
                {"title", fromNotification ? QVariant() : QVariant("Kinematics: motion in a line")}};
    }
    // Waits until the first page is listed and the older pages the short list asks for have come.
    void waitForPages()
    {
        // Polling starts only after page 0 has come, so this also waits for the first page.
        QTRY_VERIFY(state()->polling());
        QTRY_VERIFY(!chat()->pageInFlight());
        // The in-flight flag can be clear just before the list asks for another page. Settling
        // gives the list time to ask, and the second wait then covers that request.
        m_page.settle();
        QTRY_VERIFY(!chat()->pageInFlight());
    }
    // The list scrolled to its top (the end of a list laid out bottom to top).
    void scrollToTop()
    {
        QQuickItem *list = item("chatList");
        // A ListView estimates its length from the rows it has created. Each pass creates rows
        // nearer the end and improves the estimate, so a single jump could stop short.
        for (int i = 0; i < 3; ++i) {
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            QTest::qWait(30);
        }
        // The top margin lies before the origin. With originY -1800 and a margin of 10, the very
        // top is contentY -1810.
        list->setProperty("contentY", list->property("originY").toDouble() - list->property("topMargin").toDouble());
        QTest::qWait(30);
    }
    QQuickItem *field() const { return item("messageField"); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
        // Starts at the real time, not at a fixed date: olderPagesAtTheTop() looks for a "Today"
        // pill, which needs messages dated on the clock's own day.
        clock = std::make_unique<ScopedManualClock>(QDateTime::currentDateTimeUtc());
        media = std::make_unique<FakeVoiceMedia>();
        f.signIn(QStringLiteral("student-token-101"), 3);
    }
    void cleanup()
    {
        // The page goes first, while the media and the clock it uses still exist; `leaving` shows
        // that this reset stops tickers and releases the player. The clock goes last.
        m_page.reset();
        Router::instance().reset();
        f.cleanup();
        media.reset();
        clock.reset();
    }

    // The list emptied before page 0 is asked for, the poll only after it came, then every 5 s.
    void openingEmptiesThenPolls()
    {
        // Registered before the page opens, so that leftovers can be planted in it: a stale
        // message, a picked file and the voice flag. The page has to take over this same
        // controller and clear it.
        auto *c = ControllerRegistry::instance().put(new ChatController);
        c->messages().append({models::chat::Messages::local(7, QString("stale"), {}, {}, {}, {}, {})});
        c->setPickedFiles({"/tmp/a.pdf"});
        c->setIsVoiceMessage(true);
        // The 400 ms delay keeps page 0 on its way while the checks after open() run; with a quick
        // reply the empty list could be missed.
        QVERIFY(f.server.script(QJsonObject{{"path", "user/messages"}, {"delay_ms", 400}, {"own_reply", true}}));
        open(student());
        QCOMPARE(chat(), c);
        QCOMPARE(c->messages().count(), 0);
        QVERIFY(c->pickedFiles().isEmpty());
        QVERIFY(!c->isVoiceMessage());
        QVERIFY(!c->isAttachOpen());
        QVERIFY(!state()->polling());
        // No tick while page 0 is on its way.
        clock->advance(10s);
        // Ten seconds are two poll intervals, yet the request of the opening is still the only
        // one.
        QCOMPARE(offsets(), QStringList{"0"});
        QTRY_VERIFY(state()->polling());
        // A lower bound, because older pages may already have joined the ten messages of page 0.
        QVERIFY(c->messages().count() >= 10);
        waitForPages();
        const int zeros = int(offsets().count("0"));
        QCOMPARE(zeros, 1);
        // waitForPages() doesn't move the manual clock, so the interval still counts from the
        // start of the poll: nothing at 4999 ms, the request at 5000 ms.
        clock->advance(4999ms);
        QCOMPARE(int(offsets().count("0")), 1);
        clock->advance(1ms);
        QTRY_COMPARE(int(offsets().count("0")), 2);
        // The next tick is given only when this reply is in, so the third request doesn't depend
        // on how a tick meets a running refresh.
        QTRY_VERIFY(!c->refreshInFlight());
        clock->advance(5s);
        QTRY_COMPARE(int(offsets().count("0")), 3);
        // Each message once.
        QSet<qint64> ids;
        for (const auto &m : c->messages().records())
            ids.insert(m.id.value_or(0));
        // Repeated page 0 replies bring messages that are already listed. If they were appended
        // instead of merged, there would be more rows than distinct ids.
        QCOMPARE(ids.size(), c->messages().count());
        QCOMPARE(item("chatTitle")->property("text").toString(), QString("Kinematics: motion in a line"));
        QCOMPARE(item("chatPartner")->property("text").toString(), QString("Omar Saleh"));
    }

    // Reaching the top asks pages 1 and 2 (10 and 5 messages), then nothing more.
    void olderPagesAtTheTop()
    {
        open(student());
        waitForPages();
        // Today's pill says so; at the top, the oldest day is named.
        QVERIFY(m_page.itemWithText(translate("Today")));
        // Two older pages need two rounds; the others show that reaching the top again asks for
        // nothing more.
        for (int i = 0; i < 6; ++i) {
            scrollToTop();
            QTRY_VERIFY(!chat()->pageInFlight());
        }
        // Ten from page 0, ten from page 1 and five from page 2.
        QTRY_COMPARE(chat()->messages().count(), 25);
        QStringList pages = offsets();
        pages.removeAll("0");
        QCOMPARE(pages, (QStringList{"1", "2"}));
        QVERIFY(!chat()->olderAvailable());
        scrollToTop();
        m_page.settle();
        // The records run from newest to oldest, so the last one carries the oldest day.
        const QString oldest = chat::dayKey(chat()->messages().records().last().createdAt.value_or(QString()));
        QVERIFY(m_page.itemWithText(ChatRules::dayLabel(oldest)));
        // A row without its day's pill is as tall as its message: no room kept for a pill
        // (or a pin) that a reused row no longer shows.
        auto *content = item("chatList")->property("contentItem").value<QQuickItem *>();
        int plain = 0;
        for (QQuickItem *row : content->childItems()) {
            QQuickItem *line = PageHarness::item(row, QStringLiteral("messageRow"));
            // Leaves out hidden rows, content children that hold no message, and rows with a pill,
            // which are rightly taller than their message.
            if (!row->isVisible() || !line || PageHarness::item(row, QStringLiteral("dayPill")))
                continue;
            QCOMPARE(row->height(), line->parentItem()->height());
            ++plain;
        }
        // Without this the loop could pass having compared no row at all.
        QVERIFY(plain > 0);
        QCOMPARE(namelessControls(m_page.view()), QStringList());
    }

    // Two files: "2 files", the field read-only without a hint, no record button; a tap drops them.
    void pickedFilesChip()
    {
        open(student());
        waitForPages();
        QVERIFY(shown(item("attachButton")));
        QCOMPARE(field()->property("placeholderText").toString(), translate("Write Message"));
        chat()->setPickedFiles({"/tmp/a.png", "/tmp/b.pdf"});
        QTRY_VERIFY(shown(item("pickedChip")));
        QCOMPARE(item("pickedLabel")->property("text").toString(), "2 " + translate("files"));
        QVERIFY(field()->property("readOnly").toBool());
        QCOMPARE(field()->property("placeholderText").toString(), QString());
        QVERIFY(!shown(item("recordButton")));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        // Lets the chip reach its final place, so that the click lands on it.
        m_page.settle();
        m_page.click(item("pickedChip"));
        QTRY_VERIFY(chat()->pickedFiles().isEmpty());
        QVERIFY(!chat()->isVoiceMessage());
        QVERIFY(!field()->property("readOnly").toBool());
        QVERIFY(shown(item("recordButton")));
    }

    // While recording, the send waits for the recorder's stop, then the note goes up as "voice".
    void sendWhileRecording()
    {
        open(student());
        waitForPages();
        PEXA_AWAIT(chat()->startRecording());
        QVERIFY(chat()->isRecording());
        QTRY_VERIFY(shown(item("recordingBox")));
        QVERIFY(field()->property("readOnly").toBool());
        // The fake's stop now stays unfinished until release(), which opens a gap between the tap
        // and the send.
        media->recorder->holdStop = true;
        m_page.click(item("sendButton"));
        // That nothing is sent can't be waited for with QTRY_, so a fixed pause gives a premature
        // request time to show up.
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("user/send_message").size(), 0);
        media->recorder->release();
        QTRY_COMPARE(f.requestsTo("user/send_message").size(), 1);
        const QString body = f.requestsTo("user/send_message").first().toObject().value("body").toString();
        QVERIFY(body.contains("voice"));
        QTRY_VERIFY(chat()->messages().at(0).type == QString("voice"));
    }

    // The recording wave moves only while recording: a running animation redraws the page at every frame.
    void recordingWaveOnlyWhileRecording()
    {
        open(student());
        waitForPages();
        // The bars' animations, found through the box's items.
        QList<QObject *> bars;
        // Walks the visual tree, since delegates are reached there as child items, and takes from
        // each item only the animations it owns directly. Searching deeper at every step would
        // list the same animation more than once.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
            bars += at->findChildren<QObject *>("recordingWave", Qt::FindDirectChildrenOnly);
            for (QQuickItem *child : at->childItems())
                collect(child);
        };
        collect(item("recordingBox"));
        // Fixes the number of bars first, so that a later count of 0 means they stand still and
        // not that none were found.
        QCOMPARE(bars.size(), 7);
        const auto moving = [&bars] {
            return int(
                std::count_if(bars.begin(), bars.end(), [](QObject *a) { return a->property("running").toBool(); }));
        };
        QCOMPARE(moving(), 0);
        PEXA_AWAIT(chat()->startRecording());
        QTRY_VERIFY(shown(item("recordingBox")));
        QCOMPARE(moving(), 7);
        PEXA_AWAIT(chat()->cancelRecording());
        QTRY_VERIFY(!shown(item("recordingBox")));
        QCOMPARE(moving(), 0);
    }

    // A refused text comes back into the field; nothing to send does nothing.
    void refusedTextComesBack()
    {
        open(student());
        waitForPages();
        // The field is still empty here, so this tap must send nothing.
        m_page.click(item("sendButton"));
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("user/send_message").size(), 0);
        QVERIFY(f.script("user/send_message", QJsonObject{{"success", false}, {"message", "Not now"}}));
        m_page.click(field());
        m_page.type("hello");
        QCOMPARE(field()->property("text").toString(), QString("hello"));
        m_page.click(item("sendButton"));
        // Checked without waiting: the field empties on the tap, and only the refusal, waited for
        // on the next line, brings the text back.
        QCOMPARE(field()->property("text").toString(), QString());
        QTRY_COMPARE(field()->property("text").toString(), QString("hello"));
        QCOMPARE(f.lastBody("user/send_message").value("message").toString(), QString("hello"));
        QCOMPARE(f.shown(), QStringList{"Not now"});
    }

    // The panel's steps: open "Audio" after 50 ms and "File" 100 ms later; close "File" at once, "Audio" 50 ms later.
    void attachmentPanelSteps()
    {
        open(student());
        waitForPages();
        QSignalSpy steps(state(), &ChatMessagesState::attachStep);
        m_page.click(item("attachButton"));
        QVERIFY(chat()->isAttachOpen());
        QCOMPARE(steps.size(), 0);
        clock->advance(50ms);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.at(0), (QVariantList{"audio", true}));
        // 50 + 99 = 149 ms after the tap, one short of the "file" step at 150 ms.
        clock->advance(99ms);
        QCOMPARE(steps.size(), 1);
        clock->advance(1ms);
        QCOMPARE(steps.at(1), (QVariantList{"file", true}));
        QTRY_VERIFY(shown(item("attachFile")));
        m_page.settle();
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.click(item("attachVeil"));
        QVERIFY(!chat()->isAttachOpen());
        // The spy keeps all steps in order. The openings hold places 0 and 1, so the closings
        // start at 2, in reverse order.
        QCOMPARE(steps.at(2), (QVariantList{"file", false}));
        clock->advance(50ms);
        QCOMPARE(steps.at(3), (QVariantList{"audio", false}));
        QTRY_VERIFY(!shown(item("attachAudio")));
    }

    // Leaving: no ticker left, the player released, the notification mark kept.
    void leaving()
    {
        open(student(true));
        waitForPages();
        QVERIFY(constans().chatOpenedFromNotification());
        chat()->playVoice(50018, f.server.restRoot() + "chat_files/50018/voice.wav");
        QVERIFY(media->player);
        // Makes sure a ticker was running, so that the count of 0 after the reset proves it was
        // stopped.
        QVERIFY(clock->activeTickers() > 0);
        m_page.reset();
        QCOMPARE(clock->activeTickers(), 0);
        QVERIFY(media->player->calls.contains("release"));
        Router::instance().back();
        QVERIFY(constans().chatOpenedFromNotification());
    }

    // Back in the root view: the page's own controller is unregistered at once
    // but outlives the page sliding out, so its bindings never meet a null one.
    void leavingInTheRootView()
    {
        // A QML binding that reads a property of null only logs a TypeError, and the test would
        // pass all the same; this turns such a warning into a failure.
        QTest::failOnWarning(QRegularExpression("TypeError"));
        // Unlike open(), this runs the application's root view, so the router's own page handling
        // creates and removes the page.
        QVERIFY(m_page.show(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/MyApp.qml")), QSize(1280, 768)));
        Router::instance().setHome(m_page.writeFile("Blank.qml", "import QtQuick\nItem {}\n"));
        QVERIFY(Router::instance().toNamed(routes::chatMessages, student()));
        QTRY_VERIFY(state());
        waitForPages();
        // A QPointer turns null when its object is destroyed, which lets the test tell
        // "unregistered" from "deleted".
        const QPointer<ChatController> c = chat();
        QVERIFY(c);
        QCOMPARE(ControllerRegistry::instance().ownerOf("ChatController"), Router::instance().currentRouteId());
        const QPointer<QQuickItem> page = item("chatMessagesPage");
        QVERIFY(Router::instance().back());
        // No waiting here: the controller must be out of the registry by the time back() returns,
        // while page and controller are destroyed later.
        QVERIFY(!ControllerRegistry::instance().isRegistered<ChatController>());
        QTRY_VERIFY(!page);
        QTRY_VERIFY(!c);
    }

    // The demo files conversation (lecture 903): a picture opens its page, a "file:" document nothing.
    void fileTaps()
    {
        QVariantMap args = student();
        args.insert("lectureId", 903);
        open(args);
        waitForPages();
        // A ListView creates rows only near the visible part, so the picture's chip can be found
        // only after scrolling to the older end.
        QMetaObject::invokeMethod(item("chatList"), "positionViewAtEnd");
        m_page.settle();
        // Searches depth first for a visible chip with this file name; null when its row isn't
        // created or shown.
        const auto chip = [this](const QString &name) -> QQuickItem * {
            std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *i) -> QQuickItem * {
                if (i->objectName() == "fileChip" && i->isVisible() && i->property("name").toString() == name)
                    return i;
                for (QQuickItem *child : i->childItems())
                    if (QQuickItem *found = find(child))
                        return found;
                return nullptr;
            };
            return find(item("chatList"));
        };
        QQuickItem *picture = chip("board.png");
        QVERIFY(picture);
        // Marks where the log stands, so the loop below looks only at requests made since. It
        // checks paths, not the count, because other requests may come in between.
        const qsizetype before = f.server.requests().size();
        QMetaObject::invokeMethod(item("chatList"), "positionViewAtBeginning");
        m_page.settle();
        QQuickItem *local = chip("hosts");
        QVERIFY(local);
        m_page.click(local);
        QTest::qWait(100);
        QCOMPARE(Router::instance().current(), QString(routes::chatMessages));
        QVERIFY(!Overlay::instance().loading());
        const QJsonArray after = f.server.requests();
        for (qsizetype i = before; i < after.size(); ++i)
            QVERIFY(!after.at(i).toObject().value("path").toString().startsWith("chat_files"));
        QMetaObject::invokeMethod(item("chatList"), "positionViewAtEnd");
        m_page.settle();
        // Looked up again, since scrolling away and back may have destroyed or reused the row that
        // `picture` pointed to.
        m_page.click(chip("board.png"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::fullImage));
        QVERIFY(Router::instance().arguments().value("pictureAddress").toString().startsWith("http://127.0.0.1"));
    }

    // Sets most states straight on the controller and its model, without an upload or a real
    // recording, so that each picture shows a fixed moment.
    void screenshots()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        open(student());
        waitForPages();
        for (int i = 0; i < 4; ++i) {
            scrollToTop();
            QTRY_VERIFY(!chat()->pageInFlight());
        }
        auto *c = chat();
        // A playing voice note, a pending and a failed file of our own.
        c->playVoice(50017, f.server.restRoot() + "chat_files/50017/voice.wav");
        // The position is emitted by hand to show the note partly played: 800 of 2000, or 40 %.
        Q_EMIT media->player->durationChanged(2000);
        Q_EMIT media->player->positionChanged(800);
        using models::chat::Messages;
        // Negative ids keep these local messages apart from the server's. Both go in at index 0,
        // the newest end, so -90, inserted second, comes before -91.
        c->messages().insert(0, Messages::local(-91, {}, {}, chat::localIsoNow(), "/tmp/failed-homework.pdf", "doc",
                                                "failed-homework.pdf"));
        c->messages().setFailed(-91, true);
        c->messages().insert(
            0, Messages::local(-90, {}, {}, chat::localIsoNow(), "/tmp/board-photo.png", "image", "board-photo.png"));
        c->messages().setProgress(-90, 40);
        QMetaObject::invokeMethod(item("chatList"), "positionViewAtBeginning");
        m_page.shot("chat-conversation");
        // The row is found by id, as the two inserted messages have shifted the indexes.
        QMetaObject::invokeMethod(item("chatList"), "positionViewAtIndex",
                                  Q_ARG(int, c->messages().indexOfId(std::optional<qint64>(50017))),
                                  Q_ARG(int, 1 /* ListView.Center */));
        m_page.shot("chat-voice-notes");
        scrollToTop();
        m_page.shot("chat-earlier-days");

        c->setPickedFiles({"/tmp/lecture-notes.pdf"});
        m_page.shot("chat-file-chip");
        c->setPickedFiles({});
        c->setIsRecording(true);
        m_page.shot("chat-recording");
        c->setIsRecording(false);
        c->toggleAttachAnimation();
        // More than the 150 ms that both opening steps take.
        clock->advance(200ms);
        m_page.shot("chat-attachments");
    }

    // Signs in again over the student from init(). The arguments are written out because a
    // teacher's page has to name the student, which student() leaves open.
    void teacherScreenshot()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        f.signIn(QStringLiteral("teacher-token-202"), 2);
        open({{"lectureId", 901},
              {"studentId", 101},
              {"isTeacher", true},
              {"fromNotification", false},
              {"title", "Kinematics: motion in a line"}});
        waitForPages();
        m_page.shot("chat-teacher");
        for (int i = 0; i < 3; ++i) {
            scrollToTop();
            QTRY_VERIFY(!chat()->pageInFlight());
        }
        QMetaObject::invokeMethod(item("chatList"), "positionViewAtIndex",
                                  Q_ARG(int, chat()->messages().indexOfId(std::optional<qint64>(50004))),
                                  Q_ARG(int, 1 /* ListView.Center */));
        m_page.shot("chat-teacher-pinned");
        // Beside every text bubble, own or not, of the rows on screen.
        std::function<int(QQuickItem *)> pins = [&pins](QQuickItem *i) {
            int n = i->objectName() == "pinControl" && i->isVisible() ? 1 : 0;
            for (QQuickItem *child : i->childItems())
                n += pins(child);
            return n;
        };
        // A lower bound, because the number of rows on screen depends on the layout.
        QVERIFY(pins(item("chatList")) >= 5);
        QCOMPARE(namelessControls(m_page.view()), QStringList());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc file has to be included after it.
QTEST_MAIN(TestChatMessages)
#include "tst_chatmessages.moc"
