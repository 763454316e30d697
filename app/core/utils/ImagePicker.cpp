/*
 * Turns a file dialog shown by the view into a result that a coroutine can await. A pick fills in
 * the request's properties, emits pickRequested and suspends until answered arrives, the signal in
 * which picked(), pickedMany() and cancelled() all end. An installed answer function takes the
 * place of this whole path.
 */
#include "core/utils/ImagePicker.h"

#include "core/utils/Translation.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcPicker, "pexa.picker")

namespace {
QStringList withUpperCase(std::initializer_list<const char *> extensions)
{
    QStringList out;
    for (const char *e : extensions)
        out << QStringLiteral("*.") + QLatin1String(e);
    for (const char *e : extensions)
        out << QStringLiteral("*.") + QString::fromLatin1(e).toUpper();
    return out;
}
} // namespace

ImagePicker &ImagePicker::instance()
{
    static auto *p = new ImagePicker;
    return *p;
}

ImagePicker *ImagePicker::create(QQmlEngine *, QJSEngine *)
{
    // Without C++ ownership the QML engine could delete the object that instance() keeps handing
    // out.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

QStringList ImagePicker::patterns(Filter filter)
{
    switch (filter) {
    case Filter::Image: return withUpperCase({"jpg", "jpeg", "png", "bmp", "webp", "gif", "tif", "tiff", "apng"});
    case Filter::Video: return withUpperCase({"mov", "mp4", "mpeg", "mpg", "avi"});
    case Filter::Audio: return withUpperCase({"wav", "mp3", "m4a", "aac", "ogg", "opus", "flac"});
    case Filter::Any: break;
    }
    return {};
}

QCoro::Task<QString> ImagePicker::pickFile(Filter filter)
{
    if (m_answer)
        co_return m_answer();
    auto asked = ask(filter, false);
    const QStringList paths = co_await std::move(asked);
    co_return paths.isEmpty() ? QString() : paths.first();
}

QCoro::Task<QStringList> ImagePicker::pickFiles(Filter filter)
{
    if (m_filesAnswer)
        co_return m_filesAnswer(filter);
    auto asked = ask(filter, true);
    const QStringList paths = co_await std::move(asked);
    co_return paths;
}

QCoro::Task<QStringList> ImagePicker::ask(Filter filter, bool many)
{
    // With no listener no answer would come, and the await below would never end; the caller gets
    // the same empty list as for a cancel.
    if (!isSignalConnected(QMetaMethod::fromSignal(&ImagePicker::pickRequested))) {
        qCWarning(lcPicker) << "no file dialog to ask with";
        co_return QStringList();
    }
    const Translation &tr = Translation::instance();
    const QStringList list = patterns(filter);
    switch (filter) {
    case Filter::Image: m_nameFilters = {tr.t(QStringLiteral("Images")) + " (" + list.join(' ') + ")"}; break;
    case Filter::Video: m_nameFilters = {tr.t(QStringLiteral("Videos")) + " (" + list.join(' ') + ")"}; break;
    case Filter::Audio: m_nameFilters = {tr.t(QStringLiteral("Audio")) + " (" + list.join(' ') + ")"}; break;
    case Filter::Any: m_nameFilters = {tr.t(QStringLiteral("All files")) + " (*)"}; break;
    }
    m_many = many;
    m_title = tr.t(filter == Filter::Image && !many ? QStringLiteral("Choose image") : QStringLiteral("Choose files"));
    Q_EMIT requestChanged();
    // Queued, so the coroutine is already waiting when the host hears the request. A host that
    // answered at once within a direct emit would send answered before anyone listened for it.
    QMetaObject::invokeMethod(this, &ImagePicker::pickRequested, Qt::QueuedConnection);
    const auto paths = co_await qCoro(this, &ImagePicker::answered);
    co_return paths;
}

void ImagePicker::picked(const QUrl &file) { pickedMany({file}); }

void ImagePicker::pickedMany(const QList<QUrl> &files)
{
    QStringList paths;
    // URLs that are not local files are dropped, so a choice made up of these alone reads as a
    // cancel.
    for (const QUrl &f : files)
        if (f.isLocalFile())
            paths << f.toLocalFile();
    Q_EMIT answered(paths);
}

void ImagePicker::cancelled() { Q_EMIT answered({}); }
