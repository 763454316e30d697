/*
 * Reduces what the platform says about the network to one number that the interface can watch. A
 * source turns reachability and medium into a list, drops a list equal to the last one delivered
 * and emits the rest. The controller asks the source once at start and then listens to it; both
 * paths end in updateState, which sets the number and shows the warning.
 */
#include "core/controllers/ConnectionManagerController.h"

#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"

#include <QNetworkInformation>
#include <QPointer>

namespace {
// QNetworkInformation as a connectivity source. Without a back end (no
// network manager) every query is an error and no change is ever delivered.
class PlatformConnectivity : public ConnectivitySource
{
public:
    PlatformConnectivity()
    {
        if (!QNetworkInformation::loadDefaultBackend())
            return;
        auto *info = QNetworkInformation::instance();
        // One network switch can raise both signals, so this may run twice with the same list;
        // deliver drops the second. An unknown reachability gives no list and is passed over.
        auto update = [this] {
            if (const auto results = current())
                deliver(*results);
        };
        connect(info, &QNetworkInformation::reachabilityChanged, this, update);
        connect(info, &QNetworkInformation::transportMediumChanged, this, update);
    }

    QCoro::Task<std::optional<ConnectivityList>> checkConnectivity() override
    {
        if (!QNetworkInformation::instance())
            co_return std::nullopt;
        co_return current();
    }

private:
    static std::optional<ConnectivityList> current()
    {
        // The instance is null until a back end is loaded, so callers rule that out first: the
        // constructor returns early and checkConnectivity tests for it.
        auto *info = QNetworkInformation::instance();
        return fromPlatform(info->reachability(), info->transportMedium());
    }
};

ConnectivitySource *&installed()
{
    static ConnectivitySource *s = nullptr;
    return s;
}
}

ConnectivitySource &ConnectivitySource::instance()
{
    if (installed())
        return *installed();
    static auto *platform = new PlatformConnectivity;
    return *platform;
}

void ConnectivitySource::setInstance(ConnectivitySource *source) { installed() = source; }

std::optional<ConnectivityList> ConnectivitySource::fromPlatform(QNetworkInformation::Reachability reachability,
                                                                 QNetworkInformation::TransportMedium medium)
{
    using Reach = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    if (reachability == Reach::Unknown)
        return std::nullopt;
    if (reachability == Reach::Disconnected)
        return ConnectivityList{ConnectivityResult::None};
    switch (medium) {
    case Medium::Cellular: return ConnectivityList{ConnectivityResult::Mobile};
    case Medium::WiFi: return ConnectivityList{ConnectivityResult::Wifi};
    case Medium::Ethernet: return ConnectivityList{ConnectivityResult::Ethernet};
    case Medium::Bluetooth: return ConnectivityList{ConnectivityResult::Bluetooth};
    case Medium::Unknown: return ConnectivityList{ConnectivityResult::Vpn};
    }
    return ConnectivityList{ConnectivityResult::Other};
}

void ConnectivitySource::deliver(const ConnectivityList &results)
{
    // m_last starts empty, so the first list passes. Answers from checkConnectivity do not go
    // through here, so the first change may repeat what the query already said.
    if (m_last && *m_last == results)
        return;
    m_last = results;
    Q_EMIT changed(results);
}

// 5 differs from the values updateState sets, so a start without a network still counts as a
// change to 0 and warns the user.
ConnectionManagerController::ConnectionManagerController(ConnectivitySource *source, QObject *parent)
    : Controller(parent), m_connectionType(5), m_source(source ? source : &ConnectivitySource::instance())
{}

void ConnectionManagerController::onInit()
{
    Controller::onInit();
    getConnectivityType();
    // Dropping the old subscription first keeps a second onInit from running updateState twice per
    // change.
    disconnect(m_subscription);
    m_subscription = connect(m_source, &ConnectivitySource::changed, this, &ConnectionManagerController::updateState);
}

void ConnectionManagerController::onClose() { disconnect(m_subscription); }

QCoro::Task<> ConnectionManagerController::getConnectivityType()
{
    // The controller can be destroyed while the query is pending, so it is reached through this
    // guard afterwards.
    QPointer<ConnectionManagerController> self(this);
    const auto results = co_await m_source->checkConnectivity();
    if (self && results)
        self->updateState(*results);
}

void ConnectionManagerController::updateState(const ConnectivityList &results)
{
    auto has = [&](std::initializer_list<ConnectivityResult> any) {
        for (auto r : any)
            if (results.contains(r))
                return true;
        return false;
    };
    // Mobile is tested first and wins: {Mobile, Wifi} gives 2, {Bluetooth, Wifi} gives 1 and
    // {Bluetooth} gives 0.
    if (has({ConnectivityResult::Mobile})) {
        setConnectionType(2);
    } else if (has({ConnectivityResult::Wifi, ConnectivityResult::Ethernet, ConnectivityResult::Vpn})) {
        setConnectionType(1);
    } else if (!results.isEmpty()) {
        // Bluetooth, other or none: tell the user once per loss.
        if (connectionType() != 0) {
            setConnectionType(0);
            showCustomSnackBar(translate(QStringLiteral("check your internet connection")));
        }
    } else {
        // An empty list leaves the number as it was. fromPlatform does not produce one, since a
        // list from there holds exactly one entry.
        Overlay::instance().closeAll();
    }
    Q_EMIT updated();
}
