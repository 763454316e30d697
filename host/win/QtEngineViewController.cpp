// The engine adapter of a Windows build of the application: the Qt Quick view
// of the portable host, its native window embedded in the host window. It
// builds only against Qt for Windows.
#include <QtGlobal>

#ifdef Q_OS_WIN

#include "EngineViewController.h"
#include "core/entry/PexaEntry.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

// Plugins get no registrar of their own: what they stand for is Qt's inside the view.
struct host::win::PluginRegistrar
{
    std::string name;
};

namespace host::win {
namespace {
// Qt needs its application object before the first window. The host's message
// loop drives Qt's events: Qt posts them through the thread's message queue.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char program[] = "pexa";
    static char *argv[] = {program, nullptr};
    static QGuiApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("pexa"));
    application.setOrganizationName(QStringLiteral("pexa"));
    // The host window's WM_DESTROY ends the program, not Qt.
    application.setQuitOnLastWindowClosed(false);
}

PexaEngineProject qtProject(const EngineProject &project)
{
    PexaEngineProject p;
    p.assetsPath = QDir::fromNativeSeparators(QString::fromStdWString(project.assetsPath));
    p.icuDataPath = QDir::fromNativeSeparators(QString::fromStdWString(project.icuDataPath));
    p.libraryPath = QDir::fromNativeSeparators(QString::fromStdWString(project.libraryPath));
    p.entrypoint = QString::fromStdString(project.entrypoint);
    for (const std::string &argument : project.entrypointArguments)
        p.arguments << QString::fromStdString(argument);
    return p;
}

class QtViewController final : public EngineViewController
{
public:
    QtViewController(const EngineProject &project, int width, int height) : project(qtProject(project))
    {
        ensureApplication();
        library.setFileName(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(this->project.libraryPath));
        auto entry = reinterpret_cast<PexaAppMain>(library.resolve(PEXA_APP_MAIN_SYMBOL));
        if (!entry) {
            qWarning("%s", qPrintable(library.errorString()));
            return;
        }
        view = std::make_unique<QQuickView>();
        if (!view->engine()) {
            view.reset();
            return;
        }
        // The host measured its client area in device pixels.
        const qreal ratio = view->devicePixelRatio();
        view->resize(qRound(width / ratio), qRound(height / ratio));
        QQuickView *v = view.get();
        QObject::connect(v->engine(), &QQmlEngine::quit, v, [this] {
            quitting = true;
            whenEmbedded([](HWND top) { ::PostMessageW(top, WM_CLOSE, 0, 0); });
        });
        // The application shows and titles "the window": that is the host's.
        QObject::connect(v, &QWindow::visibleChanged, v, [this](bool visible) {
            if (visible)
                whenEmbedded([this](HWND top) {
                    ::ShowWindow(top, view->windowStates() & Qt::WindowMaximized ? SW_MAXIMIZE : SW_SHOW);
                });
        });
        QObject::connect(v, &QWindow::windowTitleChanged, v, [this](const QString &title) {
            whenEmbedded(
                [title](HWND top) { ::SetWindowTextW(top, reinterpret_cast<const wchar_t *>(title.utf16())); });
        });
        running = entry(v, &this->project);
        if (!running)
            view.reset();
    }

    ~QtViewController() override
    {
        view.reset();
        hostWindow.reset();
    }

    bool HasEngine() const override { return running; }
    HWND ViewWindow() const override { return view ? reinterpret_cast<HWND>(view->winId()) : nullptr; }

    std::optional<LRESULT> OfferTopLevelMessage(HWND, UINT message, WPARAM, LPARAM) override
    {
        if (message != WM_CLOSE || !view || quitting)
            return std::nullopt;
        // The application may hold the close back (its exit question); a
        // close it accepts goes on to the default handling.
        QCloseEvent close;
        QCoreApplication::sendEvent(view.get(), &close);
        if (!close.isAccepted())
            return LRESULT(0);
        return std::nullopt;
    }

    // Qt re-reads the installed fonts when one of its windows gets the broadcast,
    // which only reaches top-level windows.
    void ReloadSystemFonts() override
    {
        if (HWND window = ViewWindow())
            ::SendMessageW(window, WM_FONTCHANGE, 0, 0);
    }

    PluginRegistrar *RegistrarForPlugin(const char *name) override
    {
        registrars.push_back(std::make_unique<PluginRegistrar>(PluginRegistrar{name}));
        return registrars.back().get();
    }

private:
    // The host embeds the view after this controller is made; what the
    // application asks for before then waits for a turn of the loop.
    void whenEmbedded(std::function<void(HWND)> action)
    {
        HWND child = ViewWindow();
        HWND parent = child ? ::GetParent(child) : nullptr;
        if (!parent) {
            if (view)
                QTimer::singleShot(0, view.get(), [this, action] { whenEmbedded(action); });
            return;
        }
        if (!hostWindow) {
            // Qt treats the view as the child it now is.
            hostWindow.reset(QWindow::fromWinId(reinterpret_cast<WId>(parent)));
            view->setParent(hostWindow.get());
        }
        action(::GetAncestor(parent, GA_ROOT));
    }

    PexaEngineProject project;
    QLibrary library;
    std::unique_ptr<QWindow> hostWindow;
    std::unique_ptr<QQuickView> view;
    std::vector<std::unique_ptr<PluginRegistrar>> registrars;
    bool running = false;
    bool quitting = false;
};
}

std::unique_ptr<EngineViewController> CreateEngineViewController(const EngineProject &project, int width, int height)
{
    auto controller = std::make_unique<QtViewController>(project, width, height);
    if (!controller->HasEngine())
        return nullptr;
    return controller;
}

// Qt writes its messages through the C runtime's standard error, which the
// console set-up has already reopened.
void ResyncEngineOutputStreams() {}
}

#endif
