/*
 * Answers the wallet, coin and payment requests, working on amounts as whole fils, 1000 to the
 * dinar, and turning them into decimals only for replies and history texts. A handler that needs
 * the user finds him through the bearer token, reads a copy of his wallet with walletOf, changes
 * it and saves it with putWallet; without that last call the change is lost. Checks come before
 * the first save, so a refused request leaves the balances as they were. Payments that need a page
 * get a number from one counter kept in the run's state, and the reply carries a link with that
 * number.
 */
#include "DevServer.h"
#include "Pictures.h"
#include "RunState.h"

#include <QDateTime>

// The wallet: each student's balance and history of this run (which
// user/my_profile_short follows), transfers between students, top-ups and
// teacher payments, the coin tasks and joining an
// active class. A top-up below 10.000 is paid at once (an empty link).
namespace devserver {
namespace {
// The limit itself already needs the payment page: 9.999 is credited at once, 10.000 is not.
constexpr qint64 kInstantTopUpFils = 10000;

// Accepts an amount in dinars as a JSON number or as text: 3.5 and "3.500" both give 3500. Text
// that is no number, and a missing value, give -1, so a caller's test for `<= 0` catches
// unreadable, zero and negative amounts together.
qint64 fils(const QJsonValue &v)
{
    // Rounds instead of cutting off, since a decimal fraction held as a double can come out just
    // below the whole fils and would lose one.
    if (v.isDouble())
        return qRound64(v.toDouble() * 1000);
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? qRound64(d * 1000) : -1;
}

// Gives three decimals, the form the client is sent: 12500 becomes "12.500" and 50 becomes
// "0.050".
QString amountText(qint64 f) { return QString::number(double(f) / 1000.0, 'f', 3); }

QJsonArray users(DevServer &s)
{
    // Once the run's state holds a user list it replaces the seeded accounts entirely, even if it
    // is empty; the two are not merged.
    return s.state().contains(QStringLiteral("users"))
               ? s.state().value(QStringLiteral("users")).toArray()
               : s.data(QStringLiteral("accounts.json")).toObject().value(QStringLiteral("users")).toArray();
}

// Compares the whole header, so the word "Bearer", its case and the single space must match
// exactly. An empty object means nobody was found, which the handlers test with isEmpty.
QJsonObject caller(DevServer &s, const Request &r)
{
    const QByteArray auth = r.header("Authorization");
    for (const QJsonValue &v : users(s))
        if (auth == "Bearer " + v.toObject().value(QStringLiteral("token")).toString().toUtf8())
            return v.toObject();
    return {};
}

Reply signInFirst(const Request &r)
{
    return fail(pick(r, QJsonObject{{"en", "Please sign in first"}, {"ar", "يرجى تسجيل الدخول أولاً"}}));
}

// Keeps both languages in the entry, because the language is known only when the history is read:
// balance picks the text for that later request, which may differ from the one that caused the
// entry.
QJsonObject history(const QString &en, const QString &ar, const QDateTime &at)
{
    return {{QStringLiteral("en"), en},
            {QStringLiteral("ar"), ar},
            {QStringLiteral("date"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
}

QJsonObject walletOf(DevServer &s, qint64 id) { return run::wallet(s, id); }

void putWallet(DevServer &s, qint64 id, const QJsonObject &w) { run::putWallet(s, id, w); }

// Puts the newest entry first, the order in which balance sends them. It changes only the wallet
// object passed in, so the caller must still save it.
void addHistory(QJsonObject &w, const QJsonObject &entry)
{
    QJsonArray h = w.value(QStringLiteral("history")).toArray();
    h.prepend(entry);
    w.insert(QStringLiteral("history"), h);
}

Reply balance(DevServer &s, const Request &r)
{
    const QJsonObject u = caller(s, r);
    if (u.isEmpty())
        return signInFirst(r);
    const QJsonObject w = walletOf(s, u.value(QStringLiteral("id")).toInteger());
    QJsonArray rows;
    for (const QJsonValue &e : w.value(QStringLiteral("history")).toArray())
        rows.append(QJsonObject{{QStringLiteral("message"), pick(r, e)},
                                {QStringLiteral("date"), e.toObject().value(QStringLiteral("date"))}});
    return ok(QJsonObject{{QStringLiteral("cart_count"), run::cartCount(s, r)},
                          {QStringLiteral("current_balance"), amountText(w.value(QStringLiteral("fils")).toInteger())},
                          {QStringLiteral("balance_history"), rows}});
}

QJsonObject task(int coins, qint64 completed)
{
    return {{QStringLiteral("coins"), coins}, {QStringLiteral("completed"), completed}};
}

Reply coinsList(DevServer &s, const Request &r)
{
    const QJsonObject u = caller(s, r);
    if (u.isEmpty())
        return signInFirst(r);
    const QJsonObject w = walletOf(s, u.value(QStringLiteral("id")).toInteger());
    const bool ar = r.locale() == QLatin1String("ar");
    // The two history rows are fixed samples, the second dated three days before the first; coins
    // won through winCoins raise current_coins but add no row here.
    const QDateTime at(QDate(2024, 3, 5), QTime(15, 45));
    QJsonArray historyRows{
        QJsonObject{{QStringLiteral("message"), ar ? QStringLiteral("ربحت 20 عملة لإكمال ملفك الشخصي")
                                                   : QStringLiteral("You won 20 coins for completing your profile")},
                    {QStringLiteral("created_at"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}},
        QJsonObject{{QStringLiteral("message"), ar ? QStringLiteral("استخدمت 50 عملة في الطلب رقم 702")
                                                   : QStringLiteral("You used 50 coins on order #702")},
                    {QStringLiteral("created_at"), at.addDays(-3).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}}};
    return ok(QJsonObject{
        {QStringLiteral("cart_count"), run::cartCount(s, r)},
        {QStringLiteral("current_coins"), w.value(QStringLiteral("coins")).toInteger()},
        {QStringLiteral("share_message"),
         ar ? QStringLiteral("حمّل تطبيق PEXA وتعلّم معي: https://pexa.example/app")
            : QStringLiteral("Get the PEXA app and learn with me: https://pexa.example/app")},
        {QStringLiteral("instagram"), QStringLiteral("https://www.instagram.com/pexa.example")},
        {QStringLiteral("coins_list"),
         QJsonObject{{QStringLiteral("share"), task(10, w.value(QStringLiteral("share")).toInteger())},
                     {QStringLiteral("instagram"), task(15, w.value(QStringLiteral("instagram")).toInteger())},
                     {QStringLiteral("profile"), task(20, 60)},
                     {QStringLiteral("quizz"), task(5, 0)}}},
        {QStringLiteral("coins_history"), historyRows}});
}

Reply winCoins(DevServer &s, const Request &r)
{
    const QJsonObject u = caller(s, r);
    if (u.isEmpty())
        return signInFirst(r);
    const QString type = r.query.queryItemValue(QStringLiteral("type"));
    // The accepted type is also used as a key in the wallet, so this test must stay ahead of the
    // insert: a type of "fils" or "coins" would otherwise overwrite the balance or the coins with
    // 1.
    if (type != QLatin1String("share") && type != QLatin1String("instagram"))
        return fail(pick(r, QJsonObject{{"en", "Unknown task"}, {"ar", "مهمة غير معروفة"}}));
    const qint64 id = u.value(QStringLiteral("id")).toInteger();
    QJsonObject w = walletOf(s, id);
    // The flag set below makes each reward payable once per wallet; coinsList sends the same flag
    // as "completed".
    if (w.value(type).toInteger() == 1)
        return fail(
            pick(r, QJsonObject{{"en", "You already won this reward"}, {"ar", "حصلت على هذه المكافأة من قبل"}}));
    w.insert(type, 1);
    // With 30 coins held, "share" leads to 40 and "instagram" to 45.
    w.insert(QStringLiteral("coins"), w.value(QStringLiteral("coins")).toInteger() + (type == "share" ? 10 : 15));
    putWallet(s, id, w);
    return ok(QJsonValue::Null, pick(r, QJsonObject{{"en", "You won coins"}, {"ar", "ربحت عملات"}}));
}

Reply checkAccount(DevServer &s, const Request &r)
{
    const QJsonObject me = caller(s, r);
    if (me.isEmpty())
        return signInFirst(r);
    const QJsonObject body = r.jsonBody();
    const QString phone = body.value(QStringLiteral("phone")).toString();
    const QString code = body.value(QStringLiteral("phone_code")).toString();
    // Number and country code are compared together, here and in the search below, since the same
    // number under another code belongs to someone else.
    if (phone == me.value(QStringLiteral("phone")).toString()
        && code == me.value(QStringLiteral("phone_code")).toString())
        return fail(pick(r, QJsonObject{{"en", "You cannot transfer balance to yourself"},
                                        {"ar", "لا يمكنك تحويل الرصيد إلى نفسك"}}));
    for (const QJsonValue &v : users(s)) {
        const QJsonObject u = v.toObject();
        // Only accounts with role_id 3 can be found, the same rule transfer applies to the
        // receiver, so an id returned here is one that transfer accepts.
        if (u.value(QStringLiteral("role_id")).toInteger() == 3 && u.value(QStringLiteral("phone")).toString() == phone
            && u.value(QStringLiteral("phone_code")).toString() == code)
            return ok(QJsonObject{{QStringLiteral("id"), u.value(QStringLiteral("id"))},
                                  {QStringLiteral("first_name"), u.value(QStringLiteral("first_name"))},
                                  {QStringLiteral("phone_code"), u.value(QStringLiteral("phone_code"))},
                                  {QStringLiteral("phone"), u.value(QStringLiteral("phone"))},
                                  {QStringLiteral("image"),
                                   pictureUrl(r, QStringLiteral("user"), u.value(QStringLiteral("id")).toInteger())}});
    }
    return fail(pick(r, QJsonObject{{"en", "No student has this phone number"}, {"ar", "لا يوجد طالب بهذا الرقم"}}));
}

Reply transfer(DevServer &s, const Request &r)
{
    const QJsonObject me = caller(s, r);
    if (me.isEmpty())
        return signInFirst(r);
    const QJsonObject body = r.jsonBody();
    const QJsonValue to = body.value(QStringLiteral("student_id"));
    const qint64 amount = fils(body.value(QStringLiteral("amount")));
    const qint64 myId = me.value(QStringLiteral("id")).toInteger();
    // The receiver is checked again here, because the request carries just an id and need not have
    // gone through checkAccount. It must be a JSON number: an id sent as text is refused as
    // unknown.
    bool known = false;
    for (const QJsonValue &v : users(s))
        known = known
                || (to.isDouble() && v.toObject().value(QStringLiteral("id")).toInteger() == to.toInteger()
                    && v.toObject().value(QStringLiteral("role_id")).toInteger() == 3);
    // Refusing the caller's own id also protects the sums: `mine` and `theirs` would be two copies
    // of one wallet, and saving the second would undo the deduction made in the first.
    if (!known || to.toInteger() == myId)
        return fail(pick(r, QJsonObject{{"en", "No such student"}, {"ar", "لا يوجد طالب كهذا"}}));
    QJsonObject mine = walletOf(s, myId);
    // An unreadable amount arrives as -1 and gets this same reply. Sending the entire balance is
    // allowed and leaves 0.
    if (amount <= 0 || amount > mine.value(QStringLiteral("fils")).toInteger())
        return fail(pick(r, QJsonObject{{"en", "Your balance is not enough"}, {"ar", "رصيدك غير كافٍ"}}));
    QJsonObject theirs = walletOf(s, to.toInteger());
    const QDateTime now = QDateTime::currentDateTime();
    // With 20.000 and 5.000 held, a transfer of 3.5 takes 3500 fils from 20000 and adds them to
    // 5000, leaving 16.500 and 8.500. Both histories carry the same moment.
    mine.insert(QStringLiteral("fils"), mine.value(QStringLiteral("fils")).toInteger() - amount);
    addHistory(mine, history(QStringLiteral("You transferred %1 KD").arg(amountText(amount)),
                             QStringLiteral("حوّلت %1 د.ك").arg(amountText(amount)), now));
    putWallet(s, myId, mine);
    theirs.insert(QStringLiteral("fils"), theirs.value(QStringLiteral("fils")).toInteger() + amount);
    addHistory(theirs, history(QStringLiteral("You received %1 KD").arg(amountText(amount)),
                               QStringLiteral("استلمت %1 د.ك").arg(amountText(amount)), now));
    putWallet(s, to.toInteger(), theirs);
    return ok(QJsonValue::Null, pick(r, QJsonObject{{"en", "The balance was transferred"}, {"ar", "تم تحويل الرصيد"}}));
}

QString link(const Request &r, qint64 id)
{
    return QStringLiteral("http://%1/payments/%2?gateway=MyFatoorah&lang=%3").arg(r.host).arg(id).arg(r.locale());
}

// The first number of a run is 901. The counter is saved before the number is handed out, and
// top-ups, teacher payments and class joins share it, so no two of their links carry the same
// number.
qint64 nextPayment(DevServer &s)
{
    const qint64 id = s.state().value(QStringLiteral("last_wallet_payment")).toInteger(900) + 1;
    s.state().insert(QStringLiteral("last_wallet_payment"), id);
    return id;
}

Reply topUp(DevServer &s, const Request &r)
{
    const QJsonObject me = caller(s, r);
    if (me.isEmpty())
        return signInFirst(r);
    const qint64 amount = fils(r.jsonBody().value(QStringLiteral("balance")));
    if (amount <= 0)
        return fail(pick(r, QJsonObject{{"en", "Enter a valid amount"}, {"ar", "أدخل مبلغاً صحيحاً"}}));
    if (amount >= kInstantTopUpFils) {
        // Credited once the payment page says "completed".
        const qint64 payment = nextPayment(s);
        // Records the payment under the number that goes into the link; the wallet is not changed
        // by this branch.
        run::openTopUp(s, r, payment, amount);
        return ok(QJsonObject{{QStringLiteral("payment_link"), link(r, payment)}});
    }
    const qint64 id = me.value(QStringLiteral("id")).toInteger();
    QJsonObject w = walletOf(s, id);
    w.insert(QStringLiteral("fils"), w.value(QStringLiteral("fils")).toInteger() + amount);
    addHistory(w, history(QStringLiteral("You topped up your wallet with %1 KD").arg(amountText(amount)),
                          QStringLiteral("شحنت محفظتك بمبلغ %1 د.ك").arg(amountText(amount)),
                          QDateTime::currentDateTime()));
    putWallet(s, id, w);
    // The empty link tells the client that there is no payment page to open, as the amount has
    // already been added.
    return ok(QJsonObject{{QStringLiteral("payment_link"), QString()}});
}

Reply payTeacher(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    // The teacher's id has to be text: a JSON number reads as empty here and is refused with the
    // same message as a bad amount. No wallet is touched; the reply is just a numbered link.
    if (fils(body.value(QStringLiteral("amount"))) <= 0
        || body.value(QStringLiteral("teacher_id")).toString().isEmpty())
        return fail(pick(r, QJsonObject{{"en", "Enter a valid amount"}, {"ar", "أدخل مبلغاً صحيحاً"}}));
    return ok(QJsonObject{{QStringLiteral("payment_link"), link(r, nextPayment(s))}});
}

// Class 430, 431 and 432 answer with those statuses; a cash join is accepted,
// an online one gets a link, unless the balance and coins sent cover the
// class's 12.500: then it is joined at once (an empty link) and the balance
// is taken from the wallet.
Reply join(DevServer &s, const Request &r)
{
    constexpr qint64 kClassFils = 12500;
    constexpr qint64 kCoinFils = 50;
    const QJsonObject body = r.jsonBody();
    const qint64 id = body.value(QStringLiteral("active_class_id")).toInteger();
    // The id itself becomes the status of the reply, which lets a client's handling of these three
    // answers be tried on demand. They must be caught before the ordinary checks, which would
    // accept them as normal classes.
    if (id == 430 || id == 431 || id == 432)
        return envelope(false, QString(), QJsonValue::Null, int(id));
    if (id <= 0)
        return fail(pick(r, QJsonObject{{"en", "No such class"}, {"ar", "لا يوجد صف كهذا"}}));
    // Answered before the amounts are read, so a cash join ignores any balance or coins sent and
    // changes no wallet.
    if (body.value(QStringLiteral("method")).toString() == QLatin1String("cash"))
        return ok(QJsonValue::Null, pick(r, QJsonObject{{"en", "You joined the class, pay at the administration"},
                                                        {"ar", "انضممت إلى الصف، ادفع لدى الإدارة"}}));
    // A missing or unreadable balance comes as -1 and counts as 0 here, so it leads to the payment
    // link and not to a refusal.
    const qint64 balance = qMax<qint64>(0, fils(body.value(QStringLiteral("balance"))));
    // Uses fils only to accept text or number alike, then divides its factor out again: 20 coins
    // become 20000 and then 20. A part of a coin is dropped.
    const qint64 coins = qMax<qint64>(0, fils(body.value(QStringLiteral("coins"))) / 1000);
    const QJsonObject u = caller(s, r);
    // At 50 fils a coin, a balance of 10.000 with 50 coins gives 10000 + 2500 = 12500 and just
    // covers the class; with 49 coins it is 12450 and the reply is a link. A caller who is not
    // signed in gets the link too.
    if (!u.isEmpty() && balance + coins * kCoinFils >= kClassFils) {
        const qint64 userId = u.value(QStringLiteral("id")).toInteger();
        QJsonObject w = walletOf(s, userId);
        const qint64 held = w.value(QStringLiteral("fils")).toInteger();
        // The balance sent is only a claim, so it is compared with the one held before anything is
        // deducted.
        if (balance > held)
            return fail(pick(r, QJsonObject{{"en", "Your balance is not enough"}, {"ar", "رصيدك غير كاف"}}));
        w.insert(QStringLiteral("fils"), held - balance);
        addHistory(w, history(QStringLiteral("Joined a class: %1 KD").arg(amountText(balance)),
                              QStringLiteral("الانضمام إلى صف: %1 د.ك").arg(amountText(balance)),
                              QDateTime::currentDateTime()));
        putWallet(s, userId, w);
        return ok(QJsonObject{{QStringLiteral("payment_link"), QString()}});
    }
    return ok(QJsonObject{{QStringLiteral("payment_link"), link(r, nextPayment(s))}});
}
} // namespace

// The short profile shows this run's balance.
double walletBalanceOf(DevServer &s, qint64 userId)
{
    // Gives dinars as a number, not text, so 12500 fils come out as 12.5. It stands outside the
    // unnamed namespace so that other files can call it.
    return double(walletOf(s, userId).value(QStringLiteral("fils")).toInteger()) / 1000.0;
}

// Handlers are matched to a method and a path without a leading slash; the two order paths belong
// here because they share the payment numbers and links.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("wallets/balance"), balance},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("wallets/coins_list"), coinsList},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("wallets/win_coins"), winCoins},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("user/check_user_account"), checkAccount},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("wallets/transfer_balance"), transfer},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("order/balance"), topUp},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("order/teacher"), payTeacher},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("active_classes/join"), join}, )
} // namespace devserver
