/*
 * Holds the notice on screen and its timer: show sets the text and starts the time, and the timer
 * ends it through dismiss.
 */
#include "core/shell/Toast.h"

#include <QJSEngine>

Toast::Toast()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShowMs + kFadeMs);
    connect(&m_timer, &QTimer::timeout, this, &Toast::dismiss);
}

Toast &Toast::instance()
{
    static auto *t = new Toast;
    return *t;
}

Toast *Toast::create(QQmlEngine *, QJSEngine *)
{
    auto *t = &instance();
    QJSEngine::setObjectOwnership(t, QJSEngine::CppOwnership);
    return t;
}

void Toast::show(const QString &text)
{
    if (text.isEmpty())
        return;
    m_text = text;
    m_visible = true;
    ++m_serial;
    // Starting a running timer begins again: with 2250 ms in all, a second notice after 1500 ms
    // stays until 3750 ms.
    m_timer.start();
    Q_EMIT changed();
}

void Toast::dismiss()
{
    m_timer.stop();
    if (!m_visible)
        return;
    m_visible = false;
    Q_EMIT changed();
}
