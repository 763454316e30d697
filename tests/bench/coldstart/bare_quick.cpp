// The baseline of the start-up benchmark: a bare Qt Quick window that quits
// after its first frame. With --webengine it first initialises WebEngine, as
// the program's host does, to show what that costs on its own.
#include "core/platform/ResidentMemory.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--webengine") == 0)
        QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setGeometry(10, 10, 1280, 720);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(QColor(0x1D, 0x37, 0x7F));
    view.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick; Rectangle { color: \"#1D377F\" }")));
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &app,
        [] {
            std::printf("first frame rss_kb=%ld\n", residentKilobytes());
            std::fflush(stdout);
            QCoreApplication::quit();
        },
        Qt::SingleShotConnection);
    view.show();
    return app.exec();
}
