#include "DevServer.h"
#include "RunState.h"

// The stand-in's gateway pages, outside the REST root, on the host name
// "localhost" (the REST root is 127.0.0.1, so the app counts them as another
// host than the backend's):
//   /pay/{gateway}/{id}                    Pay and Cancel; with "auto=completed" or
//                                          "auto=failed" it moves there by itself
//   /pay/{gateway}/{id}/payment/completed  the gateway's result pages (the result
//   /pay/{gateway}/{id}/payment/failed     word in the path)
// A "return" query is only carried along: a gateway page whose query names the
// return address is no result.
namespace devserver {
namespace {
bool arabic(const Request &r) { return r.query.queryItemValue(QStringLiteral("lang")) != QLatin1String("en"); }

QString gatewayHtml(const Request &r, const QString &title, const QString &text, const QString &extraHead,
                    const QString &buttons)
{
    const bool ar = arabic(r);
    return QStringLiteral(
               "<!doctype html><html lang=\"%1\" dir=\"%2\"><head><meta charset=\"utf-8\"><title>%3</title>%6"
               "<style>body{font-family:sans-serif;background:#eef3f8;margin:0;padding:48px;text-align:center}"
               ".card{background:#fff;border-radius:16px;padding:32px;max-width:420px;margin:auto;"
               "box-shadow:0 2px 12px #0002}.gw{color:#1864ab;font-weight:bold;letter-spacing:1px}"
               "a{display:inline-block;margin:12px;padding:12px 32px;border-radius:8px;text-decoration:none;"
               "color:#fff}#pay{background:#2f9e44}#cancel{background:#c92a2a}</style></head>"
               "<body><div class=\"card\"><p class=\"gw\">%7</p><h1>%3</h1><p>%4</p>%5</div></body></html>")
        .arg(ar ? QStringLiteral("ar") : QStringLiteral("en"), ar ? QStringLiteral("rtl") : QStringLiteral("ltr"),
             title, text, buttons, extraHead, r.param(QStringLiteral("gateway")).toHtmlEscaped());
}

Reply html(const QString &body) { return Reply{200, body.toUtf8(), "text/html; charset=utf-8"}; }

// Only words: the parameters come back into the page and its links.
bool plain(const QString &s)
{
    for (const QChar c : s)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            return false;
    return !s.isEmpty();
}

Reply gatewayPage(DevServer &, const Request &r)
{
    const QString gateway = r.param(QStringLiteral("gateway"));
    const QString id = r.param(QStringLiteral("id"));
    if (!plain(gateway) || !plain(id))
        return Reply{404, "{}"};
    const bool ar = arabic(r);
    const QString lang = ar ? QStringLiteral("ar") : QStringLiteral("en");
    const QString base = QStringLiteral("/pay/%1/%2/payment/").arg(gateway, id);
    const QString moveTo = r.query.queryItemValue(QStringLiteral("auto"));
    QString head;
    if (moveTo == QLatin1String("completed") || moveTo == QLatin1String("failed"))
        head = QStringLiteral("<meta http-equiv=\"refresh\" content=\"1;url=%1%2?lang=%3\">").arg(base, moveTo, lang);
    const QString buttons = QStringLiteral("<a id=\"pay\" href=\"%1completed?lang=%2\">%3</a>"
                                           "<a id=\"cancel\" href=\"%1failed?lang=%2\">%4</a>")
                                .arg(base, lang, ar ? QStringLiteral("ادفع") : QStringLiteral("Pay"),
                                     ar ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"));
    return html(gatewayHtml(r, ar ? QStringLiteral("الدفع") : QStringLiteral("Payment"),
                            (ar ? QStringLiteral("الطلب رقم ") : QStringLiteral("Order #")) + id, head, buttons));
}

Reply gatewayCompleted(DevServer &s, const Request &r)
{
    // The order (or top-up) of this page is paid.
    run::settle(s, r.param(QStringLiteral("id")).toLongLong());
    const bool ar = arabic(r);
    return html(gatewayHtml(r, ar ? QStringLiteral("تم الدفع") : QStringLiteral("Paid"),
                            ar ? QStringLiteral("شكراً لك") : QStringLiteral("Thank you"), {}, {}));
}

Reply gatewayFailed(DevServer &, const Request &r)
{
    const bool ar = arabic(r);
    return html(gatewayHtml(r, ar ? QStringLiteral("لم يتم الدفع") : QStringLiteral("Not paid"),
                            ar ? QStringLiteral("أُلغيت عملية الدفع") : QStringLiteral("The payment was cancelled"), {},
                            {}));
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("/pay/{gateway}/{id}"), gatewayPage},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("/pay/{gateway}/{id}/payment/completed"),
                             gatewayCompleted},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("/pay/{gateway}/{id}/payment/failed"),
                             gatewayFailed}, )
} // namespace devserver
