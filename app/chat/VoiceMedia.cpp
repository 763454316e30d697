#include "chat/VoiceMedia.h"

#include "chat/ChatLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace {
VoiceRecorder::Factory &recorderFactory()
{
    // Built at the first call, so a factory can be set at any time, even during static
    // initialisation.
    static VoiceRecorder::Factory f;
    return f;
}
VoicePlayer::Factory &playerFactory()
{
    static VoicePlayer::Factory f;
    return f;
}

// The media library lives beside the library that holds this code.
QString moduleFolder()
{
#if defined(Q_OS_UNIX)
    Dl_info info{};
    // The address of this very function identifies the binary that contains it, which may be a
    // library and not the program. If the lookup fails, the "data" folder beside the executable is
    // used.
    if (dladdr(reinterpret_cast<void *>(&moduleFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

// Loaded at the first recording or playback and kept for the rest of the process,
// so the program's start does not load Qt Multimedia.
QFunctionPointer mediaSymbol(const char *name)
{
    static QLibrary *module = [] {
        // The bare name is enough: QLibrary adds the platform's prefix and suffix, such as
        // libchatmedia.so on Linux. This initialiser runs once, so a failed load is logged once
        // and not tried again.
        auto *m = new QLibrary(QDir(moduleFolder()).absoluteFilePath(QStringLiteral("chatmedia")));
        if (!m->load())
            qCWarning(lcChat) << "the chat media library could not be loaded:" << m->errorString();
        return m;
    }();
    return module->isLoaded() ? module->resolve(name) : nullptr;
}

// Stand-ins when the media library is missing: nothing records or plays.
class NoRecorder : public VoiceRecorder
{
public:
    bool hasMicrophone() override { return false; }
    QCoro::Task<bool> start(QString) override { co_return false; }
    QCoro::Task<> stop() override { co_return; }
    QString errorString() const override { return QStringLiteral("the chat media library is not installed"); }
};
class NoPlayer : public VoicePlayer
{
public:
    bool setSource(const QUrl &) override
    {
        // Emitted before the return, so a directly connected listener has the reason by the time
        // the caller sees false.
        Q_EMIT errorOccurred(QStringLiteral("the chat media library is not installed"));
        return false;
    }
    void play() override {}
    void pause() override {}
    void seek(qint64) override {}
    void release() override {}
    QCoro::Task<bool> playSound(QUrl) override { co_return false; }
};
} // namespace

std::unique_ptr<VoiceRecorder> VoiceRecorder::create()
{
    if (recorderFactory())
        return recorderFactory()();
    using Make = VoiceRecorder *(*)();
    if (auto make = reinterpret_cast<Make>(mediaSymbol("pexa_create_voice_recorder")))
        return std::unique_ptr<VoiceRecorder>(make());
    return std::make_unique<NoRecorder>();
}

void VoiceRecorder::setFactory(Factory factory) { recorderFactory() = std::move(factory); }

std::unique_ptr<VoicePlayer> VoicePlayer::create()
{
    if (playerFactory())
        return playerFactory()();
    using Make = VoicePlayer *(*)();
    if (auto make = reinterpret_cast<Make>(mediaSymbol("pexa_create_voice_player")))
        return std::unique_ptr<VoicePlayer>(make());
    return std::make_unique<NoPlayer>();
}

void VoicePlayer::setFactory(Factory factory) { playerFactory() = std::move(factory); }
