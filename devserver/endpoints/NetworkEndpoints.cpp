#include "DevServer.h"

// Plain endpoints for the REST client: an echo of what arrived and the logout
// (the chat's "user/send_message" echoes an upload without a lecture, ChatEndpoints.cpp).
namespace devserver {
namespace {
QJsonObject fieldsOf(const Request &r)
{
    QJsonObject fields;
    const auto form = r.formFields();
    for (auto it = form.begin(); it != form.end(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

Reply echo(DevServer &, const Request &r)
{
    return ok(QJsonObject{{QStringLiteral("method"), r.method},
                          {QStringLiteral("query"), r.query.toString(QUrl::FullyDecoded)},
                          {QStringLiteral("json"), r.jsonBody()},
                          {QStringLiteral("fields"), fieldsOf(r)}});
}

// Shows which pattern took a path and the parameters it read.
Reply echoParams(DevServer &, const Request &r)
{
    QJsonObject params;
    for (auto it = r.params.begin(); it != r.params.end(); ++it)
        params.insert(it.key(), it.value());
    return ok(QJsonObject{{QStringLiteral("params"), params}});
}

Reply echoFixed(DevServer &, const Request &) { return ok(QJsonObject{{QStringLiteral("fixed"), true}}); }

Reply logout(DevServer &, const Request &) { return ok(QJsonValue::Null, QStringLiteral("logged out")); }
}

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("*"), QStringLiteral("echo"), echo},
                    Endpoint{QStringLiteral("*"), QStringLiteral("echo/{kind}/{id}"), echoParams},
                    Endpoint{QStringLiteral("*"), QStringLiteral("echo/fixed/path"), echoFixed},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("logout"), logout}, )
}
