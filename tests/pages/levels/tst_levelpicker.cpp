/*
 * Walks the level picker through its two steps in one window and checks titles, chosen tiles,
 * pictures, reading order and what closing leaves behind. The setup fills the shared settings and
 * the home controller with a demo tree, so no server is needed. The picker then opens over a plain
 * page, and the positions it marks come from the ids stored during setup.
 */
#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/entry/AppShell.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "models/UserModels.h"
#include "student/home/HomeController.h"

#include "PageHarness.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QQuickItem>

#include <QtTest>

namespace {

// The stand-in's tree, with pictures the test can show without a server.
QList<models::category::Sections> demoTree(const QString &picture)
{
    // The path is fixed at build time. A file that cannot be opened or read gives an empty tree,
    // which the size check in initTestCase() turns into a failure.
    QFile file(QStringLiteral(PEXA_SECTIONS));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    auto read = models::readBytes<QList<models::category::Sections>>(file.readAll());
    if (!read.ok())
        return {};
    auto tree = *read.value;
    for (auto &s : tree) {
        // Pictures of the first level and of the second are pointed at one local file, so loading
        // them needs no network.
        for (auto &m : s.media)
            m.url = picture;
        for (auto &d : s.secondCategories)
            for (auto &m : d.media)
                m.url = picture;
    }
    return tree;
}
} // namespace

// The two steps of the level picker in a real window, in the language of PEXA_TEST_LANG.
class LevelPickerTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
    HomeController *m_home = nullptr;
    QString m_lang;
    QTemporaryDir m_pictures;

    void picturesShown()
    {
        QList<QQuickItem *> pictures;
        // A std::function, because the lambda calls itself by name. It follows childItems(), the
        // visual tree, from the window's content item down.
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("levelPicture"))
                pictures.append(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(m_page.view()->contentItem());
        // Without this check an empty list would skip the loop and pass.
        QVERIFY(!pictures.isEmpty());
        for (QQuickItem *p : std::as_const(pictures))
            QTRY_COMPARE(p->property("status").toInt(), 1); // Image.Ready
    }

    QQuickItem *tile(int level, int position)
    {
        // Names follow the form levelTile1_2 for the third tile of the second step. The result is
        // null while that step is not shown, which the test uses to tell the steps apart.
        return m_page.item(QStringLiteral("levelTile%1_%2").arg(level).arg(position));
    }
    QString sheetTitle()
    {
        QQuickItem *title = m_page.item(QStringLiteral("changeLevelTitle"));
        return title ? title->property("text").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
        m_lang = PageHarness::lang();
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        auto &c = constans();
        // The ids of the current choice, set before the controller gets its tree. In the demo tree
        // 1, 101 and 103 stand at positions 0, 0 and 1, the values checked at the end of the test.
        c.sectionData = {Name{}, 1};
        c.unvData = {Name{}, 101};
        c.subjectData = {Name{}, 103};
        m_home = ControllerRegistry::instance().put(new HomeController);
        QImage square(96, 96, QImage::Format_ARGB32);
        square.fill(QColor(0x43, 0x5D, 0xA5));
        QPainter paint(&square);
        paint.fillRect(24, 24, 48, 48, QColor(0xF8, 0x8B, 0x25));
        paint.end();
        QVERIFY(m_pictures.isValid() && square.save(m_pictures.filePath("level.png")));
        // An image source needs a URL, so the plain path is turned into a file URL first.
        m_home->setSections(demoTree(QUrl::fromLocalFile(m_pictures.filePath("level.png")).toString()));
        QCOMPARE(m_home->sections().size(), 2);
        m_home->setIsLoading(false);
        QVERIFY(m_page.showPage({}, "Rectangle { color: \"#eef1f6\" }"));
    }
    void cleanupTestCase()
    {
        // The window goes first, while the environment its items were loaded in still exists.
        m_page.reset();
        m_env.reset();
    }

    void theTwoSteps()
    {
        m_home->openLevelPicker();
        QTRY_VERIFY(tile(0, 1));
        QCOMPARE(sheetTitle(), Translation::instance().t(QStringLiteral("firstLevel")));
        QVERIFY(tile(0, 0)->property("chosen").toBool());
        QVERIFY(!tile(0, 1)->property("chosen").toBool());
        QCOMPARE(tile(0, 0)->property("title").toString(), m_lang == "en" ? "University" : "الجامعة");
        m_page.verifyNamedControls();
        picturesShown();
        // In Arabic the first tile has the larger x, in English the smaller, so one comparison
        // covers both directions.
        m_page.shot("level-picker-first");
        // Tiles follow the reading direction.
        QCOMPARE(tile(0, 0)->x() > tile(0, 1)->x(), m_lang == QLatin1String("ar"));

        // The current first level: nothing changes and the second step follows.
        m_page.click(tile(0, 0));
        QTRY_VERIFY(tile(1, 2));
        // The first step's tiles are gone, not just covered.
        QVERIFY(!tile(0, 0));
        QCOMPARE(sheetTitle(), Translation::instance().t(QStringLiteral("secondLevel")));
        QVERIFY(tile(1, 0)->property("chosen").toBool());
        if (m_lang == QLatin1String("en")) // "College of Engineering" is wider than its tile
            QVERIFY(tile(1, 0)->property("nameScrolls").toBool());
        m_page.verifyNamedControls();
        picturesShown();
        QTest::mouseMove(m_page.view(), QPoint(5, 5)); // no tile hovered in the picture
        m_page.shot("level-picker-second");

        // A tap beside the card closes it; the positions stay as they were.
        m_page.click(QPoint(10, 10));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        // The picker's temporary index falls back to -1, while the stored positions keep 0, 0 and
        // 1.
        QTRY_COMPARE(m_home->tempFirstLevelIndex(), -1);
        QCOMPARE(m_home->firstLevelIndex(), 0);
        QCOMPARE(m_home->secondLevelIndex(), 0);
        QCOMPARE(m_home->thirdLevelIndex(), 1);
    }
};

QTEST_MAIN(LevelPickerTest)
#include "tst_levelpicker.moc"
