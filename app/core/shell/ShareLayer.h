#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Sharing on a desktop without a system share sheet: `share` shows the text in
// a sheet of our own whose "Copy" puts it on the clipboard (`shareText`).
// Links open in the web browser. Tests install a fake sharer.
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
    // The share sheet with the text and "Copy" (or the fake, when one is set);
    // a subject that is not empty heads the sheet.
    Q_INVOKABLE void share(const QString &text, const QString &subject = {});
    using Sharer = std::function<void(const QString &text, const QString &subject)>;
    // Tests: an empty sharer restores the sheet.
    void setSharer(Sharer sharer) { m_sharer = std::move(sharer); }

Q_SIGNALS:
    // The hand-over has ended (nothing leaves the window on this platform).
    void finished(ShareLayer::Outcome outcome);

private:
    ShareLayer() = default;
    Sharer m_sharer;
};
