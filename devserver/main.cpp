/*
 * Runs the demo backend as a console program: the server is built over the data folder, a listener
 * in front of it opens on the loopback address, and the event loop starts only once a port is
 * bound.
 */
#include "DevServer.h"
#include "UploadReader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <cstdio>

#ifndef DEVSERVER_DATA_DIR
#define DEVSERVER_DATA_DIR "data"
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the backend"));
    parser.addHelpOption();
    QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0 picks a free one)."),
                            QStringLiteral("N"), QStringLiteral("0"));
    QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder of the demo data."), QStringLiteral("DIR"),
                            QStringLiteral(DEVSERVER_DATA_DIR));
    parser.addOption(port);
    parser.addOption(data);
    parser.process(app);

    devserver::DevServer server(parser.value(data));
    // Large uploads are read by the stand-in's own reader in front of the HTTP server.
    auto *listener = new devserver::LargeBodyListener(server);
    // toUShort() gives 0 for text that is not a number or exceeds 65535, so 70000 also picks a
    // free port. After a successful listen the real port is read back, which leaves 0 to mean
    // failure.
    const quint16 bound = listener->listen(QHostAddress::LocalHost, parser.value(port).toUShort())
                              ? listener->serverPort()
                              : 0;
    server.bind(listener);
    if (bound == 0) {
        std::fprintf(stderr, "devserver: cannot listen on port %s\n", qPrintable(parser.value(port)));
        return 1;
    }
    std::printf("devserver listening on port %u\n", unsigned(bound));
    // A piped stdout is buffered, so without the flush a waiting parent would not see the port.
    std::fflush(stdout);
    return app.exec();
}
