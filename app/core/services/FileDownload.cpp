/*
 * Downloads one file over HTTP in the coroutine run(), shared by start() and fetch(); its observer
 * is the object to report to, or null. Chunks go from readyRead to Run::take(), which checks the
 * status and gathers the head; decide() checks the content and opens the target, write() appends,
 * and commit() puts the file in place once the reply has ended in order. Run::stop() records the
 * first failure and queues the abort that ends the reply. Names being written are held in a
 * process-wide set that freePath() consults. An object follows just the reply in its m_reply, so
 * an older run goes silent when a newer one starts.
 */
#include "core/services/FileDownload.h"

#include "core/services/NetworkService.h"

#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSet>
#include <QTimer>
#include <memory>

Q_LOGGING_CATEGORY(lcDownload, "pexa.download")

namespace {
bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Paths a running download will commit to: a second download of the same name
// into the same folder must not pick it too.
QSet<QString> &reservedPaths()
{
    static QSet<QString> paths;
    return paths;
}

// Holds a path in the shared set for as long as it lives. Not copyable, because the end of a copy
// would release a name that is still being written.
struct Reservation
{
    QString path;
    explicit Reservation(QString p) : path(std::move(p)) { reservedPaths().insert(path); }
    ~Reservation() { reservedPaths().remove(path); }
    Reservation(const Reservation &) = delete;
    Reservation &operator=(const Reservation &) = delete;
};

bool taken(const QString &path)
{
    // exists() follows links, so a link whose target is missing reads as absent; isSymLink() makes
    // it count as taken.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink() || reservedPaths().contains(path);
}

// The path "docs\a:b.pdf. " gives "a_b.pdf" and ".env" gives "env"; "..." leaves an empty string,
// which sanitisedName() answers with the fallback.
QString cleanName(QString name)
{
    // Only the last part of a path, whichever system's separator it uses.
    name = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    QString out;
    out.reserve(name.size());
    for (const QChar c : std::as_const(name)) {
        if (c.category() == QChar::Other_Control)
            continue;
        // A drive or a stream name on Windows.
        out += c == QLatin1Char(':') ? QLatin1Char('_') : c;
    }
    // Leading dots make "." and ".." or a hidden file; Windows drops trailing dots and blanks.
    auto trimmable = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    qsizetype from = 0, to = out.size();
    while (from < to && trimmable(out.at(from)))
        ++from;
    while (to > from && trimmable(out.at(to - 1)))
        --to;
    return out.mid(from, to - from);
}

// The call is bound to the reply, so it lapses if the reply is deleted first; isFinished() makes
// it a no-op when the reply has ended meanwhile.
void queuedAbort(QNetworkReply *reply)
{
    // Never inside the reply's own signal: its end resumes the download, which drops the reply.
    QMetaObject::invokeMethod(
        reply,
        [reply] {
            if (!reply->isFinished())
                reply->abort();
        },
        Qt::QueuedConnection);
}

// The body's length as sent, or -1: unknown, or compressed (Qt hands out the unpacked bytes).
qint64 sentLength(const QNetworkReply *reply)
{
    // run() compares this with the number of bytes it read, and unpacked bytes would not match a
    // compressed length. Zero is a real length, that of an empty body.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() && reply->rawHeader("Content-Encoding").isEmpty() ? length.toLongLong() : -1;
}

// Deletion is deferred because run() may resume from within the reply's finished signal, where a
// direct delete would destroy the sender.
struct ReplyDeleter
{
    void operator()(QNetworkReply *r) const { r->deleteLater(); }
};
} // namespace

// What one download holds while its reply runs.
struct FileDownload::Run
{
    explicit Run(const Request &r) : request(r) {}

    // Refers to the request in the coroutine frame of run(), so a Run must not outlive that frame.
    const Request &request;
    QNetworkReply *reply = nullptr;
    bool statusChecked = false;
    bool decided = false; // the content check has passed and the target is open
    bool timedOut = false;
    bool refusedRedirect = false;
    Failure stopped = Failure::None;
    QString stopReason;
    QByteArray head;
    QByteArray body;
    // Declared before the file and so destroyed after it: the name stays reserved until the
    // QSaveFile is gone.
    std::unique_ptr<Reservation> reservation;
    std::unique_ptr<QSaveFile> file;

    bool toFile() const { return !request.folder.isEmpty(); }

    // The first reason wins: the abort makes the reply end with OperationCanceledError, and the
    // checks after the await would otherwise turn WrongContent, say, into Aborted. Dropping the
    // QSaveFile uncommitted discards what was written and leaves the target as it was. After the
    // reply has ended, the queued abort does nothing.
    void stop(Failure why, QString reason)
    {
        if (stopped != Failure::None)
            return;
        stopped = why;
        stopReason = std::move(reason);
        if (file)
            file->cancelWriting();
        file.reset();
        queuedAbort(reply);
    }

    void write(const QByteArray &chunk)
    {
        if (chunk.isEmpty() || stopped != Failure::None)
            return;
        if (!toFile()) {
            body += chunk;
            return;
        }
        if (file->write(chunk) != chunk.size())
            stop(Failure::Write, QStringLiteral("cannot write %1: %2").arg(file->fileName(), file->errorString()));
    }

    // The content check, then the target is opened and the head written.
    void decide()
    {
        // take() comes here once the head is long enough, and run() once more at the end for
        // bodies shorter than kHeadBytes; `decided` makes a second call a no-op.
        if (decided || stopped != Failure::None)
            return;
        if (!accepts(request.content, head)) {
            stop(Failure::WrongContent, request.content == Content::Pdf ? QStringLiteral("the file is not a PDF")
                                                                        : QStringLiteral("the file was refused"));
            return;
        }
        if (toFile() && !open())
            return;
        decided = true;
        write(std::exchange(head, {}));
    }

    bool open()
    {
        const QString name = sanitisedName(request.name, request.fallbackName);
        const QString path = request.existing == Existing::Replace ? QDir(request.folder).filePath(name)
                                                                   : freePath(request.folder, name);
        if (path.isEmpty()) {
            stop(Failure::Write, QStringLiteral("no free name for %1 in %2").arg(name, request.folder));
            return false;
        }
        // Reserved before anything is written: a QSaveFile normally shows nothing under the target
        // name until its commit, so freePath() in another run would still find the name free.
        reservation = std::make_unique<Reservation>(path);
        file = std::make_unique<QSaveFile>(path);
        if (!file->open(QIODevice::WriteOnly)) {
            stop(Failure::Write, QStringLiteral("cannot write %1: %2").arg(path, file->errorString()));
            return false;
        }
        return true;
    }

    void take(const QByteArray &chunk)
    {
        if (stopped != Failure::None)
            return;
        if (!statusChecked) {
            // Checked on the first chunk, so that the body of an error page never reaches the
            // target.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status < 200 || status > 299) {
                stop(Failure::Status, QStringLiteral("the server answered %1").arg(status));
                return;
            }
            statusChecked = true;
        }
        if (decided) {
            write(chunk);
            return;
        }
        head += chunk;
        // Any opens the target on the first chunk, even an empty one, so an empty body still gives
        // an empty file. Pdf waits for kHeadBytes: chunks of 600 and 500 bytes make 1100, and the
        // second one triggers the check.
        if (request.content == Content::Any || head.size() >= kHeadBytes)
            decide();
    }

    bool commit()
    {
        if (!toFile())
            return true;
        // Another program may have made the file meanwhile: keep theirs.
        const QFileInfo target(file->fileName());
        if (request.existing == Existing::KeepBoth && (target.exists() || target.isSymLink())) {
            stop(Failure::Write, QStringLiteral("%1 appeared while downloading").arg(file->fileName()));
            return false;
        }
        if (!file->commit()) {
            // The text is built before the file is dropped, and the reset comes first so that
            // stop() finds no file to cancel.
            const QString why = QStringLiteral("cannot write %1: %2").arg(file->fileName(), file->errorString());
            file.reset();
            stop(Failure::Write, why);
            return false;
        }
        return true;
    }
};

FileDownload::FileDownload(QObject *parent) : QObject(parent) {}

// Stops the transfer only; the coroutine goes on, finds its QPointer to this object null and still
// returns a result to its caller.
FileDownload::~FileDownload()
{
    if (m_reply)
        queuedAbort(m_reply);
}

// Made on first use and never deleted. It belongs to the thread of that first call, so downloads
// have to be started from there.
QNetworkAccessManager &FileDownload::manager()
{
    // Its own manager: nothing of the backend client (headers, token, cookies) reaches a file host.
    static auto *nam = new QNetworkAccessManager;
    return *nam;
}

bool FileDownload::addressAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopback(url.host());
}

bool FileDownload::accepts(Content content, QByteArrayView head)
{
    switch (content) {
    case Content::Any: return true;
    case Content::Pdf: return head.startsWith("%PDF-");
    }
    return false;
}

QString FileDownload::sanitisedName(const QString &wanted, const QString &fallback)
{
    QString name = cleanName(wanted);
    if (name.isEmpty())
        name = cleanName(fallback);
    return name.isEmpty() ? QStringLiteral("download") : name;
}

QString FileDownload::freePath(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // Splits off the last suffix only: a taken "a.tar.gz" becomes "a.tar (2).gz". Numbers run from
    // 2 to 9999; when all are taken, the empty result makes Run::open() stop with a Write failure.
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString path = dir.filePath(name);
    for (int n = 2; taken(path); ++n) {
        if (n > 9999)
            return {};
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    }
    return path;
}

QCoro::Task<FileDownload::Result> FileDownload::start(Request request) { return run(std::move(request), this); }

QCoro::Task<FileDownload::Result> FileDownload::fetch(Request request) { return run(std::move(request), nullptr); }

void FileDownload::abort()
{
    if (m_reply)
        queuedAbort(m_reply);
}

// Clearing m_reply detaches an earlier run: when it resumes, its reply no longer matches and it
// leaves this object alone, even if the new request is refused before it has a reply. `running`
// stays true across a restart, so no change is signalled.
void FileDownload::begin()
{
    if (m_reply)
        queuedAbort(m_reply);
    m_reply.clear();
    setProgress(0, -1);
    if (!m_error.isEmpty()) {
        m_error.clear();
        Q_EMIT errorChanged();
    }
    if (!m_running) {
        m_running = true;
        Q_EMIT runningChanged();
    }
}

void FileDownload::setProgress(qint64 received, qint64 total)
{
    if (received == m_received && total == m_total)
        return;
    m_received = received;
    m_total = total;
    Q_EMIT progressChanged(received, total);
}

// `running` turns false last, so a handler of runningChanged already sees the final error.
void FileDownload::end(const Result &result)
{
    m_reply.clear();
    if (m_error != result.error) {
        m_error = result.error;
        Q_EMIT errorChanged();
    }
    if (m_running) {
        m_running = false;
        Q_EMIT runningChanged();
    }
}

// The request is taken by value because it must live in the coroutine frame until the reply ends,
// when the caller's argument may be long gone.
QCoro::Task<FileDownload::Result> FileDownload::run(Request request, QPointer<FileDownload> observer)
{
    Result out;
    auto finish = [&out, &request, &observer](Failure failure, QString why) {
        out.failure = failure;
        out.error = std::move(why);
        out.ok = failure == Failure::None;
        if (!out.ok)
            qCInfo(lcDownload).noquote() << "download of" << NetworkService::loggableAddress(request.url)
                                         << "failed:" << out.error;
        if (observer)
            observer->end(out);
    };
    if (observer)
        observer->begin();
    if (!addressAllowed(request.url)) {
        finish(Failure::Refused, QStringLiteral("only https addresses (or http on this machine) are downloaded"));
        co_return out;
    }
    if (!request.folder.isEmpty() && !QDir().mkpath(request.folder)) {
        finish(Failure::Write, QStringLiteral("cannot make the folder ") + request.folder);
        co_return out;
    }

    QNetworkRequest get(request.url);
    // Under this policy a redirect waits until redirectAllowed is emitted, so the handler below
    // can check each target before it is requested.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(manager().get(get));
    Run run(request);
    run.reply = reply.get();
    if (observer)
        observer->m_reply = reply.get();
    // The connections end with this frame.
    const QObject scope;
    QTimer idle;
    idle.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, &scope, [&run] {
        run.timedOut = true;
        queuedAbort(run.reply);
    });
    idle.start(request.idleTimeout);
    QObject::connect(reply.get(), &QNetworkReply::redirected, &scope, [&run](const QUrl &to) {
        if (addressAllowed(to)) {
            Q_EMIT run.reply->redirectAllowed();
            return;
        }
        run.refusedRedirect = true;
        queuedAbort(run.reply);
    });
    // Counted here: the reply's own progress signal is held back to a few a second.
    qint64 received = 0;
    const auto report = [&observer, &run, &received](bool done) {
        // A later start() on the same object takes over its progress.
        if (!observer || observer->m_reply != run.reply)
            return;
        // A header smaller than what has arrived makes the total unknown: 500 bytes received of an
        // announced 400 report -1. At the end the total becomes the received count, so progress
        // closes at its full value.
        qint64 total = sentLength(run.reply);
        if (done || total < received)
            total = done ? received : -1;
        observer->setProgress(received, total);
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &scope, [&idle] { idle.start(); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &scope, [&run, &idle, &received, &report] {
        idle.start();
        const QByteArray chunk = run.reply->readAll();
        received += chunk.size();
        run.take(chunk);
        report(false);
    });

    QNetworkReply *const running = reply.get();
    co_await running;
    idle.stop();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (observer && observer->m_reply != reply.get())
        observer.clear(); // the object follows its newer download

    // The two flags are looked at before the error, because their aborts also end in
    // OperationCanceledError. Status 0 means that no HTTP answer came; an error beside a 2xx
    // status means that the answer began and then broke off.
    const QNetworkReply::NetworkError error = reply->error();
    const auto errorName = [error] {
        return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
    };
    // A stop while streaming keeps its own reason.
    if (run.refusedRedirect)
        run.stop(Failure::Refused, QStringLiteral("redirected to an address that is not downloaded"));
    else if (run.timedOut)
        run.stop(Failure::TimedOut, QStringLiteral("no data for %1 s").arg(request.idleTimeout.count() / 1000.0));
    else if (error == QNetworkReply::OperationCanceledError)
        run.stop(Failure::Aborted, QStringLiteral("the download was stopped"));
    else if (out.status == 0)
        run.stop(Failure::Network, QStringLiteral("the connection failed (%1)").arg(errorName()));
    else if (out.status < 200 || out.status > 299)
        run.stop(Failure::Status, QStringLiteral("the server answered %1").arg(out.status));
    else if (error != QNetworkReply::NoError) // a body cut short: nothing of it is kept
        run.stop(Failure::Network, QStringLiteral("the connection broke off (%1)").arg(errorName()));
    else if (!addressAllowed(reply->url()))
        run.stop(Failure::Refused, QStringLiteral("redirected to an address that is not downloaded"));
    if (run.stopped == Failure::None) {
        // Bytes that readyRead has not handed over yet still count towards the length. With 1000
        // bytes against an announced 4000 the run stops as a Network failure, and take() and
        // decide() then do nothing.
        const QByteArray rest = reply->readAll();
        received += rest.size();
        // Qt may take a connection closed early for the end of the body.
        const qint64 length = sentLength(reply.get());
        if (length >= 0 && received != length)
            run.stop(Failure::Network, QStringLiteral("the body ended after %1 of %2 bytes").arg(received).arg(length));
        run.take(rest);
        run.decide();
        if (run.stopped == Failure::None)
            report(true);
    }
    if (run.stopped == Failure::None && run.commit()) {
        if (run.toFile())
            out.path = run.file->fileName();
        else
            out.bytes = std::move(run.body);
    }
    // Comes after commit(), which may itself have stopped the run and set the reason.
    finish(run.stopped, run.stopReason);
    co_return out;
}
