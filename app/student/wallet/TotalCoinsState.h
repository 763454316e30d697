#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "student/wallet/WalletController.h"

// The coins page's life: the load on opening, the first tab from the route's
// argument, the rewards announced when the application becomes active again,
// and the short profile reloaded when the page goes.
class TotalCoinsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(WalletController *wallet READ wallet CONSTANT)

public:
    explicit TotalCoinsState(QObject *parent = nullptr);
    ~TotalCoinsState() override;

    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    WalletController *wallet() const { return m_wallet; }

    // After the first frame: the coins load, then the tab of the route's argument (absent: 0).
    Q_INVOKABLE void start();
    // The application is active again: one gift pop-up per raised flag, the share reward first.
    void onResumed();

Q_SIGNALS:
    void tabIndexChanged();

private:
    QPointer<WalletController> m_wallet;
    int m_tabIndex = 0;
    int m_argumentTab = 0;
    QMetaObject::Connection m_lifecycle;
};
