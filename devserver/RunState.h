#pragma once

#include "DevServer.h"

#include <QStringList>

// What one run of the stand-in remembers, as a backend would: each user's
// cart (by the Authorization header, else the visitor's guest token), what
// they bought, their wallet (balance in fils, coins, history), their orders
// and the payments still open on a gateway page. All of it lives in
// DevServer::state(), so /__control/reset forgets it.
namespace devserver::run {
// "Bearer <token>", or "guest <token>" for a visitor.
QString owner(const Request &r);
// The signed-in user of the request (accounts.json or a registration of this run), without the password.
QJsonObject user(DevServer &s, const Request &r);

// The cart: [{"key": "Course:301", "university": 101}], seeded from cart.json's "demo_carts".
QJsonArray cart(DevServer &s, const QString &owner);
void storeCart(DevServer &s, const QString &owner, const QJsonArray &items);
QStringList cartKeys(DevServer &s, const QString &owner);
int cartCount(DevServer &s, const Request &r);
// What the cart costs now, in fils (the cart page's total without debts).
qint64 cartTotal(DevServer &s, const Request &r);

// "Course:301" and the like, bought in this run.
QStringList bought(DevServer &s, const QString &owner);
bool isBought(DevServer &s, const Request &r, const QString &key);

// A student's wallet: {"fils", "coins", "history": [{"en", "ar", "date"}], "share", "instagram"}.
QJsonObject wallet(DevServer &s, qint64 userId);
void putWallet(DevServer &s, qint64 userId, const QJsonObject &w);
void addHistory(QJsonObject &w, const QString &en, const QString &ar);
QString amountText(qint64 fils); // "12.500"

// An order of the owner's cart as it is now. Paid at once when `covered`,
// else left open until its gateway page reports "completed".
qint64 openOrder(DevServer &s, const Request &r, qint64 id, qint64 totalFils, qint64 balanceFils, qint64 coins,
                 bool covered);
// A top-up that the gateway page completes.
void openTopUp(DevServer &s, const Request &r, qint64 paymentId, qint64 fils);
// The open payment `id` is paid: the order's items leave the cart and are bought, the wallet moves. Once only.
void settle(DevServer &s, qint64 id);
// The owner's paid orders of this run, newest first: {"id", "total", "names": [{"en", "ar"}], "date"}.
QJsonArray paidOrders(DevServer &s, const QString &owner);
}
