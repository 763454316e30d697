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

private:
    QByteArray control(const QByteArray &method, const QString &what, const QByteArray &body = {});

    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};
