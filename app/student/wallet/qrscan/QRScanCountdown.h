#pragma once

#include "core/time/Clock.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class WalletController;

// The scanned class page's logic: the class record (made the wallet
// controller's active class, which the sheet, checkout, join and joined
// dialog read), the shown texts, the join decision and the 20-second
// countdown that joins by itself, ticking on Clock::instance().
class QRScanCountdown : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY recordChanged)
    Q_PROPERTY(int length READ length NOTIFY ticked)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY ticked)
    Q_PROPERTY(QString timerText READ timerText NOTIFY ticked)
    // The figure after "Automatic join after".
    Q_PROPERTY(QString figure READ figure NOTIFY ticked)
    Q_PROPERTY(QString courseName READ courseName NOTIFY recordChanged)
    Q_PROPERTY(QString priceText READ priceText NOTIFY recordChanged)
    // {title, room, date, time} per session, in list order.
    Q_PROPERTY(QVariantList sessions READ sessions NOTIFY recordChanged)

public:
    static constexpr int kLength = 20;

    explicit QRScanCountdown(QObject *parent = nullptr);
    ~QRScanCountdown() override;

    QVariantMap record() const { return m_record; }
    // A non-empty record becomes the active class (a wallet controller is registered when none is).
    void setRecord(const QVariantMap &record);
    bool hasRecord() const { return !m_record.isEmpty(); }
    int length() const { return m_length; }
    int elapsed() const { return m_elapsed; }
    QString timerText() const;
    QString figure() const;
    QString courseName() const;
    QString priceText() const;
    QVariantList sessions() const;

    // One tick a second; without a record nothing starts.
    Q_INVOKABLE void startTimeout();
    // Stops the countdown, then the join decision.
    Q_INVOKABLE void join();
    // Stops the countdown and leaves the page.
    Q_INVOKABLE void rescan();
    // The page is gone: no tick joins any more.
    Q_INVOKABLE void close();
    // Purchased → cash join; blocked → the message; else the payment-method sheet.
    Q_INVOKABLE void decide();

    // The sheet's two choices, on the active class.
    Q_INVOKABLE void payOnline();
    Q_INVOKABLE void payCash();

    // "Session 1" … texts of one session record, for `today` when it has no date.
    static QVariantMap sessionTexts(const QVariantMap &session, int index, const QDate &today);

Q_SIGNALS:
    void recordChanged();
    void ticked();

private:
    void tick();
    void stop();
    static WalletController *wallet();

    QVariantMap m_record;
    int m_length = kLength;
    int m_elapsed = 0;
    int m_firings = 0;
    bool m_closed = false;
    bool m_stopped = false;
    std::unique_ptr<Ticker> m_ticker;
};

// The joined dialog of a paid join, installed as the payment page's opener.
namespace qrscan {
void openJoinedDialog();
}
