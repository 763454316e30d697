/*
 * Lets controller tests drive live streaming without a camera or network. Calls made on the fake
 * client land in one ordered list, and the bool flags decide what its coroutines return. The
 * factory struct registers itself with LiveStreamClient when constructed and copies its flags into
 * a client as that client is made, so a test must set them beforehand.
 */
#pragma once

#include "student/course/live/LiveStreamClient.h"

#include <QStringList>

// A streaming client that records what it is told and fails where a test says.
class FakeStreamClient : public LiveStreamClient
{
public:
    bool initOk = true;
    bool previewOk = true;
    bool startOk = true;
    QStringList calls;
    int cameraPosition = -1;

    void setPreview(QObject *) override {}
    QCoro::Task<bool> initialise() override
    {
        calls << "initialise";
        m_lastError = initOk ? QString() : QStringLiteral("no camera");
        co_return initOk;
    }
    void setCameraPosition(int index) override
    {
        cameraPosition = index;
        calls << "setCameraPosition";
    }
    QCoro::Task<bool> startPreview() override
    {
        calls << "startPreview";
        co_return previewOk;
    }
    void stopPreview() override { calls << "stopPreview"; }
    QCoro::Task<bool> startStreaming(QString streamKey, QString rtmpLink) override
    {
        calls << "startStreaming " + rtmpLink + "/" + streamKey;
        co_return startOk;
    }
    void stopStreaming() override { calls << "stopStreaming"; }
    void stop() override { calls << "stop"; }
    void switchCamera() override { calls << "switchCamera"; }

    // Emits the signal directly and adds nothing to calls, so a test can tell the controller's
    // reaction from the trigger.
    void loseConnection() { Q_EMIT connectionLost(); }
};

// Installs a factory that hands out fake clients and remembers the last one.
struct FakeClientFactory
{
    // Not owned: the unique_ptr goes to the caller, so this dangles once that client is destroyed.
    FakeStreamClient *last = nullptr;
    bool initOk = true;
    bool previewOk = true;
    bool startOk = true;

    FakeClientFactory()
    {
        LiveStreamClient::setFactory([this](const LiveConfig &) {
            auto client = std::make_unique<FakeStreamClient>();
            client->initOk = initOk;
            client->previewOk = previewOk;
            client->startOk = startOk;
            last = client.get();
            return std::unique_ptr<LiveStreamClient>(std::move(client));
        });
    }
    // The installed lambda captures this, so it must be replaced before the struct goes.
    ~FakeClientFactory() { LiveStreamClient::setFactory({}); }
};
