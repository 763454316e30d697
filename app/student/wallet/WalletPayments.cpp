// Transfer to another student, top-up and payment to a teacher. Each write
// takes the one turn, so a second press while a reply is awaited sends nothing.
#include "student/wallet/WalletController.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/utils/Money.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "student/cart/PaymentDialogs.h"
#include "student/wallet/WalletLog.h"
#include "student/wallet/WalletRules.h"
#include "student/wallet/WalletTurn.h"
#include "student/wallet/WalletPages.h"

#include <QJsonObject>
#include <QPointer>

namespace {
const QString kMethod = QStringLiteral("myfatoora");

// Each step of this chain yields an empty value when its key is missing or has another type, so a
// reply without a link gives an empty string and no error.
QString linkOf(const ApiReply &reply)
{
    return reply.json()
        .toObject()
        .value(QStringLiteral("data"))
        .toObject()
        .value(QStringLiteral("payment_link"))
        .toString();
}

// Does nothing when no dialog is open, so callers need not know whether one is.
void closeTopDialog()
{
    if (Overlay::instance().dialogCount() > 0)
        Overlay::instance().back();
}
} // namespace

// Runs the checks in order (amount, balance, phone) and stops at the first that fails, so one
// message shows at a time. Checking means that the account request was started; its outcome
// arrives later in checkUserAccount.
WalletController::TransferStep WalletController::transferNext()
{
    if (m_busy || amountController().isEmpty())
        return TransferStep::Nothing;
    // Text that is no number counts as zero and ends at the "greater than zero" message. A missing
    // balance counts as zero too, so a positive amount is then above it.
    const Money amount = Money::parseOr0(amountController());
    const Money held = Money::parseOr0(m_walletBalance.currentBalance.value_or(QString()));
    if (amount.fils() <= 0) {
        Overlay::instance().showSnackBar(
            translate(QStringLiteral("The transferred balance must be greater than zero")));
        return TransferStep::NotAboveZero;
    }
    // An amount equal to the balance passes: 10 against 10 goes on, 10.5 against 10 stops.
    if (amount > held) {
        Overlay::instance().showSnackBar(
            translate(QStringLiteral("The transferred balance must be less than your total balance")));
        return TransferStep::AboveBalance;
    }
    // The plus sign is added for the validator; checkUserAccount sends the code without it. A null
    // string means the phone is valid, which is why isNull is tested.
    const QString phoneError = Validator::validatePhone(phoneController(), QLatin1Char('+') + phoneCodeController());
    if (!phoneError.isNull()) {
        Overlay::instance().showSnackBar(phoneError);
        return TransferStep::BadPhone;
    }
    checkUserAccount();
    return TransferStep::Checking;
}

// Looks the receiver up by phone and keeps both the receiver and the amount for transferBalance,
// then puts the confirmation in place of the entry dialog.
QCoro::Task<> WalletController::checkUserAccount()
{
    if (!takeTurn())
        co_return;
    QPointer<WalletController> self(this);
    const Turn turn(this, true);
    // The amount the confirmation shows and the transfer sends: the one checked now.
    const QString amount = amountController();
    auto task = reported(
        locator().get<NetworkService>().postwithtokenReply(
            QStringLiteral("user/check_user_account"), JsonBody{{QStringLiteral("phone"), phoneController()},
                                                                {QStringLiteral("phone_code"), phoneCodeController()}}),
        lcWallet, "account check", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!self || !reply || !reply->succeeded())
        co_return;
    auto read = reply->record<User>();
    // A user without an id is refused here because transferBalance has to send it as student_id.
    // The receiver stored before, if there was one, stays unchanged.
    if (!read.ok() || !read.value->id) {
        qCWarning(lcWallet) << "account check: no receiver in the reply";
        co_return;
    }
    // Receiver and amount are stored together, before the confirmation opens, so the pair that
    // transferBalance reads comes from the same check.
    m_receiver = std::move(*read.value);
    m_checkedAmount = amount;
    Q_EMIT receiverChanged();
    closeTopDialog();
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), WalletPages::kExistUserTransferBalance},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("amount"), amount}}}});
}

// Needs a receiver found by checkUserAccount and does nothing without one. It sends
// m_checkedAmount, not the input field, so typing after the check does not change what is
// transferred.
QCoro::Task<> WalletController::transferBalance()
{
    if (!m_receiver || !m_receiver->id)
        co_return;
    if (!takeTurn())
        co_return;
    QPointer<WalletController> self(this);
    const Turn turn(this, true);
    auto task = reported(
        locator().get<NetworkService>().postwithtokenReply(
            QStringLiteral("wallets/transfer_balance"),
            JsonBody{{QStringLiteral("student_id"), *m_receiver->id}, {QStringLiteral("amount"), m_checkedAmount}}),
        lcWallet, "transfer", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!self || !reply || !reply->succeeded())
        co_return;
    closeTopDialog();
    Overlay::instance().showSnackBar(reply->message, false);
    // The new balance is read before the coroutine ends, so the overlay and the turn last until
    // that read is over.
    auto reload = reported(getWalletBalance(), lcWallet, "balance reload", Report::Log);
    co_await std::move(reload);
}

namespace {
// The top-up sheet and the balance page go once the server has accepted, then the
// link opens, or the paid pop-up for an empty one. Nothing of the controller is
// used here: leaving the balance page removes it.
void topUpHandoff(const QString &link)
{
    closeTopDialog();
    // A payment begun on another page leaves that page in place; going back unconditionally would
    // drop it.
    if (Router::instance().current() == routes::totalBalance)
        Router::instance().back();
    if (!link.isEmpty())
        cart::openPaymentPage(link, cart::titleForLink(link));
    else
        wallet::openPointPopUp();
}
} // namespace

// Not a coroutine itself: it builds the body from the current fields and returns the task of
// payForLink. The setter passed along decides which property keeps the link.
QCoro::Task<> WalletController::balance()
{
    return payForLink(QStringLiteral("order/balance"),
                      JsonBody{{QStringLiteral("balance"), balanceController()}, {QStringLiteral("method"), kMethod}},
                      &WalletController::setBalancePaymentLink);
}

// Reads the amount from the same field as the top-up, so the check in payForLink covers both.
QCoro::Task<> WalletController::payTeacher()
{
    return payForLink(QStringLiteral("order/teacher"),
                      JsonBody{{QStringLiteral("teacher_id"), teacherId()},
                               {QStringLiteral("amount"), balanceController()},
                               {QStringLiteral("method"), kMethod}},
                      &WalletController::setTeacherPaymentLink);
}

// Top-up and teacher payment: a positive amount, one request at a time, then
// the payment page for a link or the paid pop-up without one.
QCoro::Task<> WalletController::payForLink(QString path, JsonBody body,
                                           void (WalletController::*keepLink)(const QString &))
{
    // Checked before the turn is taken, so a refused amount leaves the controller free for the
    // next press.
    if (Money::parseOr0(balanceController()).fils() <= 0) {
        Overlay::instance().showSnackBar(translate(QStringLiteral("you must enter valid amount")));
        co_return;
    }
    if (!takeTurn())
        co_return;
    QPointer<WalletController> self(this);
    const Turn turn(this, false);
    // The path is one of this controller's own ("order/balance", "order/teacher").
    const QByteArray what = path.toLatin1();
    auto task = reported(locator().get<NetworkService>().postwithtokenReply(path, std::move(body)), lcWallet,
                         what.constData(), Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!self || !reply || !reply->succeeded())
        co_return;
    // The link is a local copy and is stored before the handoff, because the handoff may leave the
    // balance page and so remove the controller. Members must not be used after that call; `turn`
    // copes, as it holds a QPointer.
    const QString link = linkOf(*reply);
    (this->*keepLink)(link);
    topUpHandoff(link);
}

void WalletController::transfer() { transferBalance(); }

// An empty teacher id makes this a top-up of the student's own balance, any other a payment to
// that teacher.
void WalletController::submitTopUp()
{
    if (teacherId().isEmpty())
        balance();
    else
        payTeacher();
}
