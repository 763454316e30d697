/*
 * Keeps each user's shop data as JSON objects inside DevServer::state(), keyed by the owner string
 * for carts, purchases, orders and by the numeric id for wallets. A payment takes two steps:
 * openOrder or openTopUp records it under "open_payments", and settle later takes it out and
 * applies it to cart, purchases, wallet and order list. JSON values are read as copies, so a
 * change counts only once it is written back with putSub or one of the store functions. Carts and
 * wallets start from demo content when the state holds none for their key.
 */
#include "RunState.h"

#include <QDateTime>

namespace devserver::run {
namespace {
// Local time in the same layout as the seeded wallet history, so both kinds of entry read alike.
QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Gives a copy, empty when the name is absent; editing it leaves the state as it was.
QJsonObject sub(DevServer &s, const QString &name) { return s.state().value(name).toObject(); }

// Replaces the whole entry under `key` and keeps its siblings; the sub-object comes into being
// with its first entry.
void putSub(DevServer &s, const QString &name, const QString &key, const QJsonValue &v)
{
    QJsonObject o = sub(s, name);
    o.insert(key, v);
    s.state().insert(name, o);
}

// A "users" list in the state replaces the one from accounts.json and is not merged with it, so
// whoever writes it must carry the demo accounts over.
QJsonArray users(DevServer &s)
{
    return s.state().contains(QStringLiteral("users"))
               ? s.state().value(QStringLiteral("users")).toArray()
               : s.data(QStringLiteral("accounts.json")).toObject().value(QStringLiteral("users")).toArray();
}

// Turns a stored owner string back into a user id, for settle, which has no request to ask. A
// "guest ..." owner matches no "Bearer" string and gives 0, meaning no wallet.
qint64 userIdOfOwner(DevServer &s, const QString &owner)
{
    for (const QJsonValue &v : users(s))
        if (owner == QStringLiteral("Bearer ") + v.toObject().value(QStringLiteral("token")).toString())
            return v.toObject().value(QStringLiteral("id")).toInteger();
    return 0;
}
} // namespace

// The result is the key for carts, purchases and orders, so its form must stay the same between
// calls. An Authorization header wins over a guest token, even when its token belongs to no known
// user.
QString owner(const Request &r)
{
    const QByteArray auth = r.header("Authorization");
    if (!auth.isEmpty())
        return QString::fromUtf8(auth);
    return QStringLiteral("guest ") + QString::fromUtf8(r.header("guest"));
}

// An unknown token gives an empty object. The password is removed from a copy, so the stored
// account keeps it.
QJsonObject user(DevServer &s, const Request &r)
{
    const QByteArray auth = r.header("Authorization");
    for (const QJsonValue &v : users(s))
        if (auth == "Bearer " + v.toObject().value(QStringLiteral("token")).toString().toUtf8()) {
            QJsonObject u = v.toObject();
            u.remove(QStringLiteral("password"));
            return u;
        }
    return {};
}

// The demo cart is built anew on each call and not stored. Once storeCart has run, even with an
// empty array, contains() is true and the demo items stay away, so an emptied cart remains empty.
QJsonArray cart(DevServer &s, const QString &who)
{
    const QJsonObject carts = sub(s, QStringLiteral("carts"));
    if (carts.contains(who))
        return carts.value(who).toArray();
    const QJsonObject demo = s.data(QStringLiteral("cart.json")).toObject();
    QJsonArray seeded;
    // The demo lists hold bare keys, so "Course:301" becomes a full row with the file's default
    // university.
    for (const QJsonValue &k : demo.value(QStringLiteral("demo_carts")).toObject().value(who).toArray())
        seeded.append(QJsonObject{{QStringLiteral("key"), k.toString()},
                                  {QStringLiteral("university"), demo.value(QStringLiteral("default_university"))}});
    return seeded;
}

void storeCart(DevServer &s, const QString &who, const QJsonArray &items)
{
    putSub(s, QStringLiteral("carts"), who, items);
}

QStringList cartKeys(DevServer &s, const QString &who)
{
    QStringList out;
    for (const QJsonValue &v : cart(s, who))
        out << v.toObject().value(QStringLiteral("key")).toString();
    return out;
}

int cartCount(DevServer &s, const Request &r) { return int(cart(s, owner(r)).size()); }

QStringList bought(DevServer &s, const QString &who)
{
    QStringList out;
    for (const QJsonValue &v : sub(s, QStringLiteral("bought")).value(who).toArray())
        out << v.toString();
    return out;
}

bool isBought(DevServer &s, const Request &r, const QString &key) { return bought(s, owner(r)).contains(key); }

// The first call for an id also writes: it stores the demo wallet, so later changes build on it.
QJsonObject wallet(DevServer &s, qint64 id)
{
    const QString key = QString::number(id);
    const QJsonObject all = sub(s, QStringLiteral("wallets"));
    if (all.contains(key))
        return all.value(key).toObject();
    // A fixed date keeps the seeded history equal in every run. The second entry lies 12 days
    // earlier, on 2024-02-22, which keeps the list newest first.
    const QDateTime start(QDate(2024, 3, 5), QTime(15, 45));
    const auto entry = [](const QString &en, const QString &ar, const QDateTime &at) {
        return QJsonObject{{QStringLiteral("en"), en},
                           {QStringLiteral("ar"), ar},
                           {QStringLiteral("date"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
    };
    // Amounts are whole fils, 1000 to the dinar: user 101 starts with 25.000 KD, everyone else
    // with 7.500 KD.
    const QJsonObject w{{QStringLiteral("fils"), id == 101 ? 25000 : 7500},
                        {QStringLiteral("coins"), 150},
                        {QStringLiteral("share"), 0},
                        {QStringLiteral("instagram"), 0},
                        {QStringLiteral("history"),
                         QJsonArray{entry(QStringLiteral("You topped up your wallet with 20.000 KD"),
                                          QStringLiteral("شحنت محفظتك بمبلغ 20.000 د.ك"), start),
                                    entry(QStringLiteral("Refund of order #640: 5.000 KD"),
                                          QStringLiteral("استرداد الطلب رقم 640: 5.000 د.ك"), start.addDays(-12))}}};
    putWallet(s, id, w);
    return w;
}

void putWallet(DevServer &s, qint64 id, const QJsonObject &w)
{
    putSub(s, QStringLiteral("wallets"), QString::number(id), w);
}

// Changes only the object passed in, so the caller has to follow with putWallet. Prepending keeps
// the newest entry first.
void addHistory(QJsonObject &w, const QString &en, const QString &ar)
{
    QJsonArray h = w.value(QStringLiteral("history")).toArray();
    h.prepend(QJsonObject{{QStringLiteral("en"), en}, {QStringLiteral("ar"), ar}, {QStringLiteral("date"), stamp()}});
    w.insert(QStringLiteral("history"), h);
}

// Three decimals show every single fils: 5 gives "0.005".
QString amountText(qint64 f) { return QString::number(double(f) / 1000.0, 'f', 3); }

// Freezes the cart's keys and names at this moment, so that settle can work without the request
// and items added later stay in the cart. The amounts are stored as given, without being checked
// against the cart.
qint64 openOrder(DevServer &s, const Request &r, qint64 id, qint64 totalFils, qint64 balanceFils, qint64 coins,
                 bool covered)
{
    const QString who = owner(r);
    QJsonArray names;
    for (const QString &key : cartKeys(s, who)) {
        // The row's name as the cart shows it, in both languages.
        QJsonObject both;
        for (const char *lang : {"en", "ar"}) {
            // The names come from the server's own replies, asked once per language. Any locale
            // header of the caller is removed first, so that the one appended is the only one.
            Request asked = r;
            asked.headers.removeIf([](const auto &h) { return h.first.compare("locale", Qt::CaseInsensitive) == 0; });
            asked.headers.append({QByteArrayLiteral("locale"), QByteArray(lang)});
            // "Course:301" splits into the kind "Course" and the id "301", which makes the path
            // "course/301".
            const QString kind = key.section(QLatin1Char(':'), 0, 0);
            const QString path = kind == QLatin1String("Course")        ? QStringLiteral("course/")
                                 : kind == QLatin1String("SubCourse")   ? QStringLiteral("lectures_by_sub_course_id/")
                                 : kind == QLatin1String("ClassCourse") ? QStringLiteral("lecture/")
                                                                        : QString();
            // A key of another kind gets no name but is still ordered, so "names" can be shorter
            // than "keys" and the two must not be paired by index.
            if (path.isEmpty())
                continue;
            const QJsonObject data =
                QJsonDocument::fromJson(s.internal(asked, path + key.section(QLatin1Char(':'), 1)).body)
                    .object()
                    .value(QStringLiteral("data"))
                    .toObject();
            // The replies differ in shape: the record sits under "sub_course", under "lecture", or
            // is the data object itself.
            const QJsonObject record =
                data.contains(QStringLiteral("sub_course")) ? data.value(QStringLiteral("sub_course")).toObject()
                : data.contains(QStringLiteral("lecture"))  ? data.value(QStringLiteral("lecture")).toObject()
                                                            : data;
            both.insert(QLatin1String(lang), pick(asked, record.value(QStringLiteral("name"))));
        }
        if (!both.isEmpty())
            names.append(both);
    }
    putSub(s, QStringLiteral("open_payments"), QString::number(id),
           QJsonObject{{QStringLiteral("kind"), QStringLiteral("order")},
                       {QStringLiteral("owner"), who},
                       {QStringLiteral("keys"), QJsonArray::fromStringList(cartKeys(s, who))},
                       {QStringLiteral("names"), names},
                       {QStringLiteral("total"), totalFils},
                       {QStringLiteral("balance"), balanceFils},
                       {QStringLiteral("coins"), coins}});
    // A covered order takes the same route as one paid on a gateway page, so it must be stored
    // before settle looks for it.
    if (covered)
        settle(s, id);
    return id;
}

// Shares "open_payments" with the orders, so the id must differ from that of any open order, which
// it would otherwise replace. The wallet stays untouched until settle.
void openTopUp(DevServer &s, const Request &r, qint64 paymentId, qint64 fils)
{
    putSub(s, QStringLiteral("open_payments"), QString::number(paymentId),
           QJsonObject{{QStringLiteral("kind"), QStringLiteral("top_up")},
                       {QStringLiteral("owner"), owner(r)},
                       {QStringLiteral("total"), fils}});
}

void settle(DevServer &s, qint64 id)
{
    QJsonObject open = sub(s, QStringLiteral("open_payments"));
    // Taking the payment out before anything moves is what makes a repeated call harmless: the
    // second one finds an empty object and returns.
    const QJsonObject p = open.take(QString::number(id)).toObject();
    s.state().insert(QStringLiteral("open_payments"), open);
    if (p.isEmpty())
        return;
    const QString who = p.value(QStringLiteral("owner")).toString();
    const qint64 userId = userIdOfOwner(s, who);
    const qint64 total = p.value(QStringLiteral("total")).toInteger();
    if (p.value(QStringLiteral("kind")).toString() == QLatin1String("top_up")) {
        // A guest has no wallet to credit; the open payment is used up all the same.
        if (userId == 0)
            return;
        QJsonObject w = wallet(s, userId);
        // For example, a top-up of 5000 on a balance of 7500 leaves 12500.
        w.insert(QStringLiteral("fils"), w.value(QStringLiteral("fils")).toInteger() + total);
        addHistory(w, QStringLiteral("You topped up your wallet with %1 KD").arg(amountText(total)),
                   QStringLiteral("شحنت محفظتك بمبلغ %1 د.ك").arg(amountText(total)));
        putWallet(s, userId, w);
        return;
    }
    // The paid items leave the cart and are the owner's.
    const QJsonArray keys = p.value(QStringLiteral("keys")).toArray();
    // Rows are matched by key alone, whatever their university. Those that were not part of the
    // order stay in their old sequence.
    QJsonArray left;
    for (const QJsonValue &v : cart(s, who))
        if (!keys.contains(v.toObject().value(QStringLiteral("key"))))
            left.append(v);
    storeCart(s, who, left);
    QJsonArray mine = sub(s, QStringLiteral("bought")).value(who).toArray();
    // A key bought before is not added again, so the list holds no duplicates from repeated
    // orders.
    for (const QJsonValue &k : keys)
        if (!mine.contains(k))
            mine.append(k);
    putSub(s, QStringLiteral("bought"), who, mine);

    // Guests skip the wallet part, but their purchase and order are still recorded.
    if (userId != 0) {
        QJsonObject w = wallet(s, userId);
        const qint64 balance = p.value(QStringLiteral("balance")).toInteger();
        const qint64 coins = p.value(QStringLiteral("coins")).toInteger();
        if (balance > 0) {
            // The balance may have shrunk since the order was opened, so it stops at zero: 7500
            // less 5000 leaves 2500, while 3000 less 5000 leaves 0.
            w.insert(QStringLiteral("fils"), qMax<qint64>(0, w.value(QStringLiteral("fils")).toInteger() - balance));
            addHistory(w, QStringLiteral("You paid %1 KD of order #%2").arg(amountText(balance)).arg(id),
                       QStringLiteral("دفعت %1 د.ك من الطلب رقم %2").arg(amountText(balance)).arg(id));
        }
        // Coins are taken without a history entry.
        if (coins > 0)
            w.insert(QStringLiteral("coins"), qMax<qint64>(0, w.value(QStringLiteral("coins")).toInteger() - coins));
        putWallet(s, userId, w);
    }
    QJsonArray orders = sub(s, QStringLiteral("paid_orders")).value(who).toArray();
    // Prepending gives the newest-first order that paidOrders returns as it stands. The total is
    // stored as text, such as "12.500".
    orders.prepend(QJsonObject{{QStringLiteral("id"), id},
                               {QStringLiteral("total"), amountText(total)},
                               {QStringLiteral("names"), p.value(QStringLiteral("names"))},
                               {QStringLiteral("date"), stamp()}});
    putSub(s, QStringLiteral("paid_orders"), who, orders);
}

QJsonArray paidOrders(DevServer &s, const QString &who)
{
    return sub(s, QStringLiteral("paid_orders")).value(who).toArray();
}
}
