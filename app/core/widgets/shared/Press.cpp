/*
 * Plays a click on a Qt Quick button by setting its properties and invoking its signals by name,
 * with key() filtering key events before it hands the button to click().
 */
#include "core/widgets/shared/Press.h"

#include <QJSEngine>
#include <QQuickItem>

Press &Press::instance()
{
    static auto *p = new Press;
    return *p;
}

Press *Press::create(QQmlEngine *, QJSEngine *)
{
    auto *p = &instance();
    // The instance is shared and outlives any engine, so the engine must not delete it.
    QJSEngine::setObjectOwnership(p, QJSEngine::CppOwnership);
    return p;
}

void Press::click(QObject *button)
{
    auto *item = qobject_cast<QQuickItem *>(button);
    if (!item || !item->inherits("QQuickAbstractButton") || !item->isEnabled() || !item->isVisible())
        return;
    if (item->property("checkable").toBool()) {
        const bool checked = item->property("checked").toBool();
        const bool exclusive = item->property("autoExclusive").toBool();
        if (!(checked && exclusive)) {
            item->setProperty("checked", !checked);
            QMetaObject::invokeMethod(item, "toggled");
        }
    }
    QMetaObject::invokeMethod(item, "clicked");
}

void Press::key(QObject *button, QObject *keyEvent)
{
    if (!keyEvent)
        return;
    const int key = keyEvent->property("key").toInt();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Enter on the number pad carries KeypadModifier, which is dropped first; Shift, Ctrl and the
    // like still leave the key unhandled.
    const auto modifiers = keyEvent->property("modifiers").toInt() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return;
    keyEvent->setProperty("accepted", true);
    click(button);
}
