/*
 * Checks the location map's arithmetic step by step: a coordinate is parsed from text, projected
 * to world pixels and turned into tile addresses, and then a LocationMap is driven through its
 * setters to see the steps work together. A slot ending in _data fills the rows that the slot of
 * the same name fetches by column name, one run per row. The last test routes https links to
 * captureUrl(), which stores them in m_opened, so the address a tap opens can be read without a
 * browser.
 */
#include "core/widgets/shared/LocationMap.h"
#include "core/widgets/shared/TileMath.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QtTest>

// Web Mercator arithmetic of the location map, and the view state built on it.
class TestTileMath : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    // Called by name through the meta-object once setUrlHandler() has registered it, so it must
    // stay a slot. Qt Test takes its test functions from the private slots, so this public one is
    // not run as a test.
    void captureUrl(const QUrl &url) { m_opened << url; }

private Q_SLOTS:
    void parsesCoordinates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal") << "29.3759" << true << 29.3759;
        QTest::newRow("negative") << "-0.1276" << true << -0.1276;
        QTest::newRow("spaces") << " 47.9 " << true << 47.9;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("word") << "north" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("infinite") << "1e400" << false << 0.0;
        QTest::newRow("out of range") << "91" << false << 0.0;
    }
    void parsesCoordinates()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto v = TileMath::parseCoordinate(text, -90, 90);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(*v, value);
    }

    void projectsPoints_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("tileX");
        QTest::addColumn<int>("tileY");
        // Tiles of well-known places (the usual slippy-map numbering).
        QTest::newRow("origin z0") << 0.0 << 0.0 << 0 << 0 << 0;
        QTest::newRow("origin z1") << 0.0 << 0.0 << 1 << 1 << 1;
        // The column is (47.9774 + 180) / 360 * 1024 = 648.47, rounded down to 648. Rows count
        // from the north, so the southern point at zoom 15 lies past the middle row, 16384.
        QTest::newRow("kuwait z10") << 29.3759 << 47.9774 << 10 << 648 << 424;
        QTest::newRow("west z10") << 51.5074 << -0.1278 << 10 << 511 << 340;
        QTest::newRow("south-west z15") << -33.8688 << 151.2093 << 15 << 30147 << 19663;
    }
    void projectsPoints()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(int, zoom);
        QFETCH(int, tileX);
        QFETCH(int, tileY);
        // project() gives world pixels; dividing by the tile size and rounding down gives the
        // tile's column and row.
        const QPointF p = TileMath::project(lat, lon, zoom);
        QCOMPARE(int(std::floor(p.x() / TileMath::kTileSize)), tileX);
        QCOMPARE(int(std::floor(p.y() / TileMath::kTileSize)), tileY);
    }

    void projectsTheCentreOfTheWorld()
    {
        QCOMPARE(TileMath::project(0, 0, 0), QPointF(128, 128));
        // The tolerance of QCOMPARE for doubles is relative, so against 0.0 the left edge has to
        // come out exactly.
        QCOMPARE(TileMath::project(0, -180, 2).x(), 0.0);
        // The poles are clamped to the projection's edge, not infinite.
        QVERIFY(std::isfinite(TileMath::project(90, 0, 3).y()));
    }

    void buildsTileAddresses()
    {
        const QString pattern = QStringLiteral("https://{s}.tiles.test/{z}/{x}/{y}.png");
        // The letter put in for {s} fits (column + row) % 3: 648 + 426 = 1074 gives 0 and so a,
        // and the next two columns give b and c.
        QCOMPARE(TileMath::tileUrl(pattern, 10, 648, 426)->toString(),
                 QStringLiteral("https://a.tiles.test/10/648/426.png"));
        QCOMPARE(TileMath::tileUrl(pattern, 10, 649, 426)->toString(),
                 QStringLiteral("https://b.tiles.test/10/649/426.png"));
        QCOMPARE(TileMath::tileUrl(pattern, 10, 650, 426)->toString(),
                 QStringLiteral("https://c.tiles.test/10/650/426.png"));
        // East-west wraps, north-south ends.
        QCOMPARE(TileMath::tileUrl(pattern, 2, -1, 0)->toString(), QStringLiteral("https://a.tiles.test/2/3/0.png"));
        // Zoom 2 has four columns, so column 4 wraps to 0. The letter follows the wrapped column:
        // (0 + 1) % 3 gives b, where 4 + 1 would give c.
        QCOMPARE(TileMath::tileUrl(pattern, 2, 4, 1)->toString(), QStringLiteral("https://b.tiles.test/2/0/1.png"));
        // Rows run from 0 to 3 at zoom 2, and outside them the result is empty rather than an
        // address.
        QVERIFY(!TileMath::tileUrl(pattern, 2, 0, -1));
        QVERIFY(!TileMath::tileUrl(pattern, 2, 0, 4));
    }

    void zoomStaysWithinLimits()
    {
        QCOMPARE(TileMath::clampZoom(16), 15);
        QCOMPARE(TileMath::clampZoom(15), 15);
        QCOMPARE(TileMath::clampZoom(0), TileMath::kMinZoom);
    }

    void mapsAddressIsBuiltFromNumbers()
    {
        const QUrl url = TileMath::mapsUrl(29.3759, -47.9774);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QVERIFY(url.toString().contains(QStringLiteral("mlat=29.375900&mlon=-47.977400")));
    }

    void viewCentresThePointAtZoomTen()
    {
        LocationMap map;
        map.setTilePattern(QStringLiteral("http://t/{z}/{x}/{y}.png"));
        map.setViewWidth(352.6);
        map.setViewHeight(124.3);
        map.setLocation(
            {{QStringLiteral("lat"), QStringLiteral("29.3759")}, {QStringLiteral("long"), QStringLiteral("-47.9774")}});
        QVERIFY(map.valid());
        QCOMPARE(map.zoom(), 10);
        QCOMPARE(map.longitude(), -47.9774);
        // A new location is put in the middle of the view, here at (176.3, 62.15).
        QCOMPARE(map.pin(), QPointF(352.6 / 2, 124.3 / 2));
        // The tiles cover the view: the first starts at or before the top left corner.
        QVERIFY(!map.tiles().isEmpty());
        const QVariantMap first = map.tiles().first().toMap();
        QVERIFY(first.value(QStringLiteral("x")).toDouble() <= 0);
        QVERIFY(first.value(QStringLiteral("y")).toDouble() <= 0);
        QVERIFY(first.value(QStringLiteral("url")).toUrl().toString().startsWith(QStringLiteral("http://t/10/")));

        // Eight steps from 10 would reach 18, so the last three meet the upper limit of 15.
        for (int i = 0; i < 8; ++i)
            map.zoomBy(1);
        QCOMPARE(map.zoom(), 15);
        // Zooming about the centre keeps the pin there.
        QVERIFY(qAbs(map.pin().x() - 352.6 / 2) < 1e-6);
    }

    void aMissingOrBadCoordinateShowsNoMap_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::newRow("missing long") << QVariantMap{{QStringLiteral("lat"), QStringLiteral("29.1")}};
        QTest::newRow("word") << QVariantMap{{QStringLiteral("lat"), QStringLiteral("x")},
                                             {QStringLiteral("long"), QStringLiteral("1")}};
        // The latitude is valid, so this row fails on the longitude alone, whose limit is 180
        // rather than 90.
        QTest::newRow("out of range") << QVariantMap{{QStringLiteral("lat"), QStringLiteral("10")},
                                                     {QStringLiteral("long"), QStringLiteral("181")}};
    }
    void aMissingOrBadCoordinateShowsNoMap()
    {
        QFETCH(QVariantMap, record);
        LocationMap map;
        // With a view size set, an empty tile list must come from the bad coordinate and not from
        // a view of no size.
        map.setViewWidth(300);
        map.setViewHeight(100);
        map.setLocation(record);
        QVERIFY(!map.valid());
        QVERIFY(map.tiles().isEmpty());
        QVERIFY(!map.openInMaps());
    }

    void aTapOpensTheRecordsPointNotThePannedOne()
    {
        // From here until unsetUrlHandler(), https links opened in this process go to captureUrl()
        // and not to the platform's browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "captureUrl");
        LocationMap map;
        map.setViewWidth(300);
        map.setViewHeight(100);
        map.setLocation(
            {{QStringLiteral("lat"), QStringLiteral("-12.5")}, {QStringLiteral("long"), QStringLiteral("-70.25")}});
        // Moves and enlarges the view, so that its centre no longer matches the record; the
        // address must still carry -12.5 and -70.25.
        map.pan(120, -40);
        map.zoomBy(2);
        m_opened.clear();
        QVERIFY(map.openInMaps());
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().toString().contains(QStringLiteral("mlat=-12.500000&mlon=-70.250000")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

private:
    QList<QUrl> m_opened;
};

QTEST_MAIN(TestTileMath)
#include "tst_tilemath.moc"
