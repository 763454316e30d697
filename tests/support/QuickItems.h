#pragma once

#include <QAccessible>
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

inline void collectNameless(QQuickItem *item, QStringList &out)
{
    if (!item->isVisible() || !item->isEnabled())
        return; // hidden or disabled: nor are its children reachable
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    const bool control = isControl(item) || (iface && actsAsControl(iface->role()));
    if (control && accessibleName(item).isEmpty())
        out << describe(item);
    for (QQuickItem *child : item->childItems())
        collectNameless(child, out);
}
}

// The visible, enabled controls below `root` (or in the whole window, popups
// included) that the accessibility layer would announce without a name.
// Empty when every control is named.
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
