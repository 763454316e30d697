#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <memory>

// Starts the stand-in on a free loopback port for one test and stops it after.
class DevServerProcess
{
public:
    DevServerProcess();
    ~DevServerProcess();

    bool start(int timeoutMs = 10000);
    void stop();
    int port() const { return m_port; }
    QString restRoot() const; // "http://127.0.0.1:PORT/public/api/"

    // The control interface.
    bool script(const QJsonObject &script);
    QJsonArray requests();
    bool reset();

    // The realtime database at "/rtdb/": its root, a node's value (the whole tree for
    // an empty path), the log of its requests, and a control body ({"path", "value"}
    // sets a node, {"drop": true} drops the streams, {"tick_ms": n} paces the processing).
    QString rtdbRoot() const; // "http://127.0.0.1:PORT/rtdb/"
    QJsonValue rtdbValue(const QString &path = {});
    QJsonArray rtdbRequests();
    // The elements whose acted-out processing ended for a lecture: {"videos", "notes", "others"}.
    QJsonObject rtdbFinished(qint64 lectureId);
    bool rtdb(const QJsonObject &control);

private:
    QByteArray control(const QByteArray &method, const QString &what, const QByteArray &body = {});

    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};
