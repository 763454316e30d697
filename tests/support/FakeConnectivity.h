#pragma once

#include "Await.h"

#include "core/controllers/ConnectionManagerController.h"
#include "core/services/ApiException.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <exception>
#include <optional>

// A connectivity source the test drives (CI has no network manager).
class FakeConnectivity : public ConnectivitySource
{
public:
    std::optional<ConnectivityList> current = ConnectivityList{ConnectivityResult::Wifi};

    QCoro::Task<std::optional<ConnectivityList>> checkConnectivity() override { co_return current; }
    // As the platform delivers: an unchanged list is not delivered again.
    void push(const ConnectivityList &results) { deliver(results); }
    // Bypasses the platform's de-duplication.
    void pushRaw(const ConnectivityList &results) { Q_EMIT changed(results); }
};

// Runs a task to its end and gives the text of what it threw (empty when
// nothing; "timed out after N s" when it does not end).
template <class T>
QString thrownBy(QCoro::Task<T> &&task)
{
    auto run = [](QCoro::Task<T> t) -> QCoro::Task<QString> {
        try {
            co_await t;
        } catch (const ApiException &e) {
            co_return e.text();
        } catch (const std::exception &e) {
            co_return QString::fromUtf8(e.what());
        }
        co_return QString();
    };
    auto awaited = pexa::test::awaitTask(run(std::move(task)));
    return awaited ? awaited.take() : awaited.failure();
}
