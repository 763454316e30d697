// The add-ons picker of a course and the attendance sheet of a sub-course.
#include "student/course/widgets/AddOnsChoice.h"

#include "core/values/Constans.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Money.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/catalogue/CartActions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcChoice, "pexa.addons")

namespace {
constexpr int kCourse = 1;
constexpr int kSubCourse = 2;

CartActions *homeController() { return catalogue::cartActions(); }

CourseController *courseController() { return ControllerRegistry::instance().findOrNull<CourseController>(); }

QString plus(const std::optional<QString> &price)
{
    return QStringLiteral("+") + price.value_or(QString()) + QStringLiteral(" KD");
}

// Sub-course details pass a plain string, which is returned as it is; card and course page records
// pass a map with "ar" and "en", which goes through Name::translated().
QString nameIn(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    const QVariantMap m = v.toMap();
    return Name{m.value(QStringLiteral("ar")).toString(), m.value(QStringLiteral("en")).toString()}.translated();
}

bool alertOnTop()
{
    // Looks only at the last dialog in the list. A missing key along the way yields an empty
    // string, so the answer is then false.
    const QVariantList dialogs = Overlay::instance().dialogs();
    if (dialogs.isEmpty())
        return false;
    const QString child = dialogs.last()
                              .toMap()
                              .value(QStringLiteral("properties"))
                              .toMap()
                              .value(QStringLiteral("childSource"))
                              .toString();
    return child.contains(QLatin1String("AlertToAddCartBottomSheet"));
}
} // namespace

// ---- Picker ----

AddOnsPicker::AddOnsPicker(QObject *parent) : QObject(parent)
{
    // Raised here and lowered in closed(), which the destructor also calls, so the flag cannot
    // outlive the picker.
    constans().setAddonsPickerOpen(true);
    m_rows.setParent(this);
    // addOnIndex is the position in m_addOns, not in the visible rows, because syncRows() may
    // leave entries out. With two attendance options followed by one service, the only row is the
    // service and its index is 2, which is what toggle() expects.
    m_rows.setComputedRoles({"addOnIndex", "name", "arabic", "price", "checkable", "checked", "help", "helpKey"},
                            [this](const models::home::AddOn &a, QVariantMap &row) {
                                int index = -1;
                                for (int i = 0; index < 0 && i < m_addOns.size(); ++i)
                                    if (m_addOns.at(i).id == a.id)
                                        index = i;
                                const QString name = a.name.translated();
                                row.insert(QStringLiteral("addOnIndex"), index);
                                row.insert(QStringLiteral("name"), name);
                                row.insert(QStringLiteral("arabic"), isNameArabic(name));
                                row.insert(QStringLiteral("price"), plus(a.price));
                                // Must agree with the check in toggle(): a missing sale flag
                                // counts as for sale, and from the details page each add-on can be
                                // ticked.
                                row.insert(QStringLiteral("checkable"), m_fromdet || a.forSale.value_or(1) != 0);
                                row.insert(QStringLiteral("checked"), a.selected);
                                row.insert(QStringLiteral("help"), m_fromdet && a.isAttendance());
                                row.insert(QStringLiteral("helpKey"), a.id.value_or(0) == -1
                                                                          ? QStringLiteral("goldenHelpInfoAttend")
                                                                          : QStringLiteral("helpInfoAttend"));
                            });
}

AddOnsPicker::~AddOnsPicker() { closed(); }

void AddOnsPicker::closed() { constans().setAddonsPickerOpen(false); }

void AddOnsPicker::setData(const QVariantMap &d)
{
    m_data = d;
    Q_EMIT changed();
}

// Call it after fromdet and data are set, since they decide where the add-ons and the course id
// come from.
void AddOnsPicker::open()
{
    if (m_fromdet) {
        if (CourseController *c = courseController())
            m_addOns = c->courseDetails().addOns;
    } else {
        // The card's map is put under a "data" key so that it can go through readData like a
        // response body. If it cannot be read, the picker has no add-ons.
        const QJsonObject wrapped{{QStringLiteral("data"), QJsonObject::fromVariantMap(m_data)}};
        auto read = models::readData<models::home::Course>(QJsonDocument(wrapped).toJson());
        m_addOns = read.ok() ? read.value->addOns : QList<models::home::AddOn>();
    }
    // The list is a copy, so clearing ticks and filling in the course id leaves the source record
    // as it was.
    for (auto &a : m_addOns) {
        a.selected = false;
        if (!a.courseId)
            a.courseId = courseId();
    }
    // This has to come before syncRows(), which counts the controller's attendance options to
    // decide which rows to show.
    if (CartActions *h = homeController())
        h->addAttendances(m_addOns);
    // Drops what an earlier picker had stored, so closing this one without Confirm leaves no
    // add-ons behind.
    constans().setAddonsListAddToCart({});
    syncRows();
    Q_EMIT changed();
    Q_EMIT attendancesChanged();
}

RecordListModel *AddOnsPicker::attendanceList() const
{
    CartActions *h = homeController();
    return h ? h->attendanceList() : nullptr;
}

int AddOnsPicker::selectedAttendance() const
{
    const CartActions *h = homeController();
    return h ? h->selectedAttendance() : -1;
}

void AddOnsPicker::chooseAttendance(int position)
{
    if (CartActions *h = homeController()) {
        h->onSelectAttendance(position);
        Q_EMIT attendancesChanged();
    }
}

// Gives 0 when the controller, the id or the card's "id" value is missing.
qint64 AddOnsPicker::courseId() const
{
    if (m_fromdet) {
        const CourseController *c = courseController();
        return c ? c->courseDetails().id.value_or(0) : 0;
    }
    return m_data.value(QStringLiteral("id")).toLongLong();
}

QString AddOnsPicker::courseName() const
{
    if (m_fromdet) {
        const CourseController *c = courseController();
        return c ? c->courseDetails().name.translated() : QString();
    }
    return nameIn(m_data.value(QStringLiteral("name")));
}

bool AddOnsPicker::showGroup() const
{
    // Two or more options are shown as a group; a single one becomes an ordinary row in
    // syncRows(), so it does not appear in both places.
    const CartActions *h = homeController();
    return h && h->attendances().size() > 1;
}

void AddOnsPicker::syncRows()
{
    // Without a cart controller the count is 0 and attendance add-ons are left out of the rows.
    const CartActions *h = homeController();
    const int options = h ? int(h->attendances().size()) : 0;
    QList<models::home::AddOn> shown;
    for (const auto &a : m_addOns)
        if (!a.isAttendance() || options == 1)
            shown.append(a);
    m_rows.refresh(std::move(shown));
}

void AddOnsPicker::toggle(int index)
{
    // Also turns away the -1 a row carries when its add-on was not found in m_addOns.
    if (index < 0 || index >= m_addOns.size())
        return;
    auto &a = m_addOns[index];
    // A card's add-on that is not for sale cannot be chosen.
    if (!m_fromdet && a.forSale.value_or(1) == 0)
        return;
    a.selected = !a.selected;
    syncRows();
    Q_EMIT changed();
}

QCoro::Task<bool> AddOnsPicker::confirm()
{
    CartActions *h = homeController();
    if (!h)
        co_return false;
    // The option chosen in the group is the one ticked, wherever it stands.
    const int chosen = h->selectedAttendance();
    // A position of -1 means no group choice, and the ticks stay as the rows left them. Otherwise
    // the position is into attendances(), not m_addOns, so it is turned into an id first: with
    // options A and B and position 1, B is ticked and A is cleared, while services keep their
    // ticks.
    if (chosen >= 0 && chosen < h->attendances().size()) {
        const qint64 optionId = h->attendances().at(chosen).id.value_or(0);
        for (auto &a : m_addOns)
            if (a.isAttendance())
                a.selected = a.id.value_or(0) == optionId;
    }
    // A repeated Confirm starts afresh: each add-on goes in once.
    QList<models::home::AddOn> list;
    for (const auto &a : m_addOns)
        if (a.selected)
            list.append(a);
    // The chosen add-ons are not among the arguments of addToCartNew, so they must be stored
    // before that call.
    constans().setAddonsListAddToCart(list);
    Q_EMIT changed();

    CartOptions o;
    o.fromCourse = m_fromCourse;
    o.fromFav = m_fromFav;
    o.fromTeach = m_fromTeach;
    o.fromseeAll = m_fromseeAll;
    // Only one of the two origins is set: the details page wins over the home flag.
    if (m_fromdet)
        o.fromdet = true;
    else
        o.fromhome = m_fromHome;
    auto task = h->addToCartNew(courseId(), kCourse, this, courseName(), o);
    const bool ok = co_await std::move(task);
    // Sent after a refused add too; the returned value tells the two apart.
    Q_EMIT refresh();
    co_return ok;
}

void AddOnsPicker::confirmTap() { detach(confirm(), lcChoice, "add-ons confirm", Report::Log); }

// ---- Attendance sheet ----

AttendanceSheet::AttendanceSheet(QObject *parent) : QObject(parent) { constans().setAddonsPickerOpen(true); }

AttendanceSheet::~AttendanceSheet()
{
    // Runs however the sheet is closed, and balances the flag raised in the constructor.
    constans().setAddonsPickerOpen(false);
    // Closed without the add: the choice must not reach a later sub-course add.
    // The other-university alert keeps it for its own re-add.
    if (!m_added && !m_alertOpened)
        constans().setAddonsSubCourseToAddCart(false);
}

void AttendanceSheet::setSub(const QVariantMap &v)
{
    m_sub = v;
    Q_EMIT changed();
}

void AttendanceSheet::setSubDet(const QVariantMap &v)
{
    m_subDet = v;
    Q_EMIT changed();
}

void AttendanceSheet::setAttendanceChecked(bool v)
{
    if (m_checked == v)
        return;
    m_checked = v;
    Q_EMIT changed();
}

QString AttendanceSheet::priceText() const
{
    // The same preference as in confirm(): sub is used when it has content, subDet otherwise.
    const QVariantMap &r = m_sub.isEmpty() ? m_subDet : m_sub;
    const double price = r.value(QStringLiteral("attendance_price")).toDouble();
    // The number is written with three decimals before parsing, so 2.5 is parsed as "2.500"; a
    // missing price becomes "0.000".
    const auto m = Money::parse(QString::number(price, 'f', 3));
    return (m ? m->toPriceText() : QStringLiteral("0.00")) + QStringLiteral(" KD");
}

QCoro::Task<bool> AttendanceSheet::confirm()
{
    CartActions *h = homeController();
    if (!h)
        co_return false;
    // Written on each Confirm, so unticking the box after a failed ticked attempt clears the
    // earlier choice.
    constans().setAddonsSubCourseToAddCart(false);
    if (m_checked)
        constans().setAddonsSubCourseToAddCart(true);
    // The origin decides which option field carries the id, sub or subDet; the type sent is a
    // sub-course in both cases.
    const bool fromSub = !m_sub.isEmpty();
    const QVariantMap &r = fromSub ? m_sub : m_subDet;
    const qint64 id = r.value(QStringLiteral("id")).toLongLong();
    CartOptions o;
    o.fromCourse = true;
    if (fromSub)
        o.sub = id;
    else
        o.subDet = id;
    auto task = h->addToCartNew(id, kSubCourse, this, nameIn(r.value(QStringLiteral("name"))), o);
    const bool ok = co_await std::move(task);
    // Both results are kept for the destructor, which decides from them whether the stored
    // attendance choice may stay. They are set only once the add has finished, so a sheet closed
    // before any Confirm clears the choice.
    m_added = ok;
    // The alert counts only after a failed add, and only if it is the topmost dialog at that
    // moment.
    m_alertOpened = !ok && alertOnTop();
    Q_EMIT refresh();
    co_return ok;
}

void AttendanceSheet::confirmTap() { detach(confirm(), lcChoice, "attendance confirm", Report::Log); }
