#pragma once

#include "core/widgets/Overlay.h"
#include "student/wallet/WalletController.h"

#include <QPointer>

// Gives the turn back (and closes the overlay) on every way out, unless the controller went meanwhile.
class WalletController::Turn
{
public:
    explicit Turn(WalletController *owner, bool overlay) : m_owner(owner), m_overlay(overlay)
    {
        if (m_overlay)
            BotToastOverride();
    }
    ~Turn()
    {
        if (m_overlay)
            closeAllLoading();
        if (m_owner)
            m_owner->giveTurn();
    }
    Turn(const Turn &) = delete;
    Turn &operator=(const Turn &) = delete;

private:
    QPointer<WalletController> m_owner;
    bool m_overlay;
};
