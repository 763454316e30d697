/*
 * Looks at the start of each connection and decides who reads it. A large API upload is read here
 * in chunks: StreamedBody feeds them to a MultipartCounter, which counts file bytes without
 * keeping them, and then serves the request with the parts found. Any other connection goes on to
 * the HTTP server with its bytes still unread. Memory use therefore does not grow with the size of
 * an uploaded file.
 */
#include "UploadReader.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>

namespace devserver {

namespace {
constexpr qsizetype kTextCap = 1 << 20;      // a text field kept whole up to this
constexpr qsizetype kHeadLimit = 64 * 1024;  // request or part headers beyond this are not ours
constexpr qint64 kChunk = 1 << 20;

Request::Part partFrom(const QByteArray &head)
{
    static const QRegularExpression name(QStringLiteral("name=\"([^\"]*)\""));
    static const QRegularExpression file(QStringLiteral("filename=\"([^\"]*)\""));
    // Anchored to a line start, so the words inside another header's value do not match.
    static const QRegularExpression type(QStringLiteral("(?:^|\r\n)Content-Type: *([^\r\n]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(head);
    Request::Part p;
    // "filename=" holds "name=" too: take the name from the text without it.
    QString withoutFile = text;
    withoutFile.remove(file);
    p.name = name.match(withoutFile).captured(1);
    const auto f = file.match(text);
    // The mere presence of a filename makes a part a file, even an empty one as in filename="".
    p.isFile = f.hasMatch();
    p.fileName = f.captured(1);
    p.contentType = type.match(text).captured(1).trimmed().toLatin1();
    return p;
}
}

// The line break before a boundary belongs to the boundary and not to the content, hence the
// separate m_ending. It is built from m_delimiter, which must be declared before it.
MultipartCounter::MultipartCounter(QByteArray delimiter)
    : m_delimiter(std::move(delimiter)), m_ending("\r\n" + m_delimiter)
{
    // An empty delimiter would match everywhere, so nothing is parsed and the part list stays
    // empty.
    if (m_delimiter.isEmpty())
        m_state = State::Done;
}

// Credits the first n bytes of the buffer to the newest part; removing them is left to the caller.
// Text beyond the cap is dropped, while a file only has its count raised.
void MultipartCounter::take(qsizetype n)
{
    if (n <= 0 || m_parts.isEmpty())
        return;
    Request::Part &p = m_parts.last();
    if (p.isFile) {
        p.bytes += n;
    } else if (p.value.size() < kTextCap) {
        p.value.append(m_buffer.constData(), std::min(n, kTextCap - p.value.size()));
    }
}

// Chunks may be cut anywhere, even inside a boundary. Each state uses up what it can and the loop
// goes on with the next state; a return means that more input is needed or that parsing has ended.
void MultipartCounter::feed(QByteArrayView chunk)
{
    if (m_state == State::Done)
        return;
    m_buffer.append(chunk.data(), chunk.size());
    for (;;) {
        switch (m_state) {
        case State::Preamble: {
            const qsizetype at = m_buffer.indexOf(m_delimiter);
            if (at < 0) {
                // Keeps a tail as long as the delimiter, in case the chunk ended partway through
                // it.
                m_buffer.remove(0, std::max<qsizetype>(0, m_buffer.size() - m_delimiter.size()));
                return;
            }
            m_buffer.remove(0, at + m_delimiter.size());
            m_state = State::AfterDelimiter;
            break;
        }
        case State::AfterDelimiter:
            if (m_buffer.size() < 2)
                return;
            // Two dashes after a delimiter close the whole body; whatever follows is ignored.
            if (m_buffer.startsWith("--")) {
                m_state = State::Done;
                m_buffer.clear();
                return;
            }
            m_buffer.remove(0, m_buffer.startsWith("\r\n") ? 2 : 0);
            m_state = State::Headers;
            break;
        case State::Headers: {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                // Headers that do not end within the limit stop the parsing, which bounds the
                // buffer; parts already found remain.
                if (m_buffer.size() > kHeadLimit)
                    m_state = State::Done;
                return;
            }
            m_parts.append(partFrom(m_buffer.left(end)));
            m_buffer.remove(0, end + 4);
            m_state = State::Body;
            break;
        }
        case State::Body: {
            const qsizetype at = m_buffer.indexOf(m_ending);
            if (at < 0) {
                // Keep what could be the start of the boundary line.
                const qsizetype n = m_buffer.size() - (m_ending.size() - 1);
                if (n > 0) {
                    take(n);
                    m_buffer.remove(0, n);
                }
                return;
            }
            take(at);
            m_buffer.remove(0, at + m_ending.size());
            m_state = State::AfterDelimiter;
            break;
        }
        case State::Done:
            return;
        }
    }
}

LargeBodyListener::LargeBodyListener(DevServer &server, QObject *parent) : QTcpServer(parent), m_server(server) {}

// Holds the connection back from the server's pending queue until sniff has seen its headers.
void LargeBodyListener::incomingConnection(qintptr handle)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { sniff(socket); });
    // A socket that was handed on belongs to its new reader. Any other is deleted here, along with
    // the StreamedBody that may hang on it as a child.
    connect(socket, &QTcpSocket::disconnected, socket, [socket] {
        if (!socket->property("handedOn").toBool())
            socket->deleteLater();
    });
}

// A request body being read and counted.
class StreamedBody : public QObject
{
public:
    // The counter asks m_request for the delimiter, not the moved-from parameter, so m_request
    // must stay declared before m_counter.
    StreamedBody(DevServer &server, QTcpSocket *socket, Request request, qint64 length)
        : QObject(socket), m_server(server), m_socket(socket), m_request(std::move(request)), m_left(length),
          m_counter(m_request.delimiter())
    {
        m_request.streamed = true;
        m_request.bodySize = length;
        // The socket holds at most a few chunks; the sender waits for the rest.
        socket->setReadBufferSize(4 * kChunk);
        connect(socket, &QTcpSocket::readyRead, this, &StreamedBody::read);
        // Part of the body may already be buffered, and no further signal would announce it.
        read();
    }

private:
    void read()
    {
        while (m_left > 0 && m_socket->bytesAvailable() > 0) {
            // Never reads past the announced length, so bytes after the body stay in the socket.
            const QByteArray chunk = m_socket->read(std::min(m_left, kChunk));
            if (chunk.isEmpty())
                break;
            m_left -= chunk.size();
            m_counter.feed(chunk);
        }
        if (m_left > 0)
            return;
        // With m_left at 0, another readyRead would serve the request a second time, so the signal
        // is cut first.
        disconnect(m_socket, nullptr, this, nullptr);
        m_request.parts = m_counter.parts();
        m_server.serve(m_request, m_socket);
    }

    DevServer &m_server;
    QTcpSocket *m_socket;
    Request m_request;
    qint64 m_left;
    MultipartCounter m_counter;
};

// Runs on each readyRead until the headers are complete or reach the limit. It only peeks, so the
// HTTP server can still read the request from its first byte.
void LargeBodyListener::sniff(QTcpSocket *socket)
{
    const QByteArray head = socket->peek(kHeadLimit);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0 && head.size() < kHeadLimit)
        return; // the headers are not all here yet
    const QList<QByteArray> lines = head.left(std::max<qsizetype>(end, 0)).split('\n');
    Request r;
    qint64 length = 0;
    bool chunked = false;
    if (end >= 0 && !lines.isEmpty()) {
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        r.method = QString::fromLatin1(first.value(0));
        const QUrl url(QString::fromLatin1(first.value(1)));
        r.path = url.path();
        r.query = QUrlQuery(url.query());
        // Trimming removes the carriage return left by splitting at line feeds; lines without a
        // name before the colon are skipped.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray key = line.left(colon).trimmed(), value = line.mid(colon + 1).trimmed();
            r.headers.append({key, value});
            if (key.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
            if (key.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0 && value.contains("chunked"))
                chunked = true;
        }
    }
    // The decision is made once per connection, and both routes below need the signal for
    // themselves.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    const QString root = QStringLiteral("/public/api/");
    // A chunked body has no length to count down from, so it goes to the HTTP server whatever its
    // size.
    if (end >= 0 && !chunked && length > DevServer::kStreamAbove && r.path.startsWith(root)) {
        // Drops the headers and their blank line, so that the next byte read is the first of the
        // body.
        socket->read(end + 4);
        r.path = r.path.mid(root.size());
        r.host = QString::fromLatin1(r.header("Host"));
        // No pointer is kept: the object is the socket's child and lives as long as it does.
        new StreamedBody(m_server, socket, std::move(r), length);
        return;
    }
    // As it came, to the HTTP server, which reads what is already here on the next turn.
    socket->setProperty("handedOn", true);
    addPendingConnection(socket);
    QMetaObject::invokeMethod(socket, [socket] { Q_EMIT socket->readyRead(); }, Qt::QueuedConnection);
}
}
