#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Sharing on a desktop without a system share sheet: the text goes to the
// clipboard, and the caller says so. Links open in the web browser.
class ShareLayer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Share)
    QML_SINGLETON
    Q_PROPERTY(bool sheetAvailable READ sheetAvailable CONSTANT)

public:
    enum Outcome { Copied, NotAvailable };
    Q_ENUM(Outcome)

    static ShareLayer &instance();
    static ShareLayer *create(QQmlEngine *, QJSEngine *);

    bool sheetAvailable() const { return false; }
    // Copied when the text is on the clipboard; NotAvailable for an empty
    // text or when there is no clipboard.
    Q_INVOKABLE Outcome shareText(const QString &text);
    // Only https addresses are opened.
    Q_INVOKABLE bool openLink(const QUrl &url);

Q_SIGNALS:
    // The hand-over has ended (nothing leaves the window on this platform).
    void finished(ShareLayer::Outcome outcome);

private:
    ShareLayer() = default;
};
