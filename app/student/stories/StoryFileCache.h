#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class FileDownload;

// Story files on disk: an address is downloaded once (FileDownload: https, or
// http on this machine; 2xx only) into the data folder's cache and then
// answered from there. Listeners hear the download's progress and then the
// local file; several listeners of one address share one download.
class StoryFileCache : public QObject
{
    Q_OBJECT
public:
    struct Response
    {
        qint64 received = 0;
        qint64 total = -1;
        QString file; // set on the last response: the complete local file
        bool complete() const { return !file.isEmpty(); }
    };
    using Listener = std::function<void(const Response &)>;
    using Failure = std::function<void(const QString &reason)>;

    static StoryFileCache &instance();

    // Answers through the callbacks while `context` lives.
    void get(const QUrl &url, QObject *context, Listener onResponse, Failure onError);
    // Where the files are kept.
    QString folder() const;
    // The local file of `url` when it is held already.
    QString heldFile(const QUrl &url) const;
    // Forgets what it holds in memory (tests; the files stay).
    void forget();

private:
    explicit StoryFileCache(QObject *parent = nullptr) : QObject(parent) {}

    struct Waiter
    {
        QPointer<QObject> context;
        Listener onResponse;
        Failure onError;
    };
    struct Download;
    QString pathFor(const QUrl &url) const;
    void finished(const QString &key, const std::shared_ptr<Download> &download, const QString &path,
                  const QString &error);

    QHash<QString, std::shared_ptr<Download>> m_downloads;
};
