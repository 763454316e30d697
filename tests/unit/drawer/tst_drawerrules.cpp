/*
 * Checks the rules behind the side drawer as plain functions of their inputs: which entries are
 * listed, the colour of a status, the tab that billing opens on and when a user counts as signed
 * in. The tables pair inputs with the expected answer and share no state, so the rows can run in
 * any order. Several rows pin the answer for a missing or unknown value.
 */
#include "account/DrawerRules.h"

#include <QtTest>

// What the side drawer shows for a visitor, a student and under the 411 flag.
class TestDrawerRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entries_data()
    {
        // The three flags work together. For a student, live adds Subscriptions, Billing and
        // Wallet, and the 411 flag takes away Subscriptions and Favorites. In the visitor rows
        // neither flag changes anything.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("after411");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("visitor, live") << false << true << false
                                       << QStringList{"Contact Us", "Settings", "help center"};
        QTest::newRow("visitor, not live")
            << false << false << false << QStringList{"Contact Us", "Settings", "help center"};
        QTest::newRow("student, live") << true << true << false
                                       << QStringList{"Subscriptions", "Billing",  "Wallet",     "Contact Us",
                                                      "Favorites",     "Settings", "help center"};
        QTest::newRow("student, not live")
            << true << false << false << QStringList{"Contact Us", "Favorites", "Settings", "help center"};
        // Compared with the live row above, seven entries become five: Subscriptions and Favorites
        // go, and the others keep their order.
        QTest::newRow("student, live, 411")
            << true << true << true << QStringList{"Billing", "Wallet", "Contact Us", "Settings", "help center"};
        QTest::newRow("visitor, 411") << false << true << true << QStringList{"Contact Us", "Settings", "help center"};
    }

    void entries()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, live);
        QFETCH(bool, after411);
        QFETCH(QStringList, titles);
        QStringList got;
        for (const auto &e : DrawerRules::entryList(signedIn, live, after411)) {
            got << e.title;
            // Checked for each entry as well as the titles, so a new entry needs a route from the
            // root and an icon from the assets folder.
            QVERIFY(e.route.startsWith(u'/'));
            QVERIFY(e.icon.startsWith(QLatin1String("assets/images/")));
        }
        // The order counts too, since the lists are compared item by item.
        QCOMPARE(got, titles);
    }

    void statusColour_data()
    {
        // A QVariant, so that a row can stand for a field that is absent and not just for a text.
        QTest::addColumn<QVariant>("colour");
        QTest::addColumn<QString>("expected");
        QTest::newRow("green") << QVariant(QStringLiteral("green")) << "green";
        QTest::newRow("orange") << QVariant(QStringLiteral("orange")) << "orange";
        QTest::newRow("red") << QVariant(QStringLiteral("red")) << "red";
        // Orange is the answer for a missing value as well as for a colour that isn't known, like
        // blue in the next row.
        QTest::newRow("absent") << QVariant() << "orange";
        QTest::newRow("other") << QVariant(QStringLiteral("blue")) << "orange";
    }

    void statusColour()
    {
        QFETCH(QVariant, colour);
        QFETCH(QString, expected);
        QCOMPARE(DrawerRules::statusColour(colour), expected);
    }

    void billingTab_data()
    {
        QTest::addColumn<QVariant>("toDebt");
        QTest::addColumn<int>("tab");
        // Of these inputs 1 alone leads to tab 1. Zero, a missing value and even 2 lead to tab 2,
        // so this is not a test for "not zero".
        QTest::newRow("owes") << QVariant(1) << 1;
        QTest::newRow("owes nothing") << QVariant(0) << 2;
        QTest::newRow("absent") << QVariant() << 2;
        QTest::newRow("other number") << QVariant(2) << 2;
    }

    void billingTab()
    {
        QFETCH(QVariant, toDebt);
        QFETCH(int, tab);
        QCOMPARE(DrawerRules::billingTab(toDebt), tab);
    }

    void signedInMeansAnId()
    {
        QVERIFY(!DrawerRules::signedIn({}));
        QVERIFY(!DrawerRules::signedIn({{"first_name", "Sara"}}));
        // The key is there but holds null, which counts the same as no id; a name without an id
        // isn't enough either.
        QVERIFY(!DrawerRules::signedIn({{"id", QVariant::fromValue(nullptr)}}));
        QVERIFY(DrawerRules::signedIn({{"id", 7}}));
    }
};

QTEST_GUILESS_MAIN(TestDrawerRules)
#include "tst_drawerrules.moc"
