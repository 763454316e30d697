#pragma once

// The record tables' reader when RECORDS_THROUGH_NETWORK is set: each payload is scripted as the `data` of a stand-in
// reply, fetched with NetworkService::getReply and read by ApiReply::record, as controllers do.

#include "Await.h"
#include "StandInFixture.h"

#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"

#include <QCoreApplication>
#include <QJsonObject>

struct StandInPath
{
    StandInFixture f;

    StandInPath()
    {
        if (!f.startServer())
            qFatal("the stand-in did not start");
        f.init();
        locator().registerLazySingleton<NetworkService>([] { return new NetworkService; });
    }
    ~StandInPath() { f.cleanup(); }
};

inline StandInPath *&standInPath()
{
    static StandInPath *p = nullptr;
    if (!p) {
        p = new StandInPath;
        // Stopped while the application object still exists.
        qAddPostRoutine([] {
            delete standInPath();
            standInPath() = nullptr;
        });
    }
    return p;
}

namespace record_table {
template <class T>
models::ReadResult<T> readPayload(const QByteArray &bytes)
{
    StandInPath &s = *standInPath();
    const QByteArray reply = R"({"success":true,"message":"","data":)" + bytes + '}';
    if (!s.f.server.script(QJsonObject{{"path", "records"}, {"status", 200}, {"raw", QString::fromUtf8(reply)}}))
        qFatal("the stand-in refused the script");
    auto got = pexa::test::awaitTask(locator().get<NetworkService>().getReply(QStringLiteral("records")));
    if (!got) {
        models::ReadResult<T> failed;
        failed.error = got.failure();
        return failed;
    }
    models::ReadResult<T> r = got.take().template record<T>();
    // The table names paths inside the payload; the reply's read starts at `data`.
    if (r.error.startsWith(QLatin1String("data")))
        r.error = r.error.mid(r.error.startsWith(QLatin1String("data.")) ? 5 : 4);
    return r;
}
} // namespace record_table
