#pragma once

#include "QuickItems.h"

#include <QQuickItem>
#include <QQuickView>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>
#include <memory>

// A page or a QML host file in a real window (offscreen), set up as the entry
// point sets up the root view: the app's import path and the shared views'
// image cache and tinted icons. Finds items, drives the mouse and keys, checks
// that every control has a name and saves screenshots into
// PEXA_SCREENSHOT_DIR (nothing when it is not set).
class PageHarness
{
public:
    // BareWindow: the engine is left as it is made, for code that sets it up itself (the entry point).
    enum Setup { AppEngine, BareWindow };
    explicit PageHarness(Setup setup = AppEngine);
    ~PageHarness();

    // The window, made on first use; show() and reset() replace it.
    QQuickView *view();
    QQmlEngine *engine() { return view()->engine(); }

    // Loads `source` into a fresh window and waits until it is on screen. A
    // valid `size` sizes the root item to the window; otherwise the window
    // takes the root item's size. False (with the QML errors logged) when the
    // source does not load.
    bool show(const QUrl &source, QSize size = {}, const QVariantMap &initialProperties = {});
    // Shows `qml`, written to `fileName` in a scratch folder.
    bool showQml(const QString &fileName, const QByteArray &qml, QSize size = {});
    // Shows a page inside tests/support/PageHost.qml, the overlay layer over a
    // plain page as the root view stacks them; the page is the item of the
    // Loader named "pageLoader". `page` is the page's file.
    bool showPage(const QUrl &page = {}, QSize size = QSize(1280, 768));
    // The same for a page written here: `qml` is its document after the
    // imports of QtQuick, QtQuick.Controls, Pexa and `modules` ("Cart {}").
    bool showPage(const QStringList &modules, const QByteArray &qml, QSize size = QSize(1280, 768));
    // Writes a file into the scratch folder (a card, a page) and gives its address.
    QUrl writeFile(const QString &fileName, const QByteArray &text);
    // Closes the window.
    void reset();

    QQuickItem *root() const;
    // The item named `objectName` below the root, or below `from`.
    QQuickItem *item(const QString &objectName) const;
    static QQuickItem *item(QQuickItem *from, const QString &objectName);
    // Any object named so (popups are object children only).
    static QObject *object(QObject *from, const QString &objectName);
    // The first visible item in the window (popups included) whose `text` is `text`.
    QQuickItem *itemWithText(const QString &text) const;
    // The loaded item of a Loader named `loaderName`.
    QQuickItem *loaded(const QString &loaderName) const;
    // An inline QML item (QtQuick, QtQuick.Controls and Pexa imported) on the root; the test deletes it.
    QQuickItem *make(const QString &qml);

    // Scene rectangle of an item.
    static QRectF sceneRect(const QQuickItem *item);
    void click(QQuickItem *target);
    void click(QPoint scenePoint);
    void type(const QString &text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    // Fails the running test with the controls a screen reader would announce without a name.
    void verifyNamedControls();

    // The language of the run: PEXA_TEST_LANG, "ar" when it is not set.
    static QString lang();

    static QString screenshotDir();
    static bool screenshotsWanted() { return !screenshotDir().isEmpty(); }
    // Saves the settled window (or `crop` of it) as `fileName` into
    // PEXA_SCREENSHOT_DIR; fails the test when it cannot. Nothing when no folder is set.
    void screenshot(const QString &fileName, const QRect &crop = {});
    // The same as "<name>_<lang>.png" in the run's language.
    void shot(const QString &name, const QRect &crop = {});
    // What goes between the name and the language: the pictures some pages
    // already have in docs/screenshots are named "<name>-<lang>.png".
    void setShotJoint(QChar joint) { m_joint = joint; }
    // Waits (3 s at most) until the scene is at rest: pictures and web pages
    // loaded, finite animations and transitions done, the frame unchanged for
    // a moment. A loading view's endless animation does not hold it up.
    void settle();

private:
    Setup m_setup;
    std::unique_ptr<QQuickView> m_view;
    QTemporaryDir m_dir;
    QChar m_joint = QLatin1Char('_');
};

// Ends a screenshot-only test when no folder for them is set.
#define PEXA_SKIP_WITHOUT_SCREENSHOTS()                                                                                \
    do {                                                                                                               \
        if (!PageHarness::screenshotsWanted())                                                                         \
            QSKIP("PEXA_SCREENSHOT_DIR not set");                                                                      \
    } while (false)
