/*
 * Hands text and links over to the desktop. share only opens the sheet, or calls the installed
 * sharer; the copying happens in shareText, which also emits finished. openLink works apart from
 * both and answers by its return value.
 */
#include "core/shell/ShareLayer.h"

#include "core/widgets/Overlay.h"
#include "core/router/RouteTable.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJSEngine>

ShareLayer &ShareLayer::instance()
{
    static auto *s = new ShareLayer;
    return *s;
}

ShareLayer *ShareLayer::create(QQmlEngine *, QJSEngine *)
{
    auto *s = &instance();
    QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
    return s;
}

ShareLayer::Outcome ShareLayer::shareText(const QString &text)
{
    // The clipboard belongs to a GUI application; under a plain QCoreApplication it must not be
    // asked for, and the outcome is NotAvailable.
    QClipboard *clipboard =
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    Outcome outcome = NotAvailable;
    if (clipboard && !text.isEmpty()) {
        clipboard->setText(text);
        outcome = Copied;
    }
    Q_EMIT finished(outcome);
    return outcome;
}

bool ShareLayer::openLink(const QUrl &url)
{
    // An http, file or mailto link gives false, as does an https one without a host.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

void ShareLayer::share(const QString &text, const QString &subject)
{
    // An installed sharer replaces the sheet entirely, so no dialog opens.
    if (m_sharer) {
        m_sharer(text, subject);
        return;
    }
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), RouteTable::page(QStringLiteral("core/shell/ShareTextSheet")).toString()},
         {QStringLiteral("childProperties"),
          QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("subject"), subject}}}});
}
