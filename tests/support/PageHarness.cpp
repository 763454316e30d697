#include "PageHarness.h"

#include "core/entry/AppShell.h"
#include "core/widgets/shared/EngineSetup.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

PageHarness::PageHarness(Setup setup) : m_setup(setup) {}
PageHarness::~PageHarness() = default;

QQuickView *PageHarness::view()
{
    if (!m_view) {
        m_view = std::make_unique<QQuickView>();
        if (m_setup == BareWindow)
            return m_view.get();
        m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        installSharedViews(m_view->engine());
        // Pages size themselves by the shell's width, as in the app.
        AppShell::instance().setWindow(m_view.get());
    }
    return m_view.get();
}

bool PageHarness::show(const QUrl &source, QSize size)
{
    reset();
    QQuickView *v = view();
    if (size.isValid()) {
        v->setResizeMode(QQuickView::SizeRootObjectToView);
        v->resize(size);
    }
    v->setSource(source);
    for (const auto &e : v->errors())
        qWarning().noquote() << e.toString();
    if (v->status() != QQuickView::Ready)
        return false;
    v->show();
    return QTest::qWaitForWindowExposed(v);
}

bool PageHarness::showQml(const QString &fileName, const QByteArray &qml, QSize size)
{
    return show(writeFile(fileName, qml), size);
}

QUrl PageHarness::writeFile(const QString &fileName, const QByteArray &text)
{
    QFile f(m_dir.filePath(fileName));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qWarning() << "could not write" << f.fileName();
    return QUrl::fromLocalFile(f.fileName());
}

void PageHarness::reset() { m_view.reset(); }

QQuickItem *PageHarness::root() const { return m_view ? m_view->rootObject() : nullptr; }

QQuickItem *PageHarness::item(const QString &objectName) const { return item(root(), objectName); }

QQuickItem *PageHarness::item(QQuickItem *from, const QString &objectName) { return findItem(from, objectName); }

QObject *PageHarness::object(QObject *from, const QString &objectName)
{
    return from ? from->findChild<QObject *>(objectName) : nullptr;
}

namespace {
QQuickItem *withText(QQuickItem *item, const QString &text)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->property("text").toString() == text)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = withText(child, text))
            return found;
    return nullptr;
}
}

QQuickItem *PageHarness::itemWithText(const QString &text) const
{
    return m_view ? withText(m_view->contentItem(), text) : nullptr;
}

QQuickItem *PageHarness::loaded(const QString &loaderName) const
{
    QQuickItem *loader = item(loaderName);
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

QQuickItem *PageHarness::make(const QString &qml)
{
    QQmlComponent c(engine());
    c.setData(("import QtQuick\nimport QtQuick.Controls\nimport Pexa\n" + qml).toUtf8(),
              QUrl(QStringLiteral("file:///inline.qml")));
    QObject *o = c.create();
    if (!o)
        qWarning().noquote() << c.errorString();
    auto *made = qobject_cast<QQuickItem *>(o);
    if (made)
        made->setParentItem(root());
    else
        delete o;
    return made;
}

QRectF PageHarness::sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

void PageHarness::click(QQuickItem *target)
{
    QVERIFY(target);
    click(sceneRect(target).center().toPoint());
}

void PageHarness::click(QPoint scenePoint) { QTest::mouseClick(view(), Qt::LeftButton, {}, scenePoint); }

void PageHarness::type(const QString &text)
{
    // One key per character, its text carried as is (Arabic has no key code here).
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, view(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void PageHarness::press(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(view(), key, modifiers); }

void PageHarness::verifyNamedControls()
{
    const QStringList nameless = namelessControls(view());
    QVERIFY2(nameless.isEmpty(), qPrintable(QStringLiteral("without a name: ") + nameless.join(QStringLiteral("; "))));
}

QString PageHarness::screenshotDir() { return qEnvironmentVariable("PEXA_SCREENSHOT_DIR"); }

void PageHarness::screenshot(const QString &fileName, const QRect &crop)
{
    const QString dir = screenshotDir();
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QImage image = view()->grabWindow();
    QVERIFY(!image.isNull());
    if (crop.isValid())
        image = image.copy(crop);
    QVERIFY2(image.save(QDir(dir).filePath(fileName)), qPrintable(fileName));
}
