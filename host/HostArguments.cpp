#include "HostArguments.h"

#include <QStringDecoder>

namespace host {
QStringList commandLineArguments(int argc, const char *const *argv)
{
    QStringList out;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decode(QByteArrayView(argv[i]));
        out << (decode.hasError() ? QString() : text);
    }
    return out;
}

PexaEngineProject engineProject(const QString &dataFolder, const QStringList &arguments)
{
    PexaEngineProject p;
    p.assetsPath = dataFolder + QStringLiteral("/assets");
    p.icuDataPath = dataFolder + QStringLiteral("/icudtl.dat");
    p.libraryPath = dataFolder + QStringLiteral("/app.so");
    p.arguments = arguments;
    return p;
}
}
