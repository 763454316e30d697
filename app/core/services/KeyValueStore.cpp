/*
 * Keeps plain values in one JSON file and secret ones in a CredentialStore, behind a single
 * interface that picks the place by key name. open() is the way in: it probes the folder, loads
 * the file, then awaits the secrets, after which reads come from two in-memory maps. A change
 * updates its map at once and queues a write: plain values go out together on the event loop
 * through flush(), secrets through one coroutine at a time. Each write carries the whole map, so a
 * flush() that succeeds makes up for an earlier one that failed.
 */
#include "core/services/KeyValueStore.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTimer>

Q_LOGGING_CATEGORY(lcStore, "pexa.store")

namespace {
// Each value is written with its kind so that it reads back as written
// (JSON alone cannot tell 5 from 5.0).
QJsonValue encode(const QVariant &v)
{
    QJsonObject o;
    // The integer 5 becomes t "i" with v 5 and the real 5.0 becomes t "d", so decode() can restore
    // the difference. A kind without a case gives Undefined, and inserting that into a QJsonObject
    // stores no entry for the key.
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
        // Both integer widths share the tag "i", so the width is picked by range: 5 comes back as
        // int, while 3000000000 exceeds 2147483647 and comes back as qint64.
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
    // An unknown tag or a value that is no object gives an invalid QVariant, which load() drops.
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

// Writes pending plain values only; the secrets go through a coroutine, which a destructor cannot
// await.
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
    store->checkWritable(folder);
    store->load();
    // Awaited before the store is handed out, so get() on a secret key gives its loaded value from
    // the first call.
    const QJsonObject s = co_await store->m_credentials->load();
    for (auto it = s.begin(); it != s.end(); ++it)
        store->m_secrets.insert(it.key(), decode(it.value()));
    co_return store;
}

void KeyValueStore::checkWritable(const QString &folder)
{
    // Asked once at open, so the user hears of it before anything is lost.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".probe-XXXXXX")));
    if (probe.open())
        return;
    qCWarning(lcStore).noquote() << "the data folder cannot be written:" << probe.errorString();
    // Set directly instead of through noteTrouble(): open() has not handed the store out yet, so
    // nobody could be connected to troubleFound. The finding is read through trouble().
    m_trouble = Trouble::ReadOnlyFolder;
}

void KeyValueStore::keepBrokenFile(const QString &reason)
{
    // Kept for whoever wants to look at it; the run starts as a fresh install.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".broken-") + stamp;
    // Two broken files within one second would share a name; the second gets "-2" appended, the
    // third "-3".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_path + QStringLiteral(".broken-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(m_path, target)) {
        m_brokenCopy = target;
        qCWarning(lcStore).noquote() << "store file unreadable (" + reason + "), kept as"
                                     << QFileInfo(target).fileName() << "and started fresh";
    } else {
        qCWarning(lcStore).noquote() << "store file unreadable (" + reason + ") and could not be moved aside;"
                                     << "started fresh";
    }
}

void KeyValueStore::load()
{
    QFile f(m_path);
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        keepBrokenFile(f.errorString());
        return;
    }
    const QByteArray bytes = f.readAll();
    // Taken before close(), which can reset the file's error state.
    const bool readFailed = f.error() != QFileDevice::NoError;
    f.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // An empty file counts as broken too, since it is not valid JSON. Nothing has entered m_values
    // yet, so a broken file does not leave a half-loaded store.
    if (readFailed || error.error != QJsonParseError::NoError || !doc.isObject()) {
        keepBrokenFile(readFailed                                ? QStringLiteral("read error")
                       : bytes.trimmed().isEmpty()               ? QStringLiteral("empty")
                       : error.error != QJsonParseError::NoError ? error.errorString()
                                                                 : QStringLiteral("not an object"));
        return;
    }
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (secretKeys().contains(it.key()))
            continue; // never trust a secret found in the plain file
        const QVariant v = decode(it.value());
        if (v.isValid())
            m_values.insert(it.key(), v);
    }
}

// Must list the same kinds as the cases in encode(): a kind accepted here but missing there would
// be readable in this run and gone from the written file.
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

// A refused kind leaves the stored value untouched. True means the value is in memory; the disk
// follows later, so a failed write of the file shows up through trouble(), not here.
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
    // flush() returns at once unless a write is queued, so it has to be queued first. The timer
    // this starts later finds the flag cleared and does nothing.
    scheduleWrite();
    flush();
    scheduleSecretsWrite();
    co_await flushSecrets();
}

// Joins changes: ten set() calls within one event loop turn queue one timer and end in one file
// write.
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
    // Cleared before the outcome is known: a failed write is not repeated by itself, the next
    // change queues the next try.
    m_writeQueued = false;
    QJsonObject root;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        root.insert(it.key(), encode(it.value()));
    QString error;
    const bool written = writeFile(QJsonDocument(root).toJson(QJsonDocument::Compact), &error);
    // The in-memory values stay for this run either way; the log hears of each change of state.
    if (!written && !m_lastWriteFailed)
        qCWarning(lcStore).noquote() << "store file not written, the old one is kept:" << error;
    else if (written && m_lastWriteFailed)
        qCInfo(lcStore) << "store file written again";
    m_lastWriteFailed = !written;
    if (!written)
        noteTrouble(Trouble::WriteFailed);
}

bool KeyValueStore::writeFile(const QByteArray &bytes, QString *error)
{
    // Unbuffered: a buffered write that fails only when the buffer is flushed
    // would still let the half-written file replace the old one.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = f.errorString();
        return false;
    }
    // Set before the first byte goes in, so the contents do not pass through a file with wider
    // permissions.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        *error = f.errorString();
        return false;
    }
    return true;
}

// The first trouble wins: a ReadOnlyFolder found at open also keeps a later WriteFailed from being
// signalled.
void KeyValueStore::noteTrouble(Trouble trouble)
{
    if (m_trouble != Trouble::None)
        return;
    m_trouble = trouble;
    Q_EMIT troubleFound(trouble);
}

void KeyValueStore::scheduleSecretsWrite()
{
    m_secretsDirty = true;
    if (m_secretWrites > 0)
        return; // the running write picks the change up
    // self is a parameter because parameters are copied into the coroutine frame, while captures
    // would die with this temporary lambda once the coroutine suspends.
    [](KeyValueStore *self) -> QCoro::Task<> {
        ++self->m_secretWrites;
        while (self->m_secretsDirty) {
            // Cleared before the snapshot is taken: a set() during the save raises it again and
            // the loop saves once more with the newer map.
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
    // Polls every 5 ms until no writer runs and nothing is dirty, so changes made while waiting
    // are waited for too.
    while (m_secretWrites > 0 || m_secretsDirty) {
        if (m_secretWrites == 0)
            scheduleSecretsWrite();
        QTimer t;
        t.start(5);
        co_await t;
    }
}
