#include "core/services/KeyValueStore.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>

namespace {
// Each value is written with its kind so that it reads back as written
// (JSON alone cannot tell 5 from 5.0).
QJsonValue encode(const QVariant &v)
{
    QJsonObject o;
    switch (v.typeId()) {
    case QMetaType::QString:
        o.insert(QStringLiteral("t"), QStringLiteral("s"));
        o.insert(QStringLiteral("v"), v.toString());
        break;
    case QMetaType::Bool:
        o.insert(QStringLiteral("t"), QStringLiteral("b"));
        o.insert(QStringLiteral("v"), v.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        o.insert(QStringLiteral("t"), QStringLiteral("i"));
        o.insert(QStringLiteral("v"), v.toLongLong());
        break;
    case QMetaType::Double:
        o.insert(QStringLiteral("t"), QStringLiteral("d"));
        o.insert(QStringLiteral("v"), v.toDouble());
        break;
    case QMetaType::QStringList:
        o.insert(QStringLiteral("t"), QStringLiteral("l"));
        o.insert(QStringLiteral("v"), QJsonArray::fromStringList(v.toStringList()));
        break;
    default: return QJsonValue::Undefined;
    }
    return o;
}

QVariant decode(const QJsonValue &j)
{
    const QJsonObject o = j.toObject();
    const QString t = o.value(QLatin1String("t")).toString();
    const QJsonValue v = o.value(QLatin1String("v"));
    if (t == QLatin1String("s"))
        return v.toString();
    if (t == QLatin1String("b"))
        return v.toBool();
    if (t == QLatin1String("i")) {
        const qint64 n = v.toInteger();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? QVariant(int(n))
                                                                                            : QVariant(n);
    }
    if (t == QLatin1String("d"))
        return v.toDouble();
    if (t == QLatin1String("l")) {
        QStringList l;
        for (const auto &e : v.toArray())
            l << e.toString();
        return l;
    }
    return {};
}
}

const QSet<QString> &KeyValueStore::secretKeys()
{
    static const QSet<QString> keys{QStringLiteral("token"), QStringLiteral("guestToken"), QStringLiteral("code"),
                                    QStringLiteral("password")};
    return keys;
}

KeyValueStore::KeyValueStore(QString path, std::unique_ptr<CredentialStore> secrets)
    : m_path(std::move(path)), m_credentials(std::move(secrets))
{}

KeyValueStore::~KeyValueStore() { flush(); }

QCoro::Task<std::unique_ptr<KeyValueStore>> KeyValueStore::open(QString folder,
                                                                std::unique_ptr<CredentialStore> secrets)
{
    // The folder and the file hold the phone, the user id and the device
    // number: the owner's only. A folder that already existed is left as it is.
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::unique_ptr<KeyValueStore> store(
        new KeyValueStore(QDir(folder).filePath(QStringLiteral("store.json")), std::move(secrets)));
    store->load();
    const QJsonObject s = co_await store->m_credentials->load();
    for (auto it = s.begin(); it != s.end(); ++it)
        store->m_secrets.insert(it.key(), decode(it.value()));
    co_return store;
}

void KeyValueStore::load()
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (secretKeys().contains(it.key()))
            continue; // never trust a secret found in the plain file
        const QVariant v = decode(it.value());
        if (v.isValid())
            m_values.insert(it.key(), v);
    }
}

bool KeyValueStore::isStorableKind(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QStringList: return true;
    default: return false;
    }
}

QVariant KeyValueStore::get(const QString &key) const
{
    return secretKeys().contains(key) ? m_secrets.value(key) : m_values.value(key);
}

bool KeyValueStore::contains(const QString &key) const
{
    return secretKeys().contains(key) ? m_secrets.contains(key) : m_values.contains(key);
}

bool KeyValueStore::set(const QString &key, const QVariant &value)
{
    if (!isStorableKind(value))
        return false;
    if (secretKeys().contains(key)) {
        m_secrets.insert(key, value);
        scheduleSecretsWrite();
    } else {
        m_values.insert(key, value);
        scheduleWrite();
    }
    return true;
}

void KeyValueStore::remove(const QString &key)
{
    if (secretKeys().contains(key)) {
        if (m_secrets.remove(key))
            scheduleSecretsWrite();
    } else if (m_values.remove(key)) {
        scheduleWrite();
    }
}

QCoro::Task<> KeyValueStore::clear()
{
    m_values.clear();
    m_secrets.clear();
    scheduleWrite();
    flush();
    scheduleSecretsWrite();
    co_await flushSecrets();
}

void KeyValueStore::scheduleWrite()
{
    if (m_writeQueued)
        return;
    m_writeQueued = true;
    QTimer::singleShot(0, this, &KeyValueStore::flush);
}

void KeyValueStore::flush()
{
    if (!m_writeQueued)
        return;
    m_writeQueued = false;
    QJsonObject root;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        root.insert(it.key(), encode(it.value()));
    QSaveFile f(m_path);
    if (f.open(QIODevice::WriteOnly)) {
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
        f.commit(); // a failed write keeps the in-memory value for this run
    }
}

void KeyValueStore::scheduleSecretsWrite()
{
    m_secretsDirty = true;
    if (m_secretWrites > 0)
        return; // the running write picks the change up
    [](KeyValueStore *self) -> QCoro::Task<> {
        ++self->m_secretWrites;
        while (self->m_secretsDirty) {
            self->m_secretsDirty = false;
            QJsonObject o;
            for (auto it = self->m_secrets.cbegin(); it != self->m_secrets.cend(); ++it)
                o.insert(it.key(), encode(it.value()));
            co_await self->m_credentials->save(o);
        }
        --self->m_secretWrites;
    }(this);
}

QCoro::Task<> KeyValueStore::flushSecrets()
{
    while (m_secretWrites > 0 || m_secretsDirty) {
        if (m_secretWrites == 0)
            scheduleSecretsWrite();
        QTimer t;
        t.start(5);
        co_await t;
    }
}
