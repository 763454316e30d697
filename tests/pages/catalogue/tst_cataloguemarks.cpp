#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "student/cart/CartController.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"
#include "student/search/SearchController.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>

namespace {
QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// A see-all row of the home's first demo course, so both lists show it.
QJsonObject seeAllCourse(int id)
{
    return {{"id", id},          {"name", name(QStringLiteral("Course %1").arg(id), QStringLiteral("دورة %1").arg(id))},
            {"price", "20.000"}, {"for_sale", 1},
            {"is_purchased", 0}, {"in_cart", 0},
            {"is_favorite", 0},  {"media", QJsonArray()}};
}

QJsonObject seeAllPackage(int id)
{
    return {{"id", id},
            {"name", name(QStringLiteral("Bundle %1").arg(id), QStringLiteral("الباقة %1").arg(id))},
            {"description", name("", "")},
            {"price", "30.000"},
            {"old_price", "45.000"},
            {"is_purchased", 0},
            {"in_cart", 0},
            {"is_favorite", 0},
            {"images", QJsonArray()},
            {"second_category_name", name("Engineering", "الهندسة")}};
}

QJsonObject envelope(const QJsonValue &data) { return {{"success", true}, {"message", ""}, {"data", data}}; }

void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &out)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == objectName && child->isVisible())
            out.append(child);
        collect(child, objectName, out);
    }
}

// The row's record a card hands its taps.
QVariantMap recordOf(QQuickItem *card)
{
    QVariant record;
    QMetaObject::invokeMethod(card, "record", Q_RETURN_ARG(QVariant, record));
    return record.toMap();
}

// The card named `objectName` below `from` whose row has this id.
QQuickItem *cardOf(QQuickItem *from, const QString &objectName, qint64 id)
{
    QList<QQuickItem *> cards;
    collect(from, objectName, cards);
    for (QQuickItem *card : cards)
        if (recordOf(card).value("id").toLongLong() == id)
            return card;
    return nullptr;
}

// A mark as the card shows it (its `inCart` or `isFavorite`), -1 without a card.
int field(QQuickItem *card, const char *shown) { return card ? (card->property(shown).toBool() ? 1 : 0) : -1; }

// Scrolls the flickable that holds `item` so the item is on screen.
void bringIntoView(QQuickItem *flickable, QQuickItem *item)
{
    auto *content = flickable->property("contentItem").value<QQuickItem *>();
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
    const qreal most = qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
    flickable->setProperty("contentY", qBound(0.0, y - 20, most));
}

template <class List>
int inCartOf(const List &list, qint64 id)
{
    for (const auto &r : list)
        if (r.id.value_or(0) == id)
            return int(r.inCart.value_or(0));
    return -1;
}
} // namespace

// The in-cart and favourite marks of the catalogue's cards across the home,
// see-all, search, the course page and the cart, in a real window against the
// stand-in, in the language of PEXA_TEST_LANG.
class TestCatalogueMarks : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;

    HomeController *home() { return ControllerRegistry::instance().find<HomeController>(); }
    CourseController *course() { return ControllerRegistry::instance().find<CourseController>(); }

    void showHome()
    {
        QVERIFY(Router::instance().offAllNamed(routes::home));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/HomePage.qml"))));
        QTRY_VERIFY_WITH_TIMEOUT(!home()->isLoading() && home()->homeCourses()->count() > 0, 20000);
    }
    void showSeeAll(bool courses)
    {
        const QVariantMap args = courses ? QVariantMap{{"title", "Courses"}, {"isCourse", true}}
                                         : QVariantMap{{"title", "Packages"}, {"isPackages", true}};
        QVERIFY(Router::instance().toNamed(routes::seeAll, args));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/seeall/SeeAll.qml"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_page.item(QStringLiteral("seeAllGrid"))->property("count").toInt() > 0, 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-');
    }

    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(PageHarness::lang());
        ControllerRegistry::instance().put(new HomeController);
        ControllerRegistry::instance().put(new MyDrawerController);
        ControllerRegistry::instance().put(new ProfileController);
        ControllerRegistry::instance().put(new CourseController);
        ControllerRegistry::instance().put(new CartController);
        SearchController::ensure();
        f.signIn(QStringLiteral("student-token-101"), 3);
        PEXA_AWAIT(home()->getSections());
    }

    void cleanup()
    {
        m_page.reset();
        f.cleanup();
    }

    // Added on the home: marked on see-all, in the search and on its page;
    // removed in the cart: unmarked everywhere.
    void aCourseInTheCart()
    {
        showHome();
        const qint64 id = home()->homeCourses()->get(0).value("id").toLongLong();
        QVERIFY(
            f.script("courses", envelope(QJsonObject{{"courses", QJsonArray{seeAllCourse(int(id)), seeAllCourse(2)}},
                                                     {"total_courses", 2}})));
        QQuickItem *card = cardOf(m_page.item("courseRow"), "homeCourseWidget", id);
        QVERIFY(card);
        bringIntoView(m_page.item("homeFeed"), card);
        m_page.click(PageHarness::item(card, "cartButton"));
        QTRY_COMPARE(field(card, "inCart"), 1);
        QCOMPARE(home()->homeCourses()->get(0).value("in_cart").toInt(), 1);
        m_page.shot("catalogue-home-in-cart");

        showSeeAll(true);
        QPointer<QQuickItem> seeAllCard = cardOf(m_page.item("seeAllGrid"), "homeCourseWidget", id);
        QVERIFY(seeAllCard);
        QCOMPARE(field(seeAllCard, "inCart"), 1);
        QCOMPARE(field(cardOf(m_page.item("seeAllGrid"), "homeCourseWidget", 2), "inCart"), 0);
        m_page.shot("catalogue-seeall-in-cart");

        SearchController *search = SearchController::ensure();
        search->setText(home()->homeCourses()->get(0).value("name").toMap().value("en").toString());
        PEXA_AWAIT(search->getSearchResult());
        QCOMPARE(inCartOf(search->result().courses, id), 1);
        // The found course's row changes in place.
        RecordListModel *found = search->foundCourses();
        int foundRow = -1;
        for (int r = 0; r < found->count() && foundRow < 0; ++r)
            if (found->get(r).value("id").toLongLong() == id)
                foundRow = r;
        QVERIFY(foundRow >= 0);
        QCOMPARE(found->get(foundRow).value("in_cart").toInt(), 1);
        QSignalSpy foundChanged(found, &QAbstractItemModel::dataChanged);
        QSignalSpy foundReset(found, &QAbstractItemModel::modelReset);

        QVERIFY(PEXA_AWAIT(course()->getCourseDetails(int(id))));
        QCOMPARE(course()->courseDetails().inCart.value_or(0), 1);

        // The cart page's removal (its button asks first; the operation is the same).
        CartController *cart = ControllerRegistry::instance().find<CartController>();
        QVERIFY(PEXA_AWAIT(cart->removeFromCart(id, 1)));
        // The card drops its mark at once; the course list the removal reloads may take it away after.
        QTRY_VERIFY(!seeAllCard || field(seeAllCard.data(), "inCart") == 0);
        QCOMPARE(home()->homeCourses()->get(0).value("in_cart").toInt(), 0);
        QCOMPARE(inCartOf(search->result().courses, id), 0);
        QCOMPARE(found->get(foundRow).value("in_cart").toInt(), 0);
        QVERIFY(!foundChanged.isEmpty());
        QCOMPARE(foundReset.size(), 0);
        QCOMPARE(course()->courseDetails().inCart.value_or(0), 0);
        QVERIFY(inCartOf(course()->allCourses().courses, id) != 1);
    }

    // A package added on the home is marked on see-all; a second tap there takes it out everywhere.
    void aPackageInTheCart()
    {
        showHome();
        const qint64 id = home()->homePackages()->get(0).value("id").toLongLong();
        // The first page only: the later ones are the stand-in's (a repeated page would never end the list).
        QVERIFY(f.script("packages", envelope(QJsonArray{seeAllPackage(int(id)), seeAllPackage(2)})));
        QQuickItem *card = cardOf(m_page.item("packageRow"), "homePackageWidget", id);
        QVERIFY(card);
        bringIntoView(m_page.item("homeFeed"), card);
        m_page.click(PageHarness::item(card, "packageCart"));
        QTRY_COMPARE(field(card, "inCart"), 1);

        showSeeAll(false);
        QQuickItem *seeAllCard = nullptr;
        QTRY_VERIFY((seeAllCard = cardOf(m_page.item("seeAllGrid"), "homePackageWidget", id))
                    && PageHarness::item(seeAllCard, "packageCart"));
        QCOMPARE(field(seeAllCard, "inCart"), 1);
        const int removals = int(f.requestsTo("cart/remove").size());
        m_page.click(PageHarness::item(seeAllCard, "packageCart"));
        QTRY_COMPARE(field(seeAllCard, "inCart"), 0);
        QCOMPARE(f.requestsTo("cart/remove").size(), removals + 1);
        QCOMPARE(home()->homePackages()->get(0).value("in_cart").toInt(), 0);
    }

    // A heart on the home shows on see-all and the course page; a heart on see-all takes it back on the home.
    void aFavourite()
    {
        showHome();
        const qint64 id = home()->homeCourses()->get(0).value("id").toLongLong();
        QVERIFY(f.script("courses",
                         envelope(QJsonObject{{"courses", QJsonArray{seeAllCourse(int(id))}}, {"total_courses", 1}})));
        QQuickItem *card = cardOf(m_page.item("courseRow"), "homeCourseWidget", id);
        QVERIFY(card);
        bringIntoView(m_page.item("homeFeed"), card);
        m_page.click(PageHarness::item(card, "favoriteHeart"));
        QTRY_COMPARE(field(card, "isFavorite"), 1);

        showSeeAll(true);
        QQuickItem *seeAllCard = cardOf(m_page.item("seeAllGrid"), "homeCourseWidget", id);
        QVERIFY(seeAllCard);
        QCOMPARE(field(seeAllCard, "isFavorite"), 1);
        QVERIFY(PEXA_AWAIT(course()->getCourseDetails(int(id))));
        QCOMPARE(course()->courseDetails().isFavorite.value_or(0), 1);

        m_page.click(PageHarness::item(seeAllCard, "favoriteHeart"));
        QTRY_COMPARE(field(seeAllCard, "isFavorite"), 0);
        QTRY_COMPARE(home()->homeCourses()->get(0).value("is_favorite").toInt(), 0);
        QCOMPARE(course()->courseDetails().isFavorite.value_or(0), 0);
    }

    // The packages row counts down in place: its cards stay (and so does its scroll position).
    void thePackagesRowKeepsItsPlace()
    {
        ScopedManualClock clock(QDateTime::currentDateTime());
        showHome();
        QTRY_VERIFY(home()->runningCountdowns() > 0);
        QQuickItem *row = m_page.item("packageRow");
        bringIntoView(m_page.item("homeFeed"), row);
        if (row->property("contentWidth").toReal() > row->width())
            QVERIFY(QMetaObject::invokeMethod(row, "positionViewAtEnd"));
        const qreal at = row->property("contentX").toReal();
        QList<QPointer<QQuickItem>> cards;
        QList<QQuickItem *> found;
        collect(row, "homePackageWidget", found);
        QVERIFY(!found.isEmpty());
        for (QQuickItem *c : found)
            cards.append(c);
        QSignalSpy resets(home()->homePackages(), &QAbstractItemModel::modelReset);
        const int before = home()->remainingSeconds(0);
        for (int tick = 0; tick < 10; ++tick)
            clock.advance(std::chrono::seconds(1));
        QCOMPARE(home()->remainingSeconds(0), before - 10);
        QCOMPARE(cards.first()->property("remainingSeconds").toInt(), before - 10);
        for (const auto &c : cards)
            QVERIFY(c); // not made again
        QCOMPARE(row->property("contentX").toReal(), at);
        QCOMPARE(resets.size(), 0);
    }

    // A heart on a card of the long list leaves the paging where it was: all 60 courses come.
    void seeAllListsEveryCourseAfterAHeart()
    {
        showSeeAll(true);
        QQuickItem *grid = m_page.item("seeAllGrid");
        const auto toEnd = [grid] {
            grid->setProperty("contentY", qMax(0.0, grid->property("contentHeight").toReal() - grid->height()));
        };
        toEnd();
        QTRY_VERIFY_WITH_TIMEOUT(grid->property("count").toInt() > 25, 20000);
        grid->setProperty("contentY", grid->property("originY"));
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = cardOf(grid, "homeCourseWidget", 1)) != nullptr);
        m_page.click(PageHarness::item(card, "favoriteHeart"));
        QTRY_COMPARE(field(card, "isFavorite"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                toEnd();
                return grid->property("count").toInt() == 60;
            }(),
            20000);
        QStringList ids;
        const auto listed = course()->allCourses().courses;
        for (const auto &c : listed)
            ids << QString::number(c.id.value_or(0));
        QStringList all;
        for (int i = 1; i <= 60; ++i)
            all << QString::number(i);
        QCOMPARE(ids, all);
    }
};

QTEST_MAIN(TestCatalogueMarks)
#include "tst_cataloguemarks.moc"
