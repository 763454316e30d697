#pragma once

#include "core/state/ControllerRegistry.h"
#include "core/state/SelfRegistration.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

// When the splash page runs a step.
enum class StartupPhase {
    PageCreated, // the splash page's state is made: controllers that live until the process ends
    Decision,    // the start-up decision, after the stored values and the connectivity refresh
};

// One thing the start-up does for a feature (or for the core). Entries are
// added with PEXA_STARTUP in the file that owns them; the splash page runs
// them by phase and order, so the core names no feature.
struct StartupStep
{
    StartupPhase phase;
    int order;    // place within the phase, lower first
    QString name; // for the log and the order check
    std::function<QCoro::Task<>()> run;

    // Registers a new T now (its onInit runs); a registered T keeps its instance.
    template <class T>
    static StartupStep put(StartupPhase phase, int order)
    {
        return {phase, order, QString::fromLatin1(T::staticMetaObject.className()), []() -> QCoro::Task<> {
                    ControllerRegistry::instance().put(new T);
                    co_return;
                }};
    }
    // A step that does not wait.
    static StartupStep now(StartupPhase phase, int order, QString name, std::function<void()> f);
};

class StartupSteps
{
public:
    static StartupSteps &instance();

    void add(StartupStep step);
    // The phase's steps by order (equal orders keep the order they were added in).
    std::vector<const StartupStep *> of(StartupPhase phase) const;
    QStringList names(StartupPhase phase) const;
    // Runs the phase's steps one after another; a failing step ends the run
    // and its error goes on to the caller.
    QCoro::Task<> run(StartupPhase phase) const;
    // The same for steps that never wait (the page's registrations).
    void runNow(StartupPhase phase) const;

private:
    std::vector<StartupStep> m_steps;
};

using StartupRegistrar = SelfRegistrar<StartupSteps, StartupStep>;

#define PEXA_STARTUP(...) PEXA_SELF_REGISTER(StartupRegistrar, pexaStartup_, __VA_ARGS__)
