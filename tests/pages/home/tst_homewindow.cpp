#include "Await.h"
#include "PageHarness.h"

#include "core/utils/WindowManager.h"
#include "core/widgets/Overlay.h"
#include "student/home/HomeWindowHandler.h"

#include <QtTest>

// The main window while the student home is open: maximise, un-maximise and
// the close question; the handlers are called as the window events would.
class TestHomeWindow : public QObject
{
    Q_OBJECT
    PageHarness m_page;
    WindowManager &wm() { return WindowManager::instance(); }

    int exitQuestions() const
    {
        int n = 0;
        for (const QVariant &d : Overlay::instance().dialogs())
            n += d.toMap().value("properties").toMap().value("child").toString() == "AreYouSureExitBottomSheet";
        return n;
    }

private Q_SLOTS:
    void init()
    {
        Overlay::instance().reset();
        QVERIFY(m_page.showQml("Blank.qml", "import QtQuick\nItem {}", QSize(640, 480)));
        wm().attach(m_page.view());
        PEXA_AWAIT(wm().setResizable(true));
    }

    void cleanup()
    {
        wm().attach(nullptr);
        Overlay::instance().reset();
        m_page.reset();
    }

    void unmaximiseAndMaximise()
    {
        HomeWindowHandler handler;
        handler.start();
        handler.onWindowUnmaximize();
        QCOMPARE(m_page.view()->size(), QSize(1280, 768));
        QVERIFY(!wm().isResizable());
        QCOMPARE(m_page.view()->minimumSize(), QSize(1280, 768));
        QCOMPARE(m_page.view()->maximumSize(), QSize(1280, 768));

        handler.onWindowMaximize();
        QVERIFY(!wm().isResizable());
        QVERIFY(wm().isMaximizable());
        QVERIFY(m_page.view()->windowStates() & Qt::WindowMaximized);
    }

    // The window's own state changes reach the handler.
    void stateChangesArrive()
    {
        HomeWindowHandler handler;
        handler.start();
        m_page.view()->setWindowStates(Qt::WindowMaximized);
        QTRY_VERIFY(!wm().isResizable());
        m_page.view()->setWindowStates(Qt::WindowNoState);
        QTRY_COMPARE(m_page.view()->maximumSize(), QSize(1280, 768));
    }

    void closeAsksFirst()
    {
        auto handler = std::make_unique<HomeWindowHandler>();
        handler->start();
        QVERIFY(wm().preventsClose());

        m_page.view()->close();
        QTRY_COMPARE(exitQuestions(), 1);
        QVERIFY(m_page.view()->isVisible());
        // A second close request while the question shows adds none.
        m_page.view()->close();
        QTest::qWait(0);
        QCOMPARE(exitQuestions(), 1);

        // "No" closes the question; the program goes on.
        Overlay::instance().close(Overlay::instance().dialogs().first().toMap().value("id").toInt());
        QCOMPARE(exitQuestions(), 0);
        QVERIFY(m_page.view()->isVisible());

        // The home page is replaced: the close button closes again.
        handler.reset();
        QVERIFY(!wm().preventsClose());
        m_page.view()->close();
        QVERIFY(!m_page.view()->isVisible());
        QCOMPARE(exitQuestions(), 0);
    }

    // The page's back request asks the same question.
    void backRequestAsks()
    {
        HomeWindowHandler handler;
        handler.askToExit();
        QCOMPARE(exitQuestions(), 1);
    }
};

QTEST_MAIN(TestHomeWindow)
#include "tst_homewindow.moc"
