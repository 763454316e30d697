/*
 * Tests the page harness itself by feeding it small QML snippets, one per data row. One test
 * expects showQml() to fail on engine faults but to pass a page's own warning; the other expects
 * namelessControls() to list a button that has no working Press action. Each snippet is completed
 * with its imports in the test body, so a row holds only the part that differs.
 */
#include "PageHarness.h"
#include "QuickItems.h"

#include <QtTest>

// The harness fails a page test on what the QML engine says of a fault in the
// page, not only on the test's own checks.
class TestPageHarness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qmlFaultFailsTheTest_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<bool>("fails");
        QTest::newRow("TypeError") << QByteArray("Item { property var record: null; width: record.width }") << true;
        QTest::newRow("ReferenceError") << QByteArray("Item { width: noSuchName }") << true;
        // Each side depends on the other and height is always one more than width, so the two can
        // never settle.
        QTest::newRow("binding loop") << QByteArray("Item { width: height; height: width + 1 }") << true;
        QTest::newRow("component not ready")
            << QByteArray("Item { Component.onCompleted: Qt.createComponent(\"NoSuchFile.qml\").createObject(this) }")
            << true;
        QTest::newRow("a warning of its own")
            << QByteArray("Item { Component.onCompleted: console.warn(\"a note\") }") << false;
    }
    void qmlFaultFailsTheTest()
    {
        QFETCH(QByteArray, qml);
        QFETCH(bool, fails);
        // The expectation must be set before the check it covers. If the harness let a fault
        // through, QVERIFY would pass unexpectedly, and Qt Test counts that as a failure.
        if (fails)
            QEXPECT_FAIL("", "a QML fault in the page fails the running test", Continue);
        QVERIFY(m_page.showQml(QStringLiteral("Fault.qml"), "import QtQuick\n" + qml, QSize(100, 100)));
    }

    // The check of unnamed controls also lists a shown, enabled button that a
    // screen reader's tap (the Press action) does nothing to.
    void deadPressIsListed_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<bool>("listed");
        QTest::newRow("plain button") << QByteArray("Button { text: \"Go\" }") << true;
        QTest::newRow("button with the Press hook")
            << QByteArray("Button { id: b; text: \"Go\"; Accessible.onPressAction: Press.click(b) }") << false;
        QTest::newRow("tappable") << QByteArray("Tappable { text: \"Go\"; width: 40; height: 20 }") << false;
        QTest::newRow("disabled button") << QByteArray("Button { text: \"Go\"; enabled: false }") << false;
        QTest::newRow("button role, no handler")
            << QByteArray("Rectangle { width: 40; height: 20; Accessible.role: Accessible.Button; Accessible.name: \"Go\" }")
            << true;
        // Differs from the row before only in its handler, so the handler alone decides whether
        // the control is listed.
        QTest::newRow("button role and a handler")
            << QByteArray("Rectangle { width: 40; height: 20; Accessible.role: Accessible.Button; Accessible.name: \"Go\"; "
                          "Accessible.onPressAction: color = \"red\" }")
            << false;
    }
    void deadPressIsListed()
    {
        QFETCH(QByteArray, control);
        QFETCH(bool, listed);
        QVERIFY(m_page.showQml(QStringLiteral("Press.qml"),
                               "import QtQuick\nimport QtQuick.Controls\nimport Pexa\nItem {\n" + control + "\n}",
                               QSize(100, 100)));
        const QStringList found = namelessControls(m_page.view());
        // The snippet holds a single control, so the list has one entry or none; this also guards
        // first() below.
        QCOMPARE(found.size(), listed ? 1 : 0);
        // The text is checked as well, so that an entry made for some other reason does not pass.
        if (listed)
            QVERIFY2(found.first().contains(QStringLiteral("Press action")), qPrintable(found.first()));
    }

private:
    // One harness serves all rows; each row shows its own snippet before it checks anything.
    PageHarness m_page;
};

QTEST_MAIN(TestPageHarness)
#include "tst_pageharness.moc"
