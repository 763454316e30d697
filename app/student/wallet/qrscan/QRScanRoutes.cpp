#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "student/checkout/PaymentPage.h"
#include "student/wallet/qrscan/QRScanCountdown.h"

// No binding: the page registers the wallet controller when it is given a class.
PEXA_ROUTES(RouteDef{routes::qrScan,
                     RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QStringLiteral("qrscan/QRScan.qml")),
                     {},
                     {}})

// A paid join ends on the joined dialog, which names the room.
namespace {
[[maybe_unused]] const bool kJoinedOpenerInstalled = [] {
    checkout::setJoinedDialogOpener(qrscan::openJoinedDialog);
    return true;
}();
} // namespace
