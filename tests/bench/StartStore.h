#pragma once

#include "Await.h"

#include "core/services/CredentialStore.h"
#include "core/services/KeyValueStore.h"

#include <QDebug>
#include <QString>
#include <memory>

// Who the stored start signs in (with a keyring): the stand-in's demo accounts.
enum class StartRole { Student, Teacher };

// A data folder whose start goes straight to the home: the levels chosen, and
// with `keyring` the demo student (or teacher) signed in. The token is a
// secret: in the keyring when the run has one, else the store's memory, which
// the program cannot see, so the start is a visitor's with the same levels.
inline bool writeStartStore(const QString &folder, bool keyring, StartRole role = StartRole::Student)
{
    std::unique_ptr<CredentialStore> secrets;
    if (keyring)
        secrets = std::make_unique<KeychainCredentialStore>();
    else
        secrets = std::make_unique<MemoryCredentialStore>();
    auto opened = pexa::test::awaitTask(KeyValueStore::open(folder, std::move(secrets)));
    if (!opened) {
        qWarning().noquote() << "opening the store" << opened.failure();
        return false;
    }
    auto store = opened.take();
    if (!store)
        return false;
    const QString level = QStringLiteral(R"({"title":{"ar":"م","en":"L"},"id":%1})");
    store->set(QStringLiteral("isCleared"), true);
    store->set(QStringLiteral("sectionData"), level.arg(1));
    store->set(QStringLiteral("unvData"), level.arg(101));
    store->set(QStringLiteral("subjectData"), level.arg(102));
    store->set(QStringLiteral("device_number"), QStringLiteral("bench-device"));
    if (keyring) {
        const bool teacher = role == StartRole::Teacher;
        store->set(QStringLiteral("role_id"), teacher ? 2 : 3);
        store->set(QStringLiteral("token"),
                   teacher ? QStringLiteral("teacher-token-201") : QStringLiteral("student-token-101"));
        const auto flushed = pexa::test::awaitTask(store->flushSecrets());
        if (!flushed) {
            qWarning().noquote() << "storing the secrets" << flushed.failure();
            return false;
        }
    } else {
        store->set(QStringLiteral("role_id"), 0);
    }
    store->flush();
    return true;
}
