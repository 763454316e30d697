/*
 * Waits out the gift pop-up's delay, closes the pop-up and moves on to the next step. start() arms
 * the ticker, whose callback finish() checks that the dialog is still open, closes it and hands
 * the step to openStep(). Both properties are read when the delay ends, so they may still change
 * until then.
 */
#include "account/GiftPopUpState.h"

#include "account/ProfileController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/time/Clock.h"
#include "core/widgets/Overlay.h"

GiftPopUpState::GiftPopUpState(QObject *parent) : QObject(parent) {}

// The unique_ptr member needs the complete Ticker type, which the header only forward-declares.
GiftPopUpState::~GiftPopUpState() = default;

void GiftPopUpState::setDialogId(int id)
{
    if (m_dialogId == id)
        return;
    m_dialogId = id;
    Q_EMIT changed();
}

void GiftPopUpState::setNextStep(int step)
{
    if (m_nextStep == step)
        return;
    m_nextStep = step;
    Q_EMIT changed();
}

void GiftPopUpState::start()
{
    m_delay = Clock::instance().every(std::chrono::milliseconds(kDelayMs), [this] { finish(); });
}

void GiftPopUpState::finish()
{
    // every() makes a repeating ticker; dropping it on the first call makes this a single delay.
    m_delay.reset();
    const int id = m_dialogId;
    const int step = m_nextStep;
    bool open = false;
    for (const QVariant &d : Overlay::instance().dialogs())
        open = open || d.toMap().value(QStringLiteral("id")).toInt() == id;
    if (!open)
        return;
    // Closing destroys the pop-up and this state with it: nothing of `this` after here.
    Overlay::instance().close(id);
    openStep(step);
}

// Static, so it can still run once the state that asked for it is gone.
void GiftPopUpState::openStep(int step)
{
    // The controller may be absent; the page then opens without the preparation.
    ProfileController *profile = ControllerRegistry::instance().findOrNull<ProfileController>();
    Router &router = Router::instance();
    switch (step) {
    case ProfileController::AlternateStep:
        if (profile)
            profile->initAlternateDate();
        router.toNamed(routes::alternateData);
        break;
    case ProfileController::BirthdayStep:
        if (profile)
            profile->initDateOfBirthday();
        router.toNamed(routes::dateOfBirth);
        break;
    case ProfileController::InterestsStep:
        if (profile)
            profile->initBio();
        router.toNamed(routes::interests);
        break;
    case ProfileController::ProfileStep: router.offNamed(routes::profile); break;
    // Covers 0 and unknown steps: no navigation.
    default: break;
    }
}
