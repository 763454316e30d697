/*
 * Answers the accessibility layer's questions about Qt Quick text inputs. install registers the
 * factory, which makes a TextFieldInterface for a text input and returns null for other objects,
 * leaving them to other factories. The interface keeps no copy of the field's state: each query
 * reads the item at that moment, and isPasswordField decides whether the characters may be passed
 * on.
 */
#include "core/widgets/shared/PasswordAccessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace passwordaccess {
namespace {

QObject *attachedAccessible(const QObject *item)
{
    // The attached object's class is private to Qt, so it is found by class name among the direct
    // children. Null means the item has no Accessible properties, and text() then falls back to
    // the hint or an empty string.
    for (QObject *child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    return nullptr;
}

class TextFieldInterface : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    explicit TextFieldInterface(QQuickItem *item) : QAccessibleObject(item) {}

    // The cast holds because the factory builds this interface only for QQuickTextInput objects,
    // which are items.
    QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }

    QWindow *window() const override { return item()->window(); }
    QAccessibleInterface *parent() const override
    {
        QQuickItem *p = item()->parentItem();
        if (p)
            return QAccessible::queryAccessibleInterface(p);
        // An item without a parent item hangs directly under its window, so the accessibility tree
        // stays connected.
        return item()->window() ? QAccessible::queryAccessibleInterface(item()->window()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.editable = true;
        s.passwordEdit = isPasswordField(item());
        s.focusable = true;
        s.focused = item()->hasActiveFocus();
        s.invisible = !item()->isVisible();
        s.disabled = !item()->isEnabled();
        return s;
    }
    QRect rect() const override
    {
        // Scene coordinates are relative to the window; the top left corner is then moved to
        // screen coordinates while the size stays. Without a window the scene rectangle is
        // returned as it is.
        const QRectF scene = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
        if (!item()->window())
            return scene.toRect();
        return QRect(item()->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }
    // The name (Accessible.name, else the hint) and the description; never the characters.
    QString text(QAccessible::Text t) const override
    {
        const QObject *attached = attachedAccessible(item());
        switch (t) {
        case QAccessible::Name: {
            const QString name = attached ? attached->property("name").toString() : QString();
            return name.isEmpty() ? item()->property("placeholderText").toString() : name;
        }
        case QAccessible::Description: return attached ? attached->property("description").toString() : QString();
        case QAccessible::Value: return isPasswordField(item()) ? QString() : item()->property("text").toString();
        default: return {};
        }
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        // Only the value can be written, and a password field refuses that too, to match the empty
        // value it reports.
        if (t == QAccessible::Value && !isPasswordField(item()))
            item()->setProperty("text", text);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Callers reach doAction through this cast; without it the focus action would not be
        // found.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString &name) override
    {
        if (name == setFocusAction())
            item()->forceActiveFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// Every text field gets this interface: the layer asks for it as soon as the
// field is made, before its echo mode and `passwordField` are set, and keeps it.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (!object || !object->inherits("QQuickTextInput"))
        return nullptr;
    return new TextFieldInterface(static_cast<QQuickItem *>(object));
}

} // namespace

bool isPasswordField(const QObject *object)
{
    if (!object || !object->inherits("QQuickTextInput"))
        return false;
    const int echo = object->property("echoMode").toInt(); // Normal, NoEcho, Password, PasswordEchoOnEdit
    // Any echo mode but Normal (0) counts, and so does the field's own flag when the characters
    // are shown.
    return echo != 0 || object->property("passwordField").toBool();
}

void install()
{
    // The static's initialiser runs once, so calling install for each engine still registers a
    // single factory.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace passwordaccess
