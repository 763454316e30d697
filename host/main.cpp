#include "HostArguments.h"
#include "core/platform/StartupProfile.h"

#include <QDir>
#include <QApplication>
#include <QLibrary>
#include <QQmlEngine>
#include <QQuickView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <memory>

// The host program: a hidden top-level window with its engine, the
// application library from the data folder, and the event loop.
int main(int argc, char *argv[])
{
    startupMark("main");
    const QStringList arguments = host::commandLineArguments(argc, argv);
    // Web pages reach a screen reader on Linux only when WebEngine is told so before it starts.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    if (host::switchOffWebSandboxForRoot(host::runsAsRoot()))
        std::fputs("pexa: running as root, the web views run without the web engine's sandbox\n", stderr);
    // The web views need this before the application object; one media back end for every machine.
    QtWebEngineQuick::initialize();
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // A widgets application: the note cards open the system print and save dialogs.
    startupMark("webengine");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("pexa"));
    app.setOrganizationName(QStringLiteral("pexa"));

    const PexaEngineProject project = host::engineProject(QStringLiteral("data"), arguments);

    auto fail = [] {
        std::fputs(host::failureMessage(), stderr);
        std::fputc('\n', stderr);
        return 1;
    };

    startupMark("application");
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(project.libraryPath));
    library.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    auto entry = reinterpret_cast<PexaAppMain>(library.resolve(PEXA_APP_MAIN_SYMBOL));
    if (!entry) {
        std::fprintf(stderr, "%s\n", qPrintable(library.errorString()));
        return fail();
    }

    startupMark("library");
    const host::WindowPlacement placement;
    auto view = std::make_unique<QQuickView>();
    if (!view->engine())
        return fail();
    view->setTitle(placement.title);
    view->setGeometry(placement.x, placement.y, placement.width, placement.height);
    QObject::connect(view->engine(), &QQmlEngine::quit, &app, &QCoreApplication::quit);

    // The application shows the window when it is ready.
    if (!entry(view.get(), &project))
        return fail();

    const int code = app.exec();
    view.reset();
    return code;
}
