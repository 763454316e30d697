// A stand-in application library for the host's tests: it shows the window,
// reports what it was given, and closes the window or refuses to start.
#include "core/entry/PexaEntry.h"

#include <QFile>
#include <QQuickView>
#include <QTimer>

// Exported with C linkage so that the name stays unmangled and can be looked up in the loaded
// library. False tells the host that the application did not start.
extern "C" Q_DECL_EXPORT bool pexa_app_main(QQuickView *view, const PexaEngineProject *project)
{
    const QByteArray mode = qgetenv("FAKEAPP_MODE");
    // Leaves before the report and before `show`, so a refused start writes no file. Any other
    // mode, or none, takes the normal path.
    if (mode == "fail")
        return false;
    if (const QString out = qEnvironmentVariable("FAKEAPP_OUT"); !out.isEmpty()) {
        QFile f(out);
        if (f.open(QIODevice::WriteOnly)) {
            // Gathered before `show` below, so `visible` tells the state in which the host handed
            // the window over.
            QStringList lines{QStringLiteral("title=") + view->title(),
                              QStringLiteral("geometry=%1,%2,%3x%4")
                                  .arg(view->x())
                                  .arg(view->y())
                                  .arg(view->width())
                                  .arg(view->height()),
                              QStringLiteral("visible=%1").arg(view->isVisible()),
                              QStringLiteral("library=") + project->libraryPath,
                              QStringLiteral("assets=") + project->assetsPath,
                              QStringLiteral("icu=") + project->icuDataPath,
                              QStringLiteral("webAccessibility=")
                                  + qEnvironmentVariable("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"),
                              QStringLiteral("webSandboxOff=") + qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX")};
            for (const QString &a : project->arguments)
                lines << QStringLiteral("arg=") + a;
            f.write(lines.join(QLatin1Char('\n')).toUtf8());
        }
    }
    view->show();
    // Closes from the event loop, after this function has returned true. With `view` as context
    // the call is dropped if the window is destroyed first.
    QTimer::singleShot(50, view, [view] { view->close(); });
    return true;
}
