// The conversation page over 2,000 messages of mixed kinds across 60 days (one
// scripted page): time from the push to the first frame of the filled list,
// the frame intervals while a script scrolls from the newest to the oldest
// 60 px a frame (median and worst), the resident memory at the first frame and
// at the end; then a 64 MB chat document's download time and the rise of the
// resident memory meanwhile. Run it on a real X display (Xvfb).
#include "Await.h"
#include "BenchLoop.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "chat/ChatController.h"
#include "chat/ChatDownload.h"
#include "core/platform/ResidentMemory.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/utils/Language.h"
#include "core/utils/UrlLauncher.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using bench::FrameClock;
using bench::median;
using bench::spin;
using bench::waitFor;

// Also the total in the scripted reply and the count scrolling() waits for, so all three change
// together.
constexpr int kMessages = 2000;
constexpr qreal kStep = 60;

// Newest first, 60 days back from now: texts in both scripts, pictures, documents and voice notes.
QJsonObject conversation(const QString &restRoot)
{
    // One reading of the time for the whole list, so the spacing is even. The span is 5,184,000
    // seconds, which puts messages 2,592 seconds (43.2 minutes) apart; message 1000 is 30 days
    // old. The span is 64-bit because span * i reaches about 10 billion, beyond 32 bits.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const qint64 span = 60LL * 24 * 3600;
    QJsonArray list;
    for (int i = 0; i < kMessages; ++i) {
        // Out of every ten messages one is a picture, one a document and one a voice note, and the
        // other seven are text: 200 of each attachment kind and 1,400 texts. Attachments have an
        // empty message, and texts have an empty type and a null file.
        const int kind = i % 10;
        QString type, file, name, text;
        if (kind == 3) {
            type = "image", name = "board.png", file = restRoot + "pictures/course/1.png";
        } else if (kind == 6) {
            // Each document has its own name, written as a full Windows path with backslashes, but
            // all of them point to the same file on the server.
            type = "doc", name = "C:\\Users\\Sara\\notes-" + QString::number(i) + ".pdf",
            file = restRoot + "chat_files/demo/notes.pdf";
        } else if (kind == 8) {
            type = "voice", name = "answer.wav", file = restRoot + "chat_files/demo/answer.wav";
        } else {
            text = i % 2 ? QStringLiteral("Message %1 about the lecture, a line or two long.").arg(i)
                         : QStringLiteral("رسالة %1 عن الدرس").arg(i);
        }
        // Ids fall from 100000 to 98001 as the messages get older, so id order and time order
        // agree. The flags repeat at different intervals (3, 5 and 17) and so combine in many
        // ways; message 0 is not the user's own, is unread and is pinned.
        list.append(QJsonObject{{"id", 100000 - i},
                                {"message", text},
                                {"my_message", i % 3 ? 1 : 0},
                                {"created_at", now.addSecs(-span * i / kMessages).toString(Qt::ISODate)},
                                {"read_at", i % 5 ? QJsonValue("2026-01-01T00:00:00Z") : QJsonValue()},
                                {"pinned", i % 17 == 0 ? 1 : 0},
                                {"type", type},
                                {"file", file.isEmpty() ? QJsonValue() : QJsonValue(file)},
                                {"file_name", name}});
    }
    // The id must match the lectureId passed with the route in scrolling().
    QJsonObject lecture{{"id", 901},
                        {"course_id", 9},
                        {"sub_course_id", 91},
                        {"created_at", "2026-09-01T08:00:00Z"},
                        {"updated_at", "2026-09-01T08:00:00Z"},
                        {"name", QJsonObject{{"en", "Kinematics"}, {"ar", "الحركة"}}}};
    return {
        {"success", true},
        {"data", QJsonObject{{"name", "Omar Saleh"}, {"messages", list}, {"total", kMessages}, {"lecture", lecture}}}};
}

// Returns 0 or a code for the step that failed: 1 for the setup, 2 if the messages never all
// arrived, 3 if no frame followed them, 4 if the list is missing, 5 if scrolling stopped producing
// frames. main() prints it and exits with it.
int scrolling(StandInFixture &f)
{
    if (!f.server.script(QJsonObject{
            {"path", "user/messages"}, {"status", 200}, {"times", -1}, {"body", conversation(f.server.restRoot())}}))
        return 1;
    PageHarness page;
    // An empty page is shown first, so creating the window is not part of the time from the push.
    if (!page.showPage({}, QByteArray("Item {}")))
        return 1;
    FrameClock frames(page.view());
    // Taken from the frame clock itself, because it is later subtracted from the swap times
    // recorded there.
    const qint64 t0 = frames.clock.nsecsElapsed();
    Router::instance().toNamed(routes::home);
    Router::instance().toNamed(routes::chatMessages, {{"lectureId", 901},
                                                      {"studentId", QVariant()},
                                                      {"isTeacher", false},
                                                      {"fromNotification", false},
                                                      {"title", "Kinematics"}});
    // The route's page is looked up and put into the loader by hand; the navigation above supplies
    // the arguments.
    const RouteDef *def = RouteTable::instance().find(QString(routes::chatMessages));
    QQuickItem *loader = page.item(QStringLiteral("pageLoader"));
    loader->setProperty("source", def->page);
    // Looked up only after the page is loaded. A null result is tested before the wait, whose
    // condition dereferences it.
    auto *chat = ControllerRegistry::instance().findOrNull<ChatController>();
    if (!chat || !waitFor([&] { return chat->messages().count() == kMessages; }))
        return 2;
    // The number of swaps so far is the index of the next one: after 12 swaps, swaps[12] is the
    // first frame that finished once all messages were in the controller.
    const size_t filledAt = frames.swaps.size();
    if (!waitFor([&] { return frames.swaps.size() > filledAt; }))
        return 3;
    const double firstFrameMs = double(frames.swaps[filledAt] - t0) / 1e6;
    const long rssFirst = residentKilobytes();

    QQuickItem *list = page.item(QStringLiteral("chatList"));
    if (!list)
        return 4;
    std::vector<double> intervals;
    size_t seen = frames.swaps.size();
    // The wait above guarantees at least one swap, so back() has an element to return.
    qint64 last = frames.swaps.back();
    // From the newest at the bottom up to the oldest, one step per drawn frame.
    while (list->property("contentY").toReal() - list->property("originY").toReal() > 0) {
        // The distance to the top is measured from originY and read again on each pass, because a
        // ListView can move its origin as it learns the real heights of its rows. With 150 px left
        // it takes three steps, to 90, 30 and -30, and then stops.
        list->setProperty("contentY", list->property("contentY").toReal() - kStep);
        if (!waitFor([&] { return frames.swaps.size() > seen; }, 10000))
            return 5;
        // If several frames were swapped during one wait, they count as a single interval, from
        // the previous step's last swap to the newest one.
        seen = frames.swaps.size();
        intervals.push_back(double(frames.swaps.back() - last) / 1e6);
        last = frames.swaps.back();
    }
    const long rssEnd = residentKilobytes();
    // The worst interval falls back to 0 when nothing was scrolled, since max_element on an empty
    // vector gives an end iterator that must not be dereferenced.
    std::printf("result first_frame_ms=%.2f frame_median_ms=%.2f frame_worst_ms=%.2f frames=%zu rss_first_kb=%ld "
                "rss_end_kb=%ld\n",
                firstFrameMs, median(intervals),
                intervals.empty() ? 0.0 : *std::max_element(intervals.begin(), intervals.end()), intervals.size(),
                rssFirst, rssEnd);
    std::fflush(stdout);
    return 0;
}

int download(StandInFixture &f)
{
    // Deleted with its contents when the function returns, so the size of the saved file has to be
    // read before that.
    QTemporaryDir folder;
    ChatDownload::setFolder(folder.filePath("PEXA"));
    // Replaces the opener with one that only reports success, so the finished download does not
    // start a viewer during the measurement.
    UrlLauncher::instance().setOpener([](const QUrl &) { return true; });
    const long before = residentKilobytes();
    // Starting from the first reading keeps the reported rise from ever being negative.
    long peak = before;
    QTimer sampler;
    // Samples the memory every 20 ms, but only while events are being handled; a shorter peak
    // between two samples is not seen.
    QObject::connect(&sampler, &QTimer::timeout, [&peak] { peak = std::max(peak, residentKilobytes()); });
    sampler.start(20);
    QElapsedTimer t;
    t.start();
    auto awaited =
        pexa::test::awaitTask(ChatDownload::open(f.server.restRoot() + "chat_files/big/lecture-recording.pdf"));
    const qint64 ms = t.elapsed();
    sampler.stop();
    // Reset before the failure checks, so the replacement does not stay in place on any path out.
    UrlLauncher::instance().setOpener({});
    if (!awaited)
        return 6;
    const ChatDownload::Result got = awaited.take();
    if (!got.saved)
        return 6;
    std::printf("result download_ms=%lld size_mb=%.1f rss_rise_kb=%ld\n", static_cast<long long>(ms),
                double(QFileInfo(got.path).size()) / (1024 * 1024), peak - before);
    std::fflush(stdout);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    StandInFixture f;
    // init() runs only if the server has started.
    if (!f.startServer() || !f.init())
        return 1;
    LanguageStore::instance().setLang(PageHarness::lang());
    f.signIn(QStringLiteral("student-token-101"), 3);
    // Scrolling comes first, so its memory figures do not include the download. The download
    // reports only the rise from its own starting point, so what scrolling left resident is not
    // counted there.
    const int rc = scrolling(f);
    if (rc != 0) {
        std::printf("scrolling failed: %d\n", rc);
        return rc;
    }
    return download(f);
}
