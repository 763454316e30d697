#pragma once

#include "models/HomeModels.h"

#include <QCoro/QCoroTask>

class RecordListModel;
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// Where an add or a removal was started and what it carries besides the item.
struct CartOptions
{
    bool addaon = false;
    bool alert = false;
    bool detailsDialog = false;
    bool fromCourse = false;
    bool fromFav = false;
    bool fromTeach = false;
    bool fromdet = false;
    bool fromhome = false;
    bool fromseeAll = false;
    bool isService = false;
    std::optional<int> noteIndex;
    std::optional<qint64> sub;    // id of the shown course's sub-course being added
    std::optional<qint64> subDet; // id of the shown sub-course details
    int subCourseId = -1;
    static CartOptions fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

// The operations every card button shares, wherever the card shows: the add to
// the cart and the removal (the overlay, the "added" bar, the marks, the
// other-university alert on a 407), the favourite, and the attendance options
// the add-ons picker offers. The home's controller holds them and installs its
// source at start-up, so the course pages use them without using the home.
class CartActions
{
public:
    using CartOptions = ::CartOptions;
    virtual ~CartActions() = default;
    virtual QCoro::Task<bool> addToCartNew(qint64 id, int type, QObject *context, QString name,
                                           CartOptions options = {}) = 0;
    virtual QCoro::Task<bool> removeFromCart(qint64 id, int type, CartOptions options = {}) = 0;
    // Flips a favourite; kind "course", "sub_course" or "lecture". True when accepted.
    virtual QCoro::Task<bool> favorites(QString id, QString kind, int favoriteValue = 0) = 0;

    // The attendance options (ids 0 and -1) of a course's add-ons; none chosen.
    virtual const QList<models::home::AddOn> &attendances() const = 0;
    // The same options as a list model, with the role `chosen`.
    virtual RecordListModel *attendanceList() = 0;
    virtual void addAttendances(const QList<models::home::AddOn> &addOns) = 0;
    // The chosen option's position, -1 for none; choosing the chosen one clears it.
    virtual int selectedAttendance() const = 0;
    virtual void onSelectAttendance(int position) = 0;
};

namespace catalogue {
// The holder of the actions: with `make`, registered now when there is none
// (as ControllerRegistry::ensure); without, null when there is none.
using CartActionsSource = std::function<CartActions *(bool make)>;
void setCartActions(CartActionsSource source);
CartActions *cartActions(bool make = false);
} // namespace catalogue
