#pragma once

#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "models/Record.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace teacherhome {
enum class Refusal {
    Fails,     // a refused reply is read like any other (its missing keys fail)
    IsNothing, // a refused reply, whose message the network layer showed, gives nothing
};

// The `data` of a GET as `T`: nothing after a status the network layer handled;
// an unreadable `data` fails.
template <class T>
QCoro::Task<std::optional<T>> fetchRecord(QString path, Refusal refusal = Refusal::Fails)
{
    auto request = locator().get<NetworkService>().getwithTokenReply(std::move(path));
    const auto reply = co_await std::move(request);
    if (!reply || (refusal == Refusal::IsNothing && !reply->succeeded()))
        co_return std::nullopt;
    auto read = reply->template record<T>();
    if (!read.ok())
        throw models::ReadError(read.error);
    co_return std::move(*read.value);
}
} // namespace teacherhome
