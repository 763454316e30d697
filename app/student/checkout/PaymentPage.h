#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

namespace checkout {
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
