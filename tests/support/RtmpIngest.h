#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A local RTMP ingest for one test: nginx with its RTMP module on a free
// loopback port, recording every stream as KEY.flv into a temporary folder.
class RtmpIngest
{
public:
    RtmpIngest() = default;
    ~RtmpIngest();

    static bool available(); // nginx and the module are installed
    bool start(int timeoutMs = 10000);
    void stop();
    int port() const { return m_port; }
    QString link() const; // "rtmp://127.0.0.1:PORT/live"
    QString recording(const QString &streamKey) const;
    QString log() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};
