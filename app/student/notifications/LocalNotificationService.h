#pragma once

#include <QVariantMap>

// Opens the page a notification message names (its `data`: `type`, `id`,
// `studentid`). It keeps nothing.
class LocalNotificationService
{
public:
    // False when an `id` or `studentid` is not a whole number: nothing opens for it.
    // The pending message is cleared in every case, so it cannot fail again at
    // each start of a home page.
    static bool handleMessage(const QVariantMap &data);
    // The home pages' start: routes the app-wide pending message, if any.
    static void routePending();
};
