#ifndef PAGEITEMS_H
#define PAGEITEMS_H

// What the page tests reach the pages by: an item by its objectName, and
// the controller's start status.

#include <QQuickItem>
#include <QString>

inline QQuickItem *findIn(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findIn(child, name))
            return found;
    return nullptr;
}

// The status callback of CreateAppControl, into an int.
inline void onStatus(void *data, int status)
{
    *static_cast<int *>(data) = status;
}

#endif
