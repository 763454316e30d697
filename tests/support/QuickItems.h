#pragma once

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

// Finds an item by object name below `item`: pages pushed on a stack are
// visual children, other items may be object children only.
inline QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return item->findChild<QQuickItem *>(name);
}

// The shown items named `name` below `from` in the item tree (delegates included), in tree order.
inline QList<QQuickItem *> shownItemsNamed(QQuickItem *from, const QString &name)
{
    QList<QQuickItem *> out;
    if (!from)
        return out;
    for (QQuickItem *child : from->childItems()) {
        if (child->objectName() == name && child->isVisible())
            out << child;
        out << shownItemsNamed(child, name);
    }
    return out;
}

namespace quickitems_detail {
// Controls by their C++ class (buttons, switches, check boxes and delegates
// all derive from the abstract button).
inline bool isControl(const QQuickItem *item)
{
    static const char *const kinds[] = {"QQuickAbstractButton", "QQuickTextField", "QQuickTextArea",
                                        "QQuickComboBox",       "QQuickSlider",    "QQuickRangeSlider",
                                        "QQuickSpinBox",        "QQuickDial",      "QQuickTumbler"};
    for (const char *kind : kinds)
        if (item->inherits(kind))
            return true;
    return false;
}

// Plain items that say they act like a control.
inline bool actsAsControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::Link:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::MenuItem: return true;
    default: return false;
    }
}

inline QString describe(const QQuickItem *item)
{
    const QString name = item->objectName().isEmpty() ? QStringLiteral("(no objectName)") : item->objectName();
    const QPointF at = item->mapToScene(QPointF(0, 0));
    return QStringLiteral("%1 %2 at %3,%4")
        .arg(QString::fromLatin1(item->metaObject()->className()), name)
        .arg(at.x())
        .arg(at.y());
}

// The name a screen reader announces: Accessible.name, else what a control
// gives the accessibility layer once it is active (a button its text, a combo
// box its shown text; a text field only its explicit name, the placeholder is
// its description). A test machine has no screen reader to switch it on.
inline QString accessibleName(QQuickItem *item)
{
    QString name;
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item))
        name = iface->text(QAccessible::Name);
    if (name.trimmed().isEmpty() && item->inherits("QQuickAbstractButton"))
        name = item->property("text").toString();
    if (name.trimmed().isEmpty() && item->inherits("QQuickComboBox"))
        name = item->property("displayText").toString();
    return name.trimmed();
}

// The Accessible attached object QML made for an item (it is the item's child), or null.
inline QObject *accessibleAttached(const QQuickItem *item)
{
    for (QObject *child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    return nullptr;
}

// QObject::receivers is protected: a derived class may call it.
struct SignalReceivers : QObject
{
    static int count(const QObject *object, const char *signal)
    {
        return static_cast<const SignalReceivers *>(object)->receivers(signal);
    }
};

inline bool offersPress(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// Something acts on the accessible Press action: a handler of Accessible.pressAction
// or the item's own accessiblePressAction(). Qt Quick Controls 6.4's buttons have neither.
inline bool answersPress(const QQuickItem *item)
{
    if (QObject *attached = accessibleAttached(item))
        if (SignalReceivers::count(attached, SIGNAL(pressAction())) > 0)
            return true;
    return item->metaObject()->indexOfMethod("accessiblePressAction()") >= 0;
}

// A button, or a view that says it acts like one by offering the Press action.
inline bool pressable(QQuickItem *item, QAccessibleInterface *iface)
{
    return item->inherits("QQuickAbstractButton") || offersPress(iface);
}

inline void collectNameless(QQuickItem *item, QStringList &out)
{
    if (!item->isVisible() || !item->isEnabled())
        return; // hidden or disabled: nor are its children reachable
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    const bool control = isControl(item) || (iface && actsAsControl(iface->role()));
    if (control && accessibleName(item).isEmpty())
        out << describe(item);
    else if (pressable(item, iface) && !answersPress(item))
        out << describe(item) + QStringLiteral(": nothing acts on its Press action");
    for (QQuickItem *child : item->childItems())
        collectNameless(child, out);
}
}

// The visible, enabled controls below `root` (or in the whole window, popups
// included) that the accessibility layer would announce without a name, and
// the buttons whose Press action does nothing (a screen reader's tap).
// Empty when every control is named and acts on its Press action.
inline QStringList namelessControls(QQuickItem *root)
{
    QStringList out;
    if (root)
        quickitems_detail::collectNameless(root, out);
    return out;
}

inline QStringList namelessControls(QQuickWindow *window)
{
    return namelessControls(window ? window->contentItem() : nullptr);
}

// The visible, enabled items below `root` that a screen reader can press: buttons
// and the views that offer the Press action, in the order of the item tree.
inline QList<QPointer<QQuickItem>> pressableItems(QQuickItem *root)
{
    QList<QPointer<QQuickItem>> out;
    if (!root || !root->isVisible() || !root->isEnabled())
        return out;
    if (quickitems_detail::pressable(root, QAccessible::queryAccessibleInterface(root)))
        out << root;
    for (QQuickItem *child : root->childItems())
        out << pressableItems(child);
    return out;
}

// What a heading is placed in: the first enclosing item wider than the
// heading that is not a row of its own (a row only carries it along).
inline QQuickItem *headingFrame(QQuickItem *heading)
{
    QQuickItem *p = heading->parentItem();
    while (p && p->parentItem()
           && (p->inherits("QQuickRow") || p->inherits("QQuickRowLayout") || p->width() <= heading->width() + 1))
        p = p->parentItem();
    return p;
}

// Whether a text item's drawn line starts on the reading side of `frame`: its
// leading edge (the right one when right to left) lies in that half of the frame
// and nearer that edge than the other end of the text does. An empty string when
// it does, else what is wrong.
inline QString readingSideFault(const QQuickItem *text, const QQuickItem *frame, bool rightToLeft)
{
    if (!text || !frame)
        return QStringLiteral("missing item");
    if (!text->property("effectiveHorizontalAlignment").isValid()) { // a view, not a text: what it holds
        const QRectF children = const_cast<QQuickItem *>(text)->childrenRect();
        const QRectF inner = children.isEmpty() ? QRectF(QPointF(0, 0), text->size()) : children;
        const QRectF at(text->mapToScene(inner.topLeft()), inner.size());
        const QRectF box(frame->mapToScene(QPointF(0, 0)), frame->size());
        const bool ok = rightToLeft ? box.right() - at.right() <= at.left() - box.left()
                                    : at.left() - box.left() <= box.right() - at.right();
        return ok ? QString()
                  : QStringLiteral("%1 from %2 to %3 in a frame from %4 to %5")
                        .arg(text->objectName())
                        .arg(at.left())
                        .arg(at.right())
                        .arg(box.left())
                        .arg(box.right());
    }
    const qreal contentWidth = text->property("contentWidth").toReal();
    const qreal leftPad = text->property("leftPadding").toReal();
    const qreal rightPad = text->property("rightPadding").toReal();
    const int align = text->property("effectiveHorizontalAlignment").toInt();
    qreal start = leftPad; // Qt::AlignLeft
    if (align & Qt::AlignRight)
        start = text->width() - rightPad - contentWidth;
    else if (align & Qt::AlignHCenter)
        start = leftPad + (text->width() - leftPad - rightPad - contentWidth) / 2;
    const qreal left = text->mapToScene(QPointF(start, 0)).x();
    const qreal right = left + contentWidth;
    const QRectF box(frame->mapToScene(QPointF(0, 0)), frame->size());
    const bool ok = rightToLeft ? right > box.center().x() && box.right() - right <= left - box.left()
                                : left < box.center().x() && left - box.left() <= box.right() - right;
    if (ok)
        return {};
    return QStringLiteral("\"%1\" drawn from %2 to %3 in a frame from %4 to %5")
        .arg(text->property("text").toString())
        .arg(left)
        .arg(right)
        .arg(box.left())
        .arg(box.right());
}
