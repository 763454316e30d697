#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

// One file from an outside address: a plain GET (no token, none of the
// backend client's headers) on a manager of its own, from https only (plain
// http only to this machine, for the stand-in, also after a redirect). Only a
// 2xx reply whose body passes the content check is kept: in memory, or
// written with QSaveFile into a folder under a sanitised name, never over an
// existing file unless asked to. A failure leaves nothing behind and comes
// back with a text the caller may show.
//
// An object reports its download's progress (QML can bind to it); the static
// fetch() runs one without an object.
class FileDownload : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the controller that downloads")
    Q_PROPERTY(qint64 received READ received NOTIFY progressChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY progressChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    enum class Content { Any, Pdf };
    Q_ENUM(Content)
    // What happens when the folder holds a file of the name already.
    enum class Existing { KeepBoth, Replace };
    Q_ENUM(Existing)
    enum class Failure { None, Refused, Network, TimedOut, Status, WrongContent, Write, Aborted };
    Q_ENUM(Failure)

    struct Request
    {
        QUrl url;
        // The folder the file goes into (made when missing); empty keeps the
        // body in memory only (Result::bytes).
        QString folder;
        // The wanted base name; sanitised, and `fallbackName` when nothing is left.
        QString name;
        QString fallbackName = QStringLiteral("download");
        Content content = Content::Any;
        // KeepBoth writes "name (2).ext", "name (3).ext", ... beside an existing file.
        Existing existing = Existing::KeepBoth;
        // The download fails when no data moves for this long.
        std::chrono::milliseconds idleTimeout = std::chrono::seconds(30);
    };

    struct Result
    {
        bool ok = false;
        QString path;     // the written file
        QByteArray bytes; // the body, when no folder was given
        Failure failure = Failure::None;
        int status = 0; // the reply's HTTP status, 0 when none arrived
        QString error;  // why it failed, in words a caller may show or log
    };

    explicit FileDownload(QObject *parent = nullptr);
    ~FileDownload() override;

    // Runs one download, reporting its progress here; a second start while one
    // runs aborts the first. Destroying the object aborts it too.
    QCoro::Task<Result> start(Request request);
    Q_INVOKABLE void abort();
    // The same without an object to report to.
    static QCoro::Task<Result> fetch(Request request);

    qint64 received() const { return m_received; }
    qint64 total() const { return m_total; } // -1 while unknown
    bool running() const { return m_running; }
    QString error() const { return m_error; }

    // https anywhere, http only on loopback; nothing else.
    static bool addressAllowed(const QUrl &url);
    // The check on the first bytes of the body (all of it when shorter than kHeadBytes).
    static bool accepts(Content content, QByteArrayView head);
    static constexpr qsizetype kHeadBytes = 1024;
    // The name without folders, "..", ':' or control characters; `fallback` when
    // nothing is left.
    static QString sanitisedName(const QString &wanted, const QString &fallback = QStringLiteral("download"));
    // `name` in `folder`, or the first of "name (2).ext", "name (3).ext", ...
    // that is neither on disk nor being written by another download.
    static QString freePath(const QString &folder, const QString &name);

Q_SIGNALS:
    void progressChanged(qint64 received, qint64 total);
    void runningChanged();
    void errorChanged();

private:
    struct Run;
    static QCoro::Task<Result> run(Request request, QPointer<FileDownload> observer);
    static QNetworkAccessManager &manager();
    void begin();
    void setProgress(qint64 received, qint64 total);
    void end(const Result &result);

    QPointer<QNetworkReply> m_reply;
    qint64 m_received = 0;
    qint64 m_total = -1;
    bool m_running = false;
    QString m_error;
};
