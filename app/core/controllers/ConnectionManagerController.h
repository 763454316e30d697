#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkInformation>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the platform reports about one network interface.
enum class ConnectivityResult { Mobile, Wifi, Ethernet, Vpn, Bluetooth, Other, None };
using ConnectivityList = QList<ConnectivityResult>;

// The platform's connectivity interface: a query for the current list and a
// stream of changed lists (a list equal to the one before is not delivered).
class ConnectivitySource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The current list, or nothing when the platform reports an error.
    virtual QCoro::Task<std::optional<ConnectivityList>> checkConnectivity() = 0;

    // The process-wide instance (QNetworkInformation unless a test set one).
    static ConnectivitySource &instance();
    static void setInstance(ConnectivitySource *source); // not owned; null restores the platform's

    // The list for what QNetworkInformation reports. Nothing while the
    // reachability is unknown: that is no news, not a loss. An unknown medium
    // (VPN, bridge, tunnel) that is reachable counts as a VPN.
    static std::optional<ConnectivityList> fromPlatform(QNetworkInformation::Reachability reachability,
                                                        QNetworkInformation::TransportMedium medium);

Q_SIGNALS:
    void changed(const ConnectivityList &results);

protected:
    // Delivers `results` unless it equals the list delivered before.
    void deliver(const ConnectivityList &results);

private:
    std::optional<ConnectivityList> m_last;
};

// Follows the connectivity as one number: 5 before the first answer, 2 mobile
// data, 1 Wi-Fi/Ethernet/VPN, 0 no usable connection. Tells the user once per loss.
class ConnectionManagerController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the root view")
    PEXA_PROPERTY(int, connectionType, setConnectionType);

public:
    explicit ConnectionManagerController(ConnectivitySource *source = nullptr, QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;
    QCoro::Task<> getConnectivityType();
    void updateState(const ConnectivityList &results);

Q_SIGNALS:
    void updated();

private:
    ConnectivitySource *m_source;
    QMetaObject::Connection m_subscription;
};
