#include "student/media/MediaRules.h"

#include "core/values/Constans.h"
#include "core/services/LogService.h"
#include "core/utils/WindowManager.h"
#include "models/LectureDetailsModels.h"
#include "student/media/MediaSession.h"
#include "student/media/PdfPageImages.h"

#include <QQmlEngine>

#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace media {

int secondsFromDuration(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return 0;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return 0;
    }
    return values[0] * 3600 + values[1] * 60 + values[2];
}

QString formatDuration(qint64 seconds)
{
    const qint64 h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QString standardDurationText(qint64 us)
{
    const bool negative = us < 0;
    const qint64 a = std::llabs(us);
    const qint64 h = a / 3600000000LL, m = (a / 60000000LL) % 60, s = (a / 1000000LL) % 60, f = a % 1000000LL;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(h)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(f, 6, 10, QLatin1Char('0'));
}

QString remainingText(qint64 remainingMs)
{
    static const QRegularExpression pattern(QStringLiteral(R"(((^0*[1-9]\d*:)?\d{2}:\d{2})\.\d+$)"));
    const QString text = standardDurationText(remainingMs * 1000);
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? m.captured(1) : text;
}

qint64 roundMs(double ms) { return std::llround(ms); }

std::optional<QString> watchedFromPercent(const QString &answer, const std::optional<QString> &duration)
{
    if (answer.isEmpty() || (duration && duration->isEmpty()))
        return std::nullopt;
    QString number = answer;
    number.remove(QLatin1Char('"')).remove(QLatin1Char('%'));
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const qint64 percent = std::llround(value);
    const QString total = duration.value_or(QStringLiteral("00:00:00"));
    const qint64 watched = qint64(secondsFromDuration(total)) * percent / 100;
    return formatDuration(watched) + QStringLiteral(" of ") + total;
}

double clampZoom(double zoom, double contained)
{
    if (!(contained > 0) || !std::isfinite(zoom))
        return contained > 0 ? contained : 1.0;
    return std::clamp(zoom, contained, std::max(3.0, contained));
}

QRectF trackRect(const QRectF &box, double trackHeight)
{
    const double top = box.y() + (box.height() - trackHeight) / 2;
    return QRectF(box.x(), top, box.width(), trackHeight);
}

bool webAddressAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

QString loggableAddress(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

bool VerticalDragRule::feed(QPointF delta, bool isMove)
{
    m_offset += delta;
    if (!isMove)
        return false;
    const double dy = std::abs(m_offset.y()), dx = std::abs(m_offset.x());
    if ((dy > dx && dy > 18) || (dx > 18 && dx > dy)) {
        m_offset = {};
        return true;
    }
    return false;
}
}

void MediaRules::logAddress(const QUrl &url)
{
    LogService().i(QStringLiteral("web view at ") + media::loggableAddress(url));
}

void MediaRules::log(const QString &message) { LogService().i(message); }

QVariantMap MediaRules::record(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<models::lecture_details::Note>())
        return value.value<models::lecture_details::Note>().toMap();
    if (value.metaType() == QMetaType::fromType<models::lecture_details::Video>())
        return value.value<models::lecture_details::Video>().toMap();
    return value.toMap();
}

QString MediaRules::nameOf(const QVariant &value)
{
    const QVariant name = record(value).value(QStringLiteral("name"));
    if (name.typeId() == QMetaType::QString)
        return name.toString();
    const QVariantMap m = name.toMap();
    const QString lang =
        Constans::instance().getLanguage() == QLatin1String("ar") ? QStringLiteral("ar") : QStringLiteral("en");
    const QString text = m.value(lang).toString();
    return text.isEmpty()
               ? m.value(lang == QLatin1String("ar") ? QStringLiteral("en") : QStringLiteral("ar")).toString()
               : text;
}

void MediaRules::lockWindow() { ::lockWindow(); }

void MediaRules::reportNoteOpened(const QVariant &note)
{
    if (Constans::instance().token().isEmpty())
        return;
    const QVariant id = record(note).value(QStringLiteral("id"));
    if (!id.isValid() || id.isNull())
        return;
    // The opener owns the report.
    Q_EMIT MediaSession::instance().noteOpened(id.toLongLong());
}

void MediaRules::pickNotePage(int page, int pageCount)
{
    Q_EMIT MediaSession::instance().notePageChosen(page, page == pageCount);
}

NoteWatch::NoteWatch(QObject *parent) : QObject(parent)
{
    auto &session = MediaSession::instance();
    connect(&session, &MediaSession::noteChanged, this, &NoteWatch::changed);
    connect(&session, &MediaSession::notePathChanged, this, &NoteWatch::pathChanged);
}

QString NoteWatch::notePdfPath() const { return MediaSession::instance().notePdfPath(); }

int NoteWatch::noteKey() const { return MediaSession::instance().noteKey(); }

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) { report(int(s)); });
}

void AppLifecycle::report(int state)
{
    Q_EMIT changed(state == Qt::ApplicationSuspended, state == Qt::ApplicationHidden);
}

void MediaRules::ensurePdfImages()
{
    QQmlEngine *engine = qmlEngine(this);
    if (engine && !engine->imageProvider(QStringLiteral("pdfpage")))
        engine->addImageProvider(QStringLiteral("pdfpage"), new PdfPageImages);
}
