/*
 * Prepares the host's start on the Qt side: it turns raw arguments into Unicode text, builds the
 * engine's paths from a data folder, and decides whether the web sandbox is switched off for root.
 */
#include "HostArguments.h"

#include "HostLayout.h"

#include <QStringDecoder>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace host {
QStringList commandLineArguments(int argc, const char *const *argv)
{
    const auto args = layout::argumentsAfterProgram<QString>(argc, argv, [](const char *arg) -> std::optional<QString> {
        // Stateless makes a sequence cut off at the end of the argument an error instead of input
        // to be continued.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // Decoding happens on the conversion to QString, so hasError() is meaningful only after
        // this line.
        QString text = decode(QByteArrayView(arg));
        if (decode.hasError())
            return std::nullopt;
        return text;
    });
    return QStringList(args.begin(), args.end());
}

PexaEngineProject engineProject(const QString &dataFolder, const QStringList &arguments)
{
    const QString base = dataFolder + QLatin1Char('/');
    PexaEngineProject p;
    p.assetsPath = base + QLatin1String(layout::assetsFolder);
    p.icuDataPath = base + QLatin1String(layout::icuDataFile);
    p.libraryPath = base + QLatin1String(layout::applicationLibrary);
    p.arguments = arguments;
    return p;
}

bool runsAsRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

bool switchOffWebSandboxForRoot(bool root)
{
    // Being set is enough, whatever the value: with QTWEBENGINE_DISABLE_SANDBOX=0 the call changes
    // nothing and returns false.
    if (!root || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
        || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox")))
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}
}
