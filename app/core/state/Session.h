#pragma once

#include <QObject>

// What the core announces about the user's situation. Features connect to
// these signals (in their controller's onInit) instead of the core calling
// into them.
class Session : public QObject
{
    Q_OBJECT
public:
    static Session &instance();

    // The chosen levels are void: the category tree is dropped and the whole
    // stack becomes the level selection (which loads the tree again).
    void toLevelChoice();

Q_SIGNALS:
    // 403, logout and account deletion, before the store is cleared.
    void sessionCleared();
    // The category tree no longer fits the chosen levels.
    void levelsInvalid();
    // A 443 on the one-time-code sign-in: a registration code is wanted for the typed number.
    void registerOtpRequested();
    // A registration code was accepted: the sign-in state starts afresh before the form opens.
    void registrationVerified();
    // The account is gone and the store cleared; the profile wizard starts afresh.
    void accountDeleted();

private:
    Session() = default;
};
