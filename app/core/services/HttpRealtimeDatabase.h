#pragma once

#include "core/services/RealtimeDatabase.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>

class QNetworkAccessManager;

// The realtime database over HTTP at one root: "GET <root><path>" gives the
// node's JSON value (null when absent), "DELETE <root><path>" removes it, and
// a GET that accepts "text/event-stream" holds the connection open for the
// events "value", "added", "changed", "moved" and "removed", each with the
// data {key, value, previousKey}.
//
// Requests carry the signed-in user's token as "Authorization: Bearer" and
// nothing of the backend client's (no guest token, language or cookies), on
// a manager of their own, and follow no redirect. The root must be https
// (plain http only to this machine, the stand-in). The log names node paths,
// never the token.
class HttpRealtimeDatabase : public RealtimeDatabase
{
public:
    explicit HttpRealtimeDatabase(const QString &root);
    ~HttpRealtimeDatabase() override;

    QCoro::Task<QJsonValue> read(QString path) override;
    void remove(QString path) override;
    std::unique_ptr<RealtimeWatch> watch(QString path) override;

    static bool rootAllowed(const QUrl &root);

    // A dropped stream is opened again after 0.5 s, doubling up to 8 s; this
    // many openings in a row that bring no value end the watch with `failed`.
    static constexpr int kMaxReopenings = 5;
    static std::chrono::milliseconds reopenDelay(int attempt);

private:
    QUrl address(const QString &path) const;

    QString m_root; // ends in "/"; empty when the root was refused
    std::unique_ptr<QNetworkAccessManager> m_manager;
};
