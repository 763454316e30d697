/*
 * Runs the page shown after a class code is scanned: it turns the class record into display texts
 * and counts down to an automatic join. Setting a record also makes it the wallet controller's
 * active class, which the payment choices then work on. Once started, a ticker calls tick every
 * second, and the firing that reaches the length takes the join decision. Joining by hand stops
 * the count before taking the same decision, while rescanning or closing ends it without one. The
 * record must be set before the countdown starts, as an empty one starts nothing.
 */
#include "student/wallet/qrscan/QRScanCountdown.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/wallet/WalletController.h"
#include "student/wallet/WalletLog.h"
#include "student/wallet/WalletPages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {
// Server flags and figures arrive as numbers or texts.
bool isOne(const QVariant &v) { return v.toString().trimmed() == QLatin1String("1") || v.toInt() == 1; }

QString textOf(const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

// "14:30" or "14:30:00" on any day, written as "2:30 PM".
QString clockText(const QVariant &v)
{
    const QString text = textOf(v);
    // "14:30" fails the format with seconds and is read by the second one. A text that fits
    // neither comes back unchanged, so the session still shows what was sent. The English locale
    // keeps AM and PM the same in both app languages.
    QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(text, QStringLiteral("HH:mm"));
    return t.isValid() ? QLocale(QLocale::English).toString(t, QStringLiteral("h:mm AP")) : text;
}

// A left-to-right run inside a line of either direction ("4:30 PM" stays whole in Arabic).
QString ltr(const QString &text) { return QChar(0x202A) + text + QChar(0x202C); }
} // namespace

QRScanCountdown::QRScanCountdown(QObject *parent) : QObject(parent) {}

QRScanCountdown::~QRScanCountdown() = default;

WalletController *QRScanCountdown::wallet() { return ControllerRegistry::instance().findOrNull<WalletController>(); }

void QRScanCountdown::setRecord(const QVariantMap &record)
{
    // An equal record stops here, so setting it again neither overwrites the active class nor
    // signals.
    if (record == m_record)
        return;
    m_record = record;
    if (!m_record.isEmpty()) {
        // One record: the page, the sheet, checkout and the joined dialog read the same one.
        WalletControllerBinding::dependencies();
        // The model reader takes JSON bytes, so the map is written out as JSON first. If reading
        // fails, the earlier active class stays in the wallet although the page already shows the
        // new record.
        const QByteArray bytes = QJsonDocument(QJsonObject::fromVariantMap(m_record)).toJson(QJsonDocument::Compact);
        auto read = models::readBytes<models::class_rooms::ActiveClassRooms>(bytes);
        if (read.ok())
            wallet()->setActiveClass(std::move(*read.value));
        else
            qCWarning(lcWallet) << "scanned class not read:" << read.error;
    }
    Q_EMIT recordChanged();
}

QString QRScanCountdown::timerText() const
{
    // The double remainder keeps the result between 0 and 59 even for a negative difference. With
    // length 20 and 5 elapsed it gives " 15"; after a stop the length is 0, and the same 5 elapsed
    // would give " 55", which is why figure() does not use this text then.
    const int left = ((m_length - m_elapsed) % 60 + 60) % 60;
    return QStringLiteral(" %1").arg(left, 2, 10, QLatin1Char('0'));
}

QString QRScanCountdown::figure() const
{
    // Once Join or Rescan stopped it, the count means nothing: "0 s" whenever it stopped.
    if (m_stopped)
        return QStringLiteral("0") + translate(QStringLiteral(" s"));
    return timerText() + translate(QStringLiteral("s"));
}

QString QRScanCountdown::courseName() const
{
    const QVariant name = m_record.value(QStringLiteral("course_name"));
    if (name.typeId() == QMetaType::QVariantMap) {
        const QVariantMap both = name.toMap();
        const QString wanted = getLanguage() == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("ar");
        const QString text = textOf(both.value(wanted));
        // When the wanted language has no text, the other language's name is shown instead of a
        // blank.
        return text.isEmpty() ? textOf(both.value(wanted == QLatin1String("en") ? "ar" : "en")) : text;
    }
    return textOf(name);
}

QString QRScanCountdown::priceText() const
{
    return textOf(m_record.value(QStringLiteral("price"))) + QStringLiteral(" KD");
}

QVariantMap QRScanCountdown::sessionTexts(const QVariantMap &session, int index, const QDate &today)
{
    // Cutting to ten characters drops a time part: "2027-01-31T00:00:00" is read as "2027-01-31".
    // A missing or unreadable date falls back to the given day.
    QDate day = QDate::fromString(textOf(session.value(QStringLiteral("date"))).left(10), Qt::ISODate);
    if (!day.isValid())
        day = today;
    const QVariantMap room = session.value(QStringLiteral("room")).toMap();
    return {
        {QStringLiteral("title"), translate(QStringLiteral("Session")) + QLatin1Char(' ') + QString::number(index + 1)},
        {QStringLiteral("room"), translate(QStringLiteral("Room")) + QLatin1Char(' ') + textOf(room.value("name"))},
        {QStringLiteral("date"), translate(QStringLiteral("In ")) + day.toString(constans().format())},
        {QStringLiteral("time"), ltr(clockText(session.value(QStringLiteral("from"))))
                                     + translate(QStringLiteral(" to "))
                                     + ltr(clockText(session.value(QStringLiteral("to"))))}};
}

QVariantList QRScanCountdown::sessions() const
{
    QVariantList out;
    const QVariantList all = m_record.value(QStringLiteral("sessions")).toList();
    // Read once, so sessions without a date all get the same day even if midnight passes during
    // the loop.
    const QDate today = Clock::instance().now().toLocalTime().date();
    for (int i = 0; i < all.size(); ++i)
        out.append(sessionTexts(all.at(i).toMap(), i, today));
    return out;
}

void QRScanCountdown::startTimeout()
{
    // A ticker that is already running is kept; a second one would count two firings a second and
    // join early.
    if (m_ticker || m_record.isEmpty())
        return;
    m_ticker = Clock::instance().every(std::chrono::seconds(1), [this] { tick(); });
}

void QRScanCountdown::tick()
{
    const int n = ++m_firings;
    // A firing that arrives after close() only releases the ticker and cannot reach the decision.
    if (m_closed) {
        m_ticker.reset();
        return;
    }
    // Equality makes the decision happen on one firing. With length 20, firings 1 to 19 only move
    // the count, and the 20th decides, sets elapsed to 20 and releases the ticker.
    if (n == m_length)
        decide();
    m_elapsed = n;
    if (n >= m_length)
        m_ticker.reset();
    Q_EMIT ticked();
}

void QRScanCountdown::stop()
{
    // Firings are numbered from 1, so a length of 0 never equals one of them and the automatic
    // join cannot follow a manual one.
    m_length = 0;
    m_stopped = true;
    m_ticker.reset();
    Q_EMIT ticked();
}

void QRScanCountdown::join()
{
    if (m_record.isEmpty())
        return;
    // Stopping comes first, so the countdown cannot decide a second time while the join is under
    // way.
    stop();
    decide();
}

void QRScanCountdown::rescan()
{
    stop();
    close();
    Router::instance().back();
}

void QRScanCountdown::close()
{
    m_closed = true;
    m_ticker.reset();
}

void QRScanCountdown::decide()
{
    WalletController *w = wallet();
    if (m_record.isEmpty() || !w)
        return;
    // Purchased is tested before blocked, so a record with both flags set joins directly. The
    // flags may be 1, "1" or " 1 "; a missing flag counts as not set.
    if (isOne(m_record.value(QStringLiteral("is_purchased")))) {
        w->joinActiveClass(QStringLiteral("cash"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
    } else if (isOne(m_record.value(QStringLiteral("is_blocked")))) {
        showCustomSnackBar(translate(QStringLiteral("Your Account is blocked, please pay your overdue payments")));
    } else {
        Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                       {{QStringLiteral("childSource"), WalletPages::kJoinActiveClass},
                                        {QStringLiteral("childProperties"), QVariantMap{}}});
    }
}

void QRScanCountdown::payOnline()
{
    WalletController *w = wallet();
    if (!w)
        return;
    // The price comes from the wallet's active class, not from this object's record, so checkout
    // gets the amount of the class that will be joined. Without a price the amount is an empty
    // text.
    const QString price = textOf(w->activeClassMap().value(QStringLiteral("price")));
    Router::instance().toNamed(QString(routes::confirmation),
                               {{QStringLiteral("fromActive"), true}, {QStringLiteral("amount"), price}});
}

void QRScanCountdown::payCash()
{
    if (WalletController *w = wallet())
        w->joinActiveClass(QStringLiteral("cash"));
}

namespace qrscan {
void openJoinedDialog()
{
    Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                   {{QStringLiteral("childSource"), WalletPages::kJoinedActiveClass},
                                    {QStringLiteral("childProperties"), QVariantMap{}}},
                                   true);
}
} // namespace qrscan
