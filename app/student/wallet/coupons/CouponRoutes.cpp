#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "student/wallet/WalletController.h"

// Both coupon pages bring the wallet's controllers: a notification may open either first.
PEXA_ROUTES(RouteDef{routes::coupon,
                     RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QStringLiteral("coupons/Coupon.qml")),
                     WalletControllerBinding::dependencies,
                     {}},
            RouteDef{
                routes::couponDetails,
                RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QStringLiteral("coupons/CouponDetails.qml")),
                WalletControllerBinding::dependencies,
                {}})
