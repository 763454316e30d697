#pragma once

#include <QQuickItem>
#include <QString>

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
