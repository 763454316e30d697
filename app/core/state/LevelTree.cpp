/*
 * Passes reads and loads on to callbacks supplied by the current owner, and change notices on to
 * listeners. The callbacks may rely on that owner, so held() is checked before each is called.
 */
#include "core/state/LevelTree.h"

LevelTree &LevelTree::instance()
{
    static auto *tree = new LevelTree;
    return *tree;
}

void LevelTree::hold(QObject *owner, Holder holder)
{
    m_owner = owner;
    m_holder = std::move(holder);
    Q_EMIT changed();
    Q_EMIT loadingChanged();
}

void LevelTree::tell(QObject *owner, bool loadingOnly)
{
    // Once the owner is destroyed m_owner is null, and a null caller would match it.
    if (!owner || owner != m_owner)
        return;
    if (loadingOnly)
        Q_EMIT loadingChanged();
    else
        Q_EMIT changed();
}

const QList<models::category::Sections> &LevelTree::sections() const
{
    static const QList<models::category::Sections> none;
    return held() ? m_holder.sections() : none;
}

bool LevelTree::loading() const { return held() && m_holder.loading(); }

QCoro::Task<> LevelTree::load()
{
    if (!held())
        co_return;
    // The holder's task, made while it is there; it keeps the holder's own guards.
    auto task = m_holder.load();
    co_await std::move(task);
}
