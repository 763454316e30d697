#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The feature-tour layer above every page: one hint at a time, anchored at a
// view that it highlights over a dimmed window. Any gesture on the layer
// dismisses it.
class FeatureTour : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QQuickItem *target READ target NOTIFY changed)

public:
    static FeatureTour &instance();
    static FeatureTour *create(QQmlEngine *, QJSEngine *);

    // Replaces a hint on screen. Nothing happens without a target.
    Q_INVOKABLE void show(QQuickItem *target, const QString &text);
    Q_INVOKABLE void dismiss();

    bool active() const { return m_shown; }
    QString text() const { return m_text; }
    QQuickItem *target() const { return m_target; }

Q_SIGNALS:
    void changed();
    // The hint went away (a gesture, or its view was destroyed).
    void dismissed();

private:
    FeatureTour() = default;

    QPointer<QQuickItem> m_target;
    QMetaObject::Connection m_destroyed;
    QString m_text;
    bool m_shown = false;
};
