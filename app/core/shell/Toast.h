#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Short notices around the whole shell: one at a time, a new one takes the
// place of the one on screen. The root view's toast layer draws it.
class Toast : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppToast)
    QML_SINGLETON
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // Counts notices, so a view can restart its fade for a notice with the same text.
    Q_PROPERTY(int serial READ serial NOTIFY changed)

public:
    static Toast &instance();
    static Toast *create(QQmlEngine *, QJSEngine *);

    static constexpr int kShowMs = 2000;
    static constexpr int kFadeMs = 250;

    // An empty text shows nothing.
    Q_INVOKABLE void show(const QString &text);
    Q_INVOKABLE void dismiss();

    bool visible() const { return m_visible; }
    QString text() const { return m_text; }
    int serial() const { return m_serial; }

Q_SIGNALS:
    void changed();

private:
    Toast();

    QTimer m_timer;
    bool m_visible = false;
    QString m_text;
    int m_serial = 0;
};

// A short notice through the root view's toast layer.
inline void showToast(const QString &text) { Toast::instance().show(text); }
