#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Asks for what a download to the user's folders needs. The desktop gives
// both without asking; tests put a refusing layer in its place.
class FilePermissions
{
public:
    enum class Kind { Storage, Photos };
    using Asker = std::function<bool(Kind)>;
    // Granted unless a layer was set.
    static bool request(Kind kind);
    static void setAsker(Asker asker);
};

// The invoice file of an order through FileDownload: only from an https
// address (http only to this machine, the stand-in), a plain GET without the
// backend's headers, kept only for a 2xx PDF body, written as
// "invoice-<id>.pdf" in the user's download folder ("invoice-<id> (2).pdf"
// beside a file of that name) and never opened by itself.
class InvoiceDownload : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static InvoiceDownload &instance();
    static InvoiceDownload *create(QQmlEngine *, QJSEngine *);

    struct Result
    {
        bool ok = false;
        QString path;
        QString error;
    };

    // The file name under which invoice `id` is kept ("invoice-<id>.pdf");
    // empty for an id that could name anything else.
    static QString fileName(const QString &id);
    // The user's download folder (tests point it elsewhere).
    static QString folder();
    static void setFolder(const QString &folder);

    // The download with the permission requests; the overlay shows while it
    // runs, the green bar names the file, a failure shows in red.
    QCoro::Task<Result> download(QString id, QString pdf);
    // QML: an invoice title's tap; nothing for an invoice without a file.
    Q_INVOKABLE void start(const QString &id, const QString &pdf);

private:
    InvoiceDownload() = default;
};
