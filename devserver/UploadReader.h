#pragma once

#include "DevServer.h"

#include <QTcpServer>

class QTcpSocket;

namespace devserver {

// Reads a multipart body piece by piece: text fields are kept (up to 1 MB
// each), a file part only by its name and size.
class MultipartCounter
{
public:
    explicit MultipartCounter(QByteArray delimiter);
    void feed(QByteArrayView chunk);
    const QList<Request::Part> &parts() const { return m_parts; }

private:
    enum class State { Preamble, AfterDelimiter, Headers, Body, Done };
    void take(qsizetype n); // n bytes of the current part's body

    QByteArray m_delimiter; // "--boundary"
    QByteArray m_ending;    // "\r\n--boundary"
    QByteArray m_buffer;
    State m_state = State::Preamble;
    QList<Request::Part> m_parts;
};

// The stand-in's listening socket. Qt HttpServer 6.4 hands a handler the whole
// body in memory, so a request whose body is above DevServer::kStreamAbove is
// read here instead, in chunks that are counted and dropped, and answered by
// DevServer::serve; every other connection goes on to the HTTP server as it came.
class LargeBodyListener : public QTcpServer
{
    Q_OBJECT
public:
    explicit LargeBodyListener(DevServer &server, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr handle) override;

private:
    void sniff(QTcpSocket *socket);
    DevServer &m_server;
};
}
