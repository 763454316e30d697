#pragma once

#include "FakeConnectivity.h"
#include "DevServerProcess.h"
#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/widgets/Overlay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <memory>

// The set-up the controller and service tests share: a fresh store,
// registries and overlay per test, the REST root at the stand-in, the
// connectivity controller over a source the test drives, no retry waits and
// the messages the overlay shows.
struct StandInFixture
{
    DevServerProcess server;
    std::unique_ptr<TestEnvironment> env;
    FakeConnectivity source;
    std::unique_ptr<QSignalSpy> messages;

    bool startServer() { return server.start(); }

    // False when the stand-in did not forget the last test's scripts.
    bool init()
    {
        env = std::make_unique<TestEnvironment>();
        env->openStore();
        const bool fresh = server.reset();
        NetworkService::setRetryWait([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
        useStandIn();
        Overlay::instance().reset();
        messages = std::make_unique<QSignalSpy>(&Overlay::instance(), &Overlay::messageShown);
        return fresh;
    }

    // The REST root at the stand-in and the connectivity controller the network service needs.
    void useStandIn()
    {
        constans().setBaseUrl(server.restRoot());
        ControllerRegistry::instance().put(new ConnectionManagerController(&source));
    }

    // A new run on the same data folder: the store read back from disk, nothing else kept.
    void restart(bool keyringSurvives = true)
    {
        TestEnvironment::resetAppState();
        env->reopenStore(keyringSurvives);
        useStandIn();
    }

    // The registries, the router, Constans and the overlay as at a start; the
    // data folder gone. A test that shows a page closes it first.
    void cleanup()
    {
        messages.reset();
        env.reset();
    }

    // A signed-in student as the sign-in leaves one: the token in the store and in Constans.
    void signIn(const QString &token = QStringLiteral("student-token-101"))
    {
        storage().saveToDisk("token", token);
        constans().setToken(token);
    }
    // The same with the role (3: a student), which the store keeps too.
    void signIn(const QString &token, int role)
    {
        signIn(token);
        storage().saveToDisk("role_id", role);
        constans().setRoleId(role);
    }

    LocalStorageService &storage() { return locator().get<LocalStorageService>(); }

    QStringList shown() const
    {
        QStringList out;
        for (const auto &m : *messages)
            out << m.at(0).toString();
        return out;
    }

    QJsonArray requestsTo(const QString &path)
    {
        QJsonArray out;
        for (const auto &r : server.requests())
            if (r.toObject().value("path").toString() == path)
                out.append(r);
        return out;
    }

    // The query texts of the requests to `path`, in order.
    QStringList queriesOf(const QString &path)
    {
        QStringList out;
        for (const auto &r : requestsTo(path))
            out << r.toObject().value("query").toString();
        return out;
    }

    QJsonObject lastBody(const QString &path)
    {
        const QJsonArray all = requestsTo(path);
        if (all.isEmpty())
            return {};
        return QJsonDocument::fromJson(all.last().toObject().value("body").toString().toUtf8()).object();
    }

    static QString header(const QJsonObject &request, const QString &name)
    {
        const QJsonObject headers = request.value("headers").toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value().toString();
        return {};
    }

    // The names of a logged multipart request's parts, in order, and a key of each
    // ("filename", "bytes", "value"; empty where a part has none).
    static QStringList parts(const QJsonObject &request, const QString &key = QStringLiteral("name"))
    {
        QStringList out;
        for (const QJsonValue &p : request.value("parts").toArray())
            if (key == QLatin1String("name") || p.toObject().contains(key))
                out << p.toObject().value(key).toVariant().toString();
        return out;
    }

    bool script(const QString &path, const QJsonValue &body, int status = 200, int times = 1)
    {
        return server.script(QJsonObject{{"path", path}, {"status", status}, {"times", times}, {"body", body}});
    }
    // A scripted failure (`script` names the status, body or dropped connection) for every request to `path`.
    bool failAlways(const QString &path, QJsonObject script)
    {
        script.insert("path", path);
        script.insert("times", -1);
        return server.script(script);
    }
};
