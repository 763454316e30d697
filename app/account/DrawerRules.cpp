/*
 * Decides what the side drawer shows, using only the values passed in. entryList() builds the
 * tiles in display order and entries() turns them into maps for QML; the other methods reduce
 * loosely typed profile values to fixed answers.
 */
#include "account/DrawerRules.h"

#include "core/router/RouteNames.h"

QList<DrawerRules::Entry> DrawerRules::entryList(bool signedIn, bool live, bool after411)
{
    QList<Entry> out;
    if (signedIn && live && !after411)
        out.append({QStringLiteral("Subscriptions"), QStringLiteral("assets/images/subscription_drawer.svg"),
                    routes::subscriptions});
    // after411 removes Subscriptions above and Favorites below but leaves these two. Signed out,
    // the list is Contact Us, Settings and help center, whatever the other flags.
    if (signedIn && live) {
        out.append({QStringLiteral("Billing"), QStringLiteral("assets/images/billing_drawer.svg"), routes::billing});
        out.append({QStringLiteral("Wallet"), QStringLiteral("assets/images/wallet_drawer.svg"), routes::wallet});
    }
    out.append(
        {QStringLiteral("Contact Us"), QStringLiteral("assets/images/contact_us_drawer.svg"), routes::contactUs});
    if (signedIn && !after411)
        out.append(
            {QStringLiteral("Favorites"), QStringLiteral("assets/images/favorites_drawer.svg"), routes::favorites});
    out.append({QStringLiteral("Settings"), QStringLiteral("assets/images/settings_drawer.svg"), routes::setting});
    out.append(
        {QStringLiteral("help center"), QStringLiteral("assets/images/help_center_drawer.svg"), routes::helpCenter});
    return out;
}

QVariantList DrawerRules::entries(bool signedIn, bool live, bool after411)
{
    QVariantList out;
    for (const auto &e : entryList(signedIn, live, after411))
        out.append(QVariantMap{
            {QStringLiteral("title"), e.title}, {QStringLiteral("icon"), e.icon}, {QStringLiteral("route"), e.route}});
    return out;
}

QString DrawerRules::statusColour(const QVariant &colour)
{
    // The comparison is case-sensitive, so "Green" turns orange.
    const QString c = colour.toString();
    if (c == QLatin1String("green") || c == QLatin1String("red"))
        return c;
    return QStringLiteral("orange");
}

int DrawerRules::billingTab(const QVariant &toDebt)
{
    bool ok = false;
    // The string "1" converts and gives tab 1; 0, a missing value or text that is no number gives
    // tab 2.
    const qint64 v = toDebt.toLongLong(&ok);
    return ok && v == 1 ? 1 : 2;
}

bool DrawerRules::signedIn(const QVariantMap &shortProfile)
{
    const QVariant id = shortProfile.value(QStringLiteral("id"));
    // A missing key yields an invalid variant and a null id is rejected too, but an id of 0 counts
    // as signed in.
    return id.isValid() && !id.isNull();
}
