#include "PageHarness.h"

#include "core/entry/AppShell.h"
#include "core/widgets/shared/EngineSetup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QtTest>

namespace {
QtMessageHandler g_nextHandler = nullptr;

// What the QML engine says of a fault in a page: a script error in a QML
// file, a binding or polish loop, a component used before it loaded. Script
// errors of a web page (a web view's console) name no QML file and pass.
bool isQmlWarning(const QString &message)
{
    static const QRegularExpression scriptError(QStringLiteral("\\.qml:\\d+(:\\d+)?: (TypeError|ReferenceError)"));
    static const QRegularExpression loop(
        QStringLiteral("Binding loop detected|Polish loop detected|Component is not ready"));
    return scriptError.match(message).hasMatch() || loop.match(message).hasMatch();
}

// Warnings Qt itself gives that no page can mend; each names where it comes
// from, so that no page's own warning passes with them. Empty: none so far.
const QStringList &knownQmlWarnings()
{
    static const QStringList known{};
    return known;
}

void failOnQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_nextHandler)
        g_nextHandler(type, context, message);
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return;
    if (!isQmlWarning(message))
        return;
    for (const QString &known : knownQmlWarnings())
        if (message.contains(known))
            return;
    // Outside a test function nothing can fail any more; a test fails from its own thread only.
    if (!QTest::currentTestFunction() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    // Once per test (and data row): a loop repeats its warning.
    static QByteArray failedIn;
    const QByteArray test = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    if (failedIn == test)
        return;
    failedIn = test;
    QTest::qFail(qPrintable(QStringLiteral("QML warning: ") + message), __FILE__, __LINE__);
}

// After QTest's own handler (set when the run starts): what it prints stays as it was.
void failOnQmlWarnings()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_nextHandler = qInstallMessageHandler(failOnQmlWarning);
}
} // namespace

PageHarness::PageHarness(Setup setup) : m_setup(setup) {}
PageHarness::~PageHarness() = default;

QQuickView *PageHarness::view()
{
    if (!m_view) {
        failOnQmlWarnings();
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

bool PageHarness::show(const QUrl &source, QSize size, const QVariantMap &initialProperties)
{
    reset();
    QQuickView *v = view();
    v->setInitialProperties(initialProperties);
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

bool PageHarness::showPage(const QUrl &page, QSize size)
{
    return show(QUrl::fromLocalFile(QStringLiteral(PEXA_PAGE_HOST)), size, {{QStringLiteral("pageSource"), page}});
}

bool PageHarness::showPage(const QStringList &modules, const QByteArray &qml, QSize size)
{
    QByteArray document = "import QtQuick\nimport QtQuick.Controls\nimport Pexa\n";
    for (const QString &module : modules)
        document += "import " + module.toUtf8() + '\n';
    return showPage(writeFile(QStringLiteral("Page.qml"), document + qml), size);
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

QString PageHarness::lang() { return qEnvironmentVariable("PEXA_TEST_LANG", QStringLiteral("ar")); }

QString PageHarness::screenshotDir() { return qEnvironmentVariable("PEXA_SCREENSHOT_DIR"); }

namespace {
// What keeps a scene from being at rest.
struct Motion
{
    bool busy = false;    // a picture or page still loading, a finite animation or transition running
    bool looping = false; // an endless animation on screen: a loading view that never rests
};

bool shownOnScreen(QObject *o)
{
    for (; o; o = o->parent())
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return item->isVisible();
    return true;
}

void survey(QObject *o, Motion &m, QSet<QObject *> &seen)
{
    if (seen.contains(o))
        return;
    seen.insert(o);
    constexpr int kLoading = 2; // QQuickImageBase::Loading; hidden pictures count too (map tiles)
    if (o->inherits("QQuickImageBase") && o->property("status").toInt() == kLoading)
        m.busy = true;
    else if (o->inherits("QQuickWebEngineView") && o->property("loading").toBool())
        m.busy = true;
    else if (o->inherits("QQuickVideoOutput") && shownOnScreen(o))
        m.looping = true; // a moving picture never rests
    else if (o->inherits("QQuickAnimatedImage") && o->property("playing").toBool()
             && o->property("frameCount").toInt() > 1 && shownOnScreen(o))
        m.looping = true;
    else if (o->inherits("QQuickAbstractAnimation") && o->property("running").toBool()
             && !o->property("paused").toBool() && shownOnScreen(o))
        (o->property("loops").toInt() < 0 ? m.looping : m.busy) = true;
    else if (o->inherits("QQuickTransition") && o->property("running").toBool())
        m.busy = true;
    // Items below an item by the scene and by ownership: pages and popups may be either.
    if (auto *item = qobject_cast<QQuickItem *>(o))
        for (QQuickItem *child : item->childItems())
            survey(child, m, seen);
    for (QObject *child : o->children())
        survey(child, m, seen);
}
}

void PageHarness::settle()
{
    // Long enough for a queued layout pass, a Behavior or a web view's paint to land.
    constexpr qint64 kQuietMs = 150;
    constexpr int kBoundMs = 3000;
    QQuickView *v = view();
    QImage last;
    QElapsedTimer same;
    QTest::qWaitFor(
        [&] {
            Motion m;
            QSet<QObject *> seen;
            survey(v->contentItem(), m, seen);
            if (m.busy) {
                last = {};
                return false;
            }
            // A loading view is caught as it is: its reply may land any moment.
            if (m.looping)
                return true;
            QImage now = v->grabWindow();
            if (last.isNull() || now != last) {
                last = std::move(now);
                same.start();
                return false;
            }
            return same.elapsed() >= kQuietMs;
        },
        kBoundMs);
}

void PageHarness::shot(const QString &name, const QRect &crop)
{
    screenshot(name + m_joint + lang() + QStringLiteral(".png"), crop);
}

void PageHarness::screenshot(const QString &fileName, const QRect &crop)
{
    const QString dir = screenshotDir();
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    settle();
    QImage image = view()->grabWindow();
    QVERIFY(!image.isNull());
    if (crop.isValid())
        image = image.copy(crop);
    QVERIFY2(image.save(QDir(dir).filePath(fileName)), qPrintable(fileName));
}
