#include "core/utils/ImagePicker.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcPicker, "pexa.picker")

ImagePicker &ImagePicker::instance()
{
    static auto *p = new ImagePicker;
    return *p;
}

ImagePicker *ImagePicker::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

QCoro::Task<QString> ImagePicker::pickImage()
{
    if (m_answer)
        co_return m_answer();
    if (!isSignalConnected(QMetaMethod::fromSignal(&ImagePicker::pickRequested))) {
        qCWarning(lcPicker) << "no file dialog to ask with";
        co_return QString();
    }
    QMetaObject::invokeMethod(this, &ImagePicker::pickRequested, Qt::QueuedConnection);
    const auto path = co_await qCoro(this, &ImagePicker::answered);
    co_return path;
}

void ImagePicker::picked(const QUrl &file) { Q_EMIT answered(file.isLocalFile() ? file.toLocalFile() : QString()); }

void ImagePicker::cancelled() { Q_EMIT answered(QString()); }
