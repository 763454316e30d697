/*
 * Runs the coins page from opening to closing. The constructor notes the wallet and the requested
 * tab, start() applies that tab once the coins load has ended, and each resume pays out the raised
 * share flags as pop-ups.
 */
#include "student/wallet/TotalCoinsState.h"

#include "core/values/Constans.h"
#include "core/platform/AppForeground.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "student/wallet/WalletController.h"
#include "student/wallet/WalletLog.h"
#include "student/wallet/WalletRules.h"

TotalCoinsState::TotalCoinsState(QObject *parent) : QObject(parent)
{
    m_wallet = ControllerRegistry::instance().findOrNull<WalletController>();
    const QVariant arg = Router::instance().arguments().value(QStringLiteral("value"));
    // Only a value converting to 1 picks tab 1; 0, 2 or none gives 0.
    m_argumentTab = arg.isValid() && arg.toInt() == 1 ? 1 : 0;
    m_lifecycle = connect(&AppForeground::instance(), &AppForeground::resumed, this, &TotalCoinsState::onResumed);
}

TotalCoinsState::~TotalCoinsState()
{
    disconnect(m_lifecycle);
    WalletRules::reloadShortProfile();
}

void TotalCoinsState::setTabIndex(int index)
{
    if (m_tabIndex == index)
        return;
    m_tabIndex = index;
    Q_EMIT tabIndexChanged();
}

void TotalCoinsState::start()
{
    if (!m_wallet) {
        setTabIndex(m_argumentTab);
        return;
    }
    // Both pointers are parameters, not captures, because the temporary lambda dies at the first
    // suspension while parameters live on in the coroutine. The page may close meanwhile, hence
    // the check on self.
    [](QPointer<TotalCoinsState> self, QPointer<WalletController> wallet) -> QCoro::Task<> {
        auto task = wallet->getCoinsList(false);
        co_await std::move(task);
        if (self)
            self->setTabIndex(self->m_argumentTab);
    }(this, m_wallet);
}

void TotalCoinsState::onResumed()
{
    const auto &list = m_wallet ? m_wallet->walletCoinsRecord().coinsList : models::wallet::CoinsList{};
    if (constans().shareApp()) {
        // Lowered before the pop-up opens, so a later resume does not announce the same reward
        // again.
        constans().setShareApp(false);
        wallet::openGiftPopUp(int(list.share ? list.share->coins.value_or(0) : 0), 0);
    }
    if (constans().shareIns()) {
        constans().setShareIns(false);
        wallet::openGiftPopUp(int(list.instagram ? list.instagram->coins.value_or(0) : 0), 0);
    }
}
