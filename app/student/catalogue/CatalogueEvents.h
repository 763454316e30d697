#pragma once

#include <QList>
#include <QObject>
#include <QString>

// Changes of what the catalogue's cards show, told to every list that holds
// the item: controllers connect in their onInit, as they do with Session.
class CatalogueEvents : public QObject
{
    Q_OBJECT
public:
    // Where a cart change was started.
    enum Origin { Elsewhere, Home, SeeAll, Favourites, Teacher, CoursePage, Cart };
    Q_ENUM(Origin)

    static CatalogueEvents &instance();

Q_SIGNALS:
    // The server accepted the change; `type` is the marked type (ItemTypes.h).
    void cartMarked(int type, qint64 id, bool inCart, CatalogueEvents::Origin origin);
    void favouriteChanged(int type, qint64 id, bool value);
    // A cart change the lists do not follow row by row (a course in or out on
    // the cart page, the cart emptied): the home and a teacher's page load again.
    void cartListsStale();
    // Nothing is in the cart any more.
    void cartCleared();
    // What the student owns changed (a refund): the lists of subscriptions load again.
    void subscriptionsChanged();
    // A refund took these owned courses (a package's other courses with it).
    void coursesRefunded(const QList<qint64> &ids);
    // The student said "Yes" to refunding one owned item ("Course", "SubCourse", "ClassCourse").
    void itemRefundConfirmed(const QString &type, qint64 id, bool isService);

private:
    CatalogueEvents() = default;
};
