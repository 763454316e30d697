/*
 * Answers two read-only requests with fixed demo content: the list of help questions and the
 * notification history. The two treat language differently: questions carry English and Arabic
 * side by side, while notification texts are chosen here from the request's locale. Small builders
 * shape the entries, and the request also supplies the host and the picture addresses; no state is
 * read or changed.
 */
#include "DevServer.h"
#include "Pictures.h"

#include <QJsonArray>
#include <QJsonObject>

// The help center's questions and the notification history.
namespace devserver {
namespace {
// The literals hold Arabic as UTF-8 bytes, so they must be decoded with fromUtf8; a Latin-1
// conversion would garble them.
QJsonObject both(const char *en, const char *ar)
{
    return {{"en", QString::fromUtf8(en)}, {"ar", QString::fromUtf8(ar)}};
}

// has_media is derived from the media array, so the flag and the list cannot disagree. vimeo is a
// QJsonValue so that a caller can pass either a path or null; with null the key stays in the
// object.
QJsonObject faq(qint64 id, QJsonObject question, QJsonObject answer, const QString &url, const QJsonArray &media,
                const QJsonValue &vimeo)
{
    return {{"id", id},       {"question", question}, {"answer", answer}, {"url", url}, {"has_media", !media.isEmpty()},
            {"media", media}, {"vimeo_uri", vimeo}};
}

// Plain, a web video with a picture, a hosted video without an address, and a
// short clip served by this stand-in (made by the tests into PEXA_SAMPLE_DIR).
Reply faqs(DevServer &, const Request &r)
{
    // Built from the host in the request, so the video addresses lead back to the host the client
    // asked for.
    const QString host = QStringLiteral("http://") + r.host + QStringLiteral("/public/api/");
    // Only question 2 has has_media true, as it alone has a picture; question 4 has a clip address
    // but an empty media array.
    return ok(QJsonArray{
        faq(1, both("How do I buy a course?\r\nFrom the course page.", "كيف أشتري مقرراً؟\r\nمن صفحة المقرر."),
            both("Add it to the cart, then pay from the cart page. See <a href=\"https://pexa.example.com/help\">the "
                 "guide</a>.",
                 "أضفه إلى السلة ثم ادفع من صفحة السلة. انظر <a href=\"https://pexa.example.com/help\">الدليل</a>."),
            QString(), QJsonArray(), QJsonValue::Null),
        faq(2, both("How do I watch a lecture?", "كيف أشاهد المحاضرة؟"),
            both("Open the lecture and press play.", "افتح المحاضرة واضغط تشغيل."),
            host + QStringLiteral("host/video/faq2"),
            QJsonArray{QJsonObject{{"id", 2}, {"url", pictureUrl(r, QStringLiteral("course"), 2)}}},
            QStringLiteral("/videos/2")),
        faq(3, both("Where are my notes?", "أين ملخصاتي؟"), both("In the notes store.", "في متجر الملخصات."), QString(),
            QJsonArray(), QStringLiteral("/videos/3")),
        faq(4, both("How do I follow a teacher?", "كيف أتابع مدرساً؟"),
            both("Press follow on the teacher's page.", "اضغط متابعة في صفحة المدرس."),
            host + QStringLiteral("host/clip/faq.mp4"), QJsonArray(), QJsonValue::Null),
    });
}

QJsonObject note(const char *date, const QString &message, const QString &from, const QString &image = {})
{
    QJsonObject o{{"date", QString::fromLatin1(date)}, {"message", message}, {"from", from}};
    // Without a picture the image key is left out rather than sent empty.
    if (!image.isEmpty())
        o.insert(QStringLiteral("image"), image);
    return o;
}

Reply notifications(DevServer &, const Request &r)
{
    // A locale other than "en" gets the Arabic texts.
    const bool en = r.locale() == QLatin1String("en");
    const QString admin = en ? QStringLiteral("Administration") : QStringLiteral("الإدارة");
    // The entries are split into new and recent by hand; the dates are fixed and are not compared
    // with the current day.
    return ok(QJsonObject{
        {"new",
         QJsonArray{note("2024-03-05 15:45:00",
                         en ? QStringLiteral("A new lecture was added to Calculus, open it from the course page now")
                            : QStringLiteral("أضيفت محاضرة جديدة إلى التفاضل والتكامل، افتحها من صفحة المقرر الآن"),
                         admin, pictureUrl(r, QStringLiteral("course"), 31)),
                    note("2024-03-05 09:10:00",
                         en ? QStringLiteral("Your order is ready") : QStringLiteral("طلبك جاهز"), admin)}},
        {"recent", QJsonArray{note("2024-02-20 18:00:00",
                                   en ? QStringLiteral("Welcome to the platform") : QStringLiteral("أهلاً بك في المنصة"),
                                   admin)}}});
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("faqs"), faqs},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("user/notifications"), notifications}, )
}
