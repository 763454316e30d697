#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

namespace {
QUrl mediaPage(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Student.Media"), QLatin1String(file)); }
}

PEXA_ROUTES(RouteDef{routes::videoWebViewWindows, mediaPage("VideoWebViewWindows.qml"), {}, {}},
            RouteDef{routes::videoWebView, mediaPage("VideoWebView.qml"), {}, {}},
            RouteDef{routes::viewVideo, mediaPage("ViewVideo.qml"), {}, {}},
            RouteDef{routes::fullImage, mediaPage("FullImage.qml"), {}, {}},
            RouteDef{routes::pdfScreen, mediaPage("PDFScreen.qml"), {}, {}})
