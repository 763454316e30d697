#include "PageHarness.h"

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
        if (fails)
            QEXPECT_FAIL("", "a QML fault in the page fails the running test", Continue);
        QVERIFY(m_page.showQml(QStringLiteral("Fault.qml"), "import QtQuick\n" + qml, QSize(100, 100)));
    }

private:
    PageHarness m_page;
};

QTEST_MAIN(TestPageHarness)
#include "tst_pageharness.moc"
