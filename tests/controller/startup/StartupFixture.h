#pragma once

#include "../../service/network/NetworkFixture.h"
#include "DevServerProcess.h"
#include "TestEnvironment.h"

#include "core/constatns/Constans.h"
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

// A fresh store, registries and overlay per test, the REST root at the stand-in.
struct StartupFixture
{
    DevServerProcess server;
    std::unique_ptr<TestEnvironment> env;
    // A member, so that the address given to the connection controller stays valid for the whole
    // test.
    FakeConnectivity source;
    std::unique_ptr<QSignalSpy> messages;

    bool startServer() { return server.start(); }

    void init()
    {
        env = std::make_unique<TestEnvironment>();
        env->openStore();
        server.reset();
        constans().setBaseUrl(server.restRoot());
        // Ends the wait at once, so retried requests do not slow the tests down.
        NetworkService::setRetryWait([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
        ControllerRegistry::instance().put(new ConnectionManagerController(&source));
        Overlay::instance().reset();
        // Created after the overlay's reset, so it records only messages of the coming test.
        messages = std::make_unique<QSignalSpy>(&Overlay::instance(), &Overlay::messageShown);
    }

    void cleanup()
    {
        messages.reset();
        Overlay::instance().reset();
        env.reset();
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

    // Recorded bodies are text and are parsed here. No request, or a body that is not a JSON
    // object, gives an empty object.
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
        // Header names ignore case, so keys are compared one by one.
        for (auto it = headers.begin(); it != headers.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value().toString();
        return {};
    }

    bool script(const QString &path, const QJsonValue &body, int status = 200, int times = 1)
    {
        return server.script(QJsonObject{{"path", path}, {"status", status}, {"times", times}, {"body", body}});
    }
};
