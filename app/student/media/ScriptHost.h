#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Runs the server's scripts in the page a web view shows. The view (QML) does
// the running: it answers runRequested with answer(). Scripts run only while
// the view shows the origin of `address`, which must be https (http on this
// machine only); the view runs them in an isolated world and offers no web
// channel. After dispose() every run gives nothing.
class ScriptHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(bool initialised READ initialised NOTIFY initialisedChanged)
    Q_PROPERTY(bool disposed READ disposed NOTIFY disposedChanged)

public:
    explicit ScriptHost(QObject *parent = nullptr);
    ~ScriptHost() override;

    QUrl address() const { return m_address; }
    void setAddress(const QUrl &address);
    bool initialised() const { return m_initialised; }
    bool disposed() const { return m_disposed; }

    // The answer of a script, normalised: a text as is, a boolean as "true" or
    // "false", anything else nothing.
    static std::optional<QString> normalise(const QVariant &value);

    // Runs `script` and gives its normalised answer.
    virtual QCoro::Task<std::optional<QString>> run(QString script);
    // Runs `script` without waiting for its answer.
    void runDetached(const QString &script);

    // Called by the view.
    Q_INVOKABLE void answer(int id, const QVariant &value);
    Q_INVOKABLE void loadFinished(bool ok);
    Q_INVOKABLE void pageAddressChanged(const QUrl &url);
    Q_INVOKABLE void dispose();
    // A failed load is tried again: the next loadFinished counts.
    void restartLoad();

    // Whether a script may run in the page now shown.
    bool scriptsAllowed() const;

Q_SIGNALS:
    void runRequested(int id, const QString &script);
    void addressChanged();
    void initialisedChanged();
    void disposedChanged();
    void answered(int id);
    void loadSettled();

protected:
    void setInitialised(bool v);

private:
    QUrl m_address;
    QUrl m_pageUrl;
    bool m_initialised = false;
    bool m_failed = false;
    bool m_disposed = false;
    int m_nextId = 1;
    QList<int> m_pending;
    QHash<int, std::optional<QString>> m_answers;
};
