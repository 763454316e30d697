/*
 * Keeps the one hint of the feature tour. show stores target and text, dismiss clears them, and
 * both emit changed so that the QML layer follows.
 */
#include "core/shell/FeatureTour.h"

#include <QJSEngine>

FeatureTour &FeatureTour::instance()
{
    static auto *t = new FeatureTour;
    return *t;
}

FeatureTour *FeatureTour::create(QQmlEngine *, QJSEngine *)
{
    auto *t = &instance();
    // Keeps the QML engine from deleting the instance that C++ code shares.
    QJSEngine::setObjectOwnership(t, QJSEngine::CppOwnership);
    return t;
}

void FeatureTour::show(QQuickItem *target, const QString &text)
{
    if (!target)
        return;
    // Otherwise the end of the previous target would dismiss the new hint.
    disconnect(m_destroyed);
    m_target = target;
    m_text = text;
    m_shown = true;
    // A page that closes under its hint takes the hint with it.
    m_destroyed = connect(target, &QObject::destroyed, this, &FeatureTour::dismiss);
    Q_EMIT changed();
}

void FeatureTour::dismiss()
{
    disconnect(m_destroyed);
    // A repeated dismissal emits nothing.
    if (!m_shown)
        return;
    m_shown = false;
    m_target = nullptr;
    m_text.clear();
    Q_EMIT changed();
    Q_EMIT dismissed();
}
