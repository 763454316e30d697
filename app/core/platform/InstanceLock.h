#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running program per data folder: two would each write the store and
// wipe the other's sign-in. The lock file lives in the folder; a lock left by
// a program that ended without releasing it (a crash) is taken over.
class InstanceLock : public QObject
{
    Q_OBJECT
public:
    enum class Result {
        Acquired,    // this program runs; a later start asks it to come forward
        HeldByOther, // another program runs on the folder and was asked to come forward
        Unavailable, // no lock can be made (a folder that cannot be written); run without one
    };

    explicit InstanceLock(QString folder, QObject *parent = nullptr);
    ~InstanceLock() override;

    Result acquire();
    void release();
    // Whether the running program heard the request to come forward.
    bool otherAsked() const { return m_otherAsked; }

    QString lockFilePath() const;
    static QString serverName(const QString &folder);

Q_SIGNALS:
    // A second start on the same folder.
    void showRequested();

private:
    bool askRunningToShow();

    QString m_folder;
    QLockFile m_lock;
    QLocalServer m_server;
    bool m_otherAsked = false;
};
