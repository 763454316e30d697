#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The page item the root view takes off the stack in the navigation running
// now (a pop or a replace). The controllers of the route leaving with it are
// closed and unregistered at once but deleted only when that item is gone, so
// the page's bindings never meet a deleted controller while it slides out.
class LeavingPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static LeavingPage &instance();
    static LeavingPage *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void set(QObject *page) { m_page = page; }
    QObject *page() const { return m_page; }
    void clear() { m_page.clear(); }

private:
    // One instance, shared with QML through create().
    LeavingPage() = default;
    QPointer<QObject> m_page;
};
