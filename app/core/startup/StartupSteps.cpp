/*
 * Keeps the process-wide list of start-up steps and plays back one phase of it in order. add()
 * only appends; of() filters and sorts afresh on each call, and names(), run() and runNow() go
 * through it, so they share one order.
 */
#include "core/startup/StartupSteps.h"

#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcStartupSteps, "pexa.startup")

StartupStep StartupStep::now(StartupPhase phase, int order, QString name, std::function<void()> f)
{
    return {phase, order, std::move(name), [f = std::move(f)]() -> QCoro::Task<> {
                f();
                co_return;
            }};
}

StartupSteps &StartupSteps::instance()
{
    static StartupSteps s;
    return s;
}

void StartupSteps::add(StartupStep step) { m_steps.push_back(std::move(step)); }

// The pointers lead into m_steps, and a later add() may move its elements, so nothing may be added
// while a result is in use, which in run() includes the waits.
std::vector<const StartupStep *> StartupSteps::of(StartupPhase phase) const
{
    std::vector<const StartupStep *> out;
    for (const auto &s : m_steps)
        if (s.phase == phase)
            out.push_back(&s);
    // Steps A, B, C added with orders 20, 10, 10 come out as B, C, A.
    std::stable_sort(out.begin(), out.end(),
                     [](const StartupStep *a, const StartupStep *b) { return a->order < b->order; });
    return out;
}

QStringList StartupSteps::names(StartupPhase phase) const
{
    QStringList out;
    for (const auto *s : of(phase))
        out << s->name;
    return out;
}

QCoro::Task<> StartupSteps::run(StartupPhase phase) const
{
    for (const auto *s : of(phase)) {
        qCDebug(lcStartupSteps).noquote() << "step" << s->name;
        auto step = s->run();
        co_await std::move(step);
    }
}

void StartupSteps::runNow(StartupPhase phase) const
{
    for (const auto *s : of(phase)) {
        auto step = s->run();
        // These steps only register; one that waits would finish after the page needs it.
        if (!step.isReady())
            qCWarning(lcStartupSteps).noquote() << "start-up step" << s->name << "did not finish at once";
    }
}
