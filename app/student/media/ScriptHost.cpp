/*
 * Passes scripts to the web view and matches the answers to the coroutines waiting for them. run()
 * queues an id and emits runRequested; answer() stores the normalised value under that id and
 * emits answered, which lets the waiting run() take it. Nothing runs until the view has reported
 * both a successful load and a page address of the expected origin. dispose() ends the waiting
 * runs with no answer.
 */
#include "student/media/ScriptHost.h"

#include "core/services/LogService.h"
#include "core/state/Detached.h"
#include "student/media/MediaRules.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScriptHost, "pexa.media.scripts")

ScriptHost::ScriptHost(QObject *parent) : QObject(parent) {}

ScriptHost::~ScriptHost() = default;

void ScriptHost::setAddress(const QUrl &address)
{
    if (m_address == address)
        return;
    m_address = address;
    Q_EMIT addressChanged();
}

std::optional<QString> ScriptHost::normalise(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: return std::nullopt;
    }
}

bool ScriptHost::scriptsAllowed() const
{
    return !m_disposed && m_initialised && media::webAddressAllowed(m_address)
           && media::sameOrigin(m_address, m_pageUrl);
}

QCoro::Task<std::optional<QString>> ScriptHost::run(QString script)
{
    if (!scriptsAllowed() || script.isEmpty())
        co_return std::nullopt;
    const int id = m_nextId++;
    m_pending.append(id);
    QPointer<ScriptHost> self(this);
    Q_EMIT runRequested(id, script);
    // Checked before waiting, because the view may answer inside the emit above. The signal fires
    // for other ids too, so each wake-up looks for its own.
    while (self && !m_answers.contains(id))
        co_await qCoro(this, &ScriptHost::answered);
    if (!self)
        co_return std::nullopt;
    co_return m_answers.take(id);
}

void ScriptHost::runDetached(const QString &script) { detach(run(script), lcScriptHost, "page script", Report::Log); }

void ScriptHost::answer(int id, const QVariant &value)
{
    // Drops an unknown id, a second answer and an answer arriving after dispose() has emptied the
    // list.
    if (!m_pending.removeOne(id))
        return;
    m_answers.insert(id, m_disposed ? std::nullopt : normalise(value));
    Q_EMIT answered(id);
}

void ScriptHost::loadFinished(bool ok)
{
    if (m_initialised || m_disposed)
        return;
    // The state is set before loadSettled goes out, since listeners read initialised() to tell
    // success from failure.
    if (ok) {
        setInitialised(true);
    } else {
        m_failed = true;
        LogService().i(QStringLiteral("web view: loading failed for ") + media::loggableAddress(m_address));
    }
    Q_EMIT loadSettled();
}

void ScriptHost::restartLoad()
{
    if (m_initialised || m_disposed)
        return;
    m_failed = false;
}

void ScriptHost::pageAddressChanged(const QUrl &url)
{
    m_pageUrl = url;
    LogService().i(QStringLiteral("web view at ") + media::loggableAddress(url));
}

void ScriptHost::setInitialised(bool v)
{
    if (m_initialised == v)
        return;
    m_initialised = v;
    Q_EMIT initialisedChanged();
}

void ScriptHost::dispose()
{
    if (m_disposed)
        return;
    // Set before the signals so that code they wake finds scripts refused and cannot queue a new
    // run.
    m_disposed = true;
    Q_EMIT disposedChanged();
    Q_EMIT loadSettled();
    // Emptied first, so a late answer() finds no pending id and cannot overwrite the empty results
    // stored below.
    const QList<int> pending = std::exchange(m_pending, {});
    for (int id : pending) {
        m_answers.insert(id, std::nullopt);
        Q_EMIT answered(id);
    }
}
