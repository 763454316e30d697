#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>

class Ticker;

namespace checkout {
// Payment links the page opens: https anywhere, http on this machine only.
bool paymentLinkAllowed(const QString &link);
// The page title for a link of the link payers: "myfatoora" when the provider is named in it.
QString titleForLink(const QString &link);
// Runs `done` once after `delay` on the app's clock; nothing cancels it.
void afterDelay(std::chrono::milliseconds delay, std::function<void()> done);
// The paid dialog: the frame with the done animation around the paid body.
void showPaidDialog(bool returnHome, bool dismissible);
// The page is pushed with these arguments.
bool openPaymentPage(const QString &link, const QString &title, bool fromActive = false);
// A typed amount of dinars as a payment request sends it: at most three decimals, no
// leading or trailing zeros, no point when whole ("005" -> "5", "2.50" -> "2.5"), and "0"
// for nothing, a text that is no number, or an amount below 0.
QString requestAmount(QStringView typed);

// What an address the payment page reports means.
// Unconfirmed: a result word on a host that decides nothing (a redirect elsewhere).
enum class PaymentResult { None, Paid, Unpaid, Unconfirmed };
struct AddressVerdict
{
    bool allowed = false; // the view may load it
    PaymentResult result = PaymentResult::None;
    bool backArrow = false; // a provider's page: the student may leave it
};
// Only the backend's host (`backend` is the REST root) and the host of the
// payment link the server gave decide the result. On the backend's host the
// whole address holds the result words, on the link's host only the path does,
// so a provider's page whose query carries the return address is not taken as
// the result. "failed" wins over "completed". A result word on any other host
// proves nothing: Unconfirmed.
AddressVerdict readAddress(const QUrl &address, const QUrl &backend, const QUrl &link = {});

// The return home after a paid payment page: it outlives the page, and
// "go to Subscriptions" cancels every pending one.
void scheduleHomeReturn(std::chrono::milliseconds delay);
void cancelHomeReturns();
int pendingHomeReturns();

// The paid dialog's coins line: absent → "Congratulations", 0 → none, else the number won.
struct CoinsLine
{
    bool shown = false;
    QString text;
};
CoinsLine coinsLine(const QVariant &coins);

// The joined dialog of a paid active-class join belongs to the active-class
// pages; they install its opener here. Without one the page only logs.
void setJoinedDialogOpener(std::function<void()> opener);
// The joined dialog, through the installed opener (logged without one).
void showJoinedDialog();
}

// What the payment web page decides: which addresses it follows, when the
// back arrow shows, and the paid and unpaid reactions; paid counts once per page.
class PaymentPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool fromActive MEMBER m_fromActive NOTIFY fromActiveChanged)
    Q_PROPERTY(QString currentUrl READ currentUrl NOTIFY currentUrlChanged)
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY titleChanged)
    Q_PROPERTY(bool backArrow READ backArrow NOTIFY currentUrlChanged)
public:
    explicit PaymentPageState(QObject *parent = nullptr) : QObject(parent) {}

    QString title() const { return m_title; }
    void setTitle(const QString &t);
    QString currentUrl() const { return m_currentUrl; }
    // The title upper-cased ("PROCESSING", "MYFATOORA"), in the UI language.
    QString shownTitle() const;
    bool backArrow() const;

    // True when the link may be loaded; otherwise the message bar says why.
    Q_INVOKABLE bool open(const QString &link);
    Q_INVOKABLE static bool mayNavigate(const QUrl &url);
    // An address the main frame reports.
    Q_INVOKABLE void report(const QUrl &url);
    // The return home after a payment, once the dialog shows.
    static constexpr std::chrono::milliseconds kHomeDelay{5000};

Q_SIGNALS:
    void titleChanged();
    void fromActiveChanged();
    void currentUrlChanged();
    void paid();
    void unpaid();
    void unconfirmed();

private:
    QString m_title;
    bool m_fromActive = false;
    QString m_currentUrl;
    QUrl m_link;
    bool m_paidSeen = false;
    bool m_unconfirmedTold = false;
};

// What the paid and unpaid dialogs ask of C++.
class PaymentDialogs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PaymentDialogs(QObject *parent = nullptr) : QObject(parent) {}
    // {shown, text} of the coins line.
    Q_INVOKABLE static QVariantMap coinsLine(const QVariant &coins);
    Q_INVOKABLE static void cancelHomeReturns();
};

// A one-shot timer on the app's clock, so the dialogs' delays can be driven by tests.
class ClockTimer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval MEMBER m_interval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;
    bool running() const;
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void intervalChanged();
    void runningChanged();
    void triggered();

private:
    int m_interval = 1000;
    std::unique_ptr<Ticker> m_ticker;
};
