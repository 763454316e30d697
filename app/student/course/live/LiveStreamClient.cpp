#include "student/course/live/LiveStreamClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

Q_LOGGING_CATEGORY(lcLiveModule, "pexa.live")

namespace {
LiveStreamClient::Factory &factory()
{
    // Built on first use, so it is ready even if called during static initialisation.
    static LiveStreamClient::Factory f;
    return f;
}

using CreateClient = LiveStreamClient *(*)(const LiveConfig *);

// The sending layer lives beside the library that holds this code.
QString moduleFolder()
{
#if defined(Q_OS_UNIX)
    Dl_info info{};
    // Looks up the library that contains this very function, which gives its folder wherever it
    // was installed.
    if (dladdr(reinterpret_cast<void *>(&moduleFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

// Loaded once, at the first broadcast; kept for the rest of the process.
CreateClient streamModule()
{
    // A failed load is remembered too: installing the library later has no effect until the
    // process restarts.
    static const CreateClient create = [] {
        // Destroying a QLibrary does not unload the library, so the resolved pointer outlives this
        // local.
        QLibrary module(QDir(moduleFolder()).absoluteFilePath(QStringLiteral("live")));
        auto found = reinterpret_cast<CreateClient>(module.resolve("pexa_create_stream_client"));
        if (!found)
            qCWarning(lcLiveModule) << "the streaming library could not be loaded:" << module.errorString();
        return found;
    }();
    return create;
}

// Stands in when the sending layer is missing: every step fails and says why.
class UnavailableClient : public LiveStreamClient
{
public:
    UnavailableClient() { m_lastError = QStringLiteral("the streaming library is not installed"); }
    void setPreview(QObject *) override {}
    QCoro::Task<bool> initialise() override { co_return false; }
    void setCameraPosition(int) override {}
    QCoro::Task<bool> startPreview() override { co_return false; }
    void stopPreview() override {}
    QCoro::Task<bool> startStreaming(QString, QString) override { co_return false; }
    void stopStreaming() override {}
    void stop() override {}
    void switchCamera() override {}
};
} // namespace

std::unique_ptr<LiveStreamClient> LiveStreamClient::create(const LiveConfig &config)
{
    if (factory())
        return factory()(config);
    if (const CreateClient create = streamModule())
        return std::unique_ptr<LiveStreamClient>(create(&config));
    return std::make_unique<UnavailableClient>();
}

void LiveStreamClient::setFactory(Factory f) { factory() = std::move(f); }
