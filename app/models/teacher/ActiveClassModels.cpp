/*
 * Maps two views of an active class to and from JSON. The active_class records are typed, with
 * ActiveClassDetailsModel as the root over lectures, students, sessions and the course. The
 * class_rooms records keep most values as raw Json, with ActiveClassRooms as the root over Session
 * and Room. Besides the tables there is one conversion, SessionCreate::fromSession, which turns a
 * loaded session into a form row and uses timeOnDay to join its clock texts to its date. Both
 * namespaces declare a Session, and the two are not interchangeable.
 */
#include "models/teacher/ActiveClassModels.h"
#include "models/ExtraRules.h"

namespace models::active_class {

using namespace ::models::rules;

const Schema<Description> &Description::schema()
{
    // Only ar is bound, so any other key in the same object is not kept and will be missing from
    // what is written back.
    static const Schema<Description> s{{field<&Description::ar, Text>("ar")}, {"ar"}};
    return s;
}

const Schema<SecondCategory> &SecondCategory::schema()
{
    // has_media and media are mapped separately and nothing here makes them agree, so a record can
    // hold hasMedia true with an empty media list. The name rule is NameL here but NameRequired in
    // Course, though both fill a Name.
    static const Schema<SecondCategory> s{{field<&SecondCategory::id, Int>("id"),
                                           field<&SecondCategory::name, NameL>("name"),
                                           field<&SecondCategory::firstCategoryId, Int>("first_category_id"),
                                           field<&SecondCategory::hasMedia, YesNo>("has_media"),
                                           field<&SecondCategory::media, List<common::Media>>("media")},
                                          {"id", "name", "first_category_id", "has_media", "media"}};
    return s;
}

// The prices and the discount percentage are text and need converting before arithmetic.
// second_category_id and the id inside second_category come from separate keys, and nothing here
// checks that they match.
const Schema<Course> &Course::schema()
{
    // Flag-like values come in two forms: active and has_media become optional bools through
    // YesNo, while has_attendance and the is_ keys stay optional integers. Compare the number
    // itself, because testing the optional only says that a value is there: isLocked holding 0
    // still tests true.
    static const Schema<Course> s{{field<&Course::id, Int>("id"),
                                   field<&Course::name, NameRequired>("name"),
                                   field<&Course::description, Rec<Description>>("description"),
                                   field<&Course::price, Text>("price"),
                                   field<&Course::priceAfterDiscount, Text>("price_after_discount"),
                                   field<&Course::teacherId, Int>("teacher_id"),
                                   field<&Course::introVideo, Text>("intro_video"),
                                   field<&Course::whatsappLink, Text>("whatsapp_link"),
                                   field<&Course::hasAttendance, Int>("has_attendance"),
                                   field<&Course::attendancePrice, Text>("attendance_price"),
                                   field<&Course::secondCategoryId, Int>("second_category_id"),
                                   field<&Course::thirdCategoryId, Int>("third_category_id"),
                                   field<&Course::firstCategoryId, Int>("first_category_id"),
                                   field<&Course::semesterId, Int>("semester_id"),
                                   field<&Course::parentId, Int>("parent_id"),
                                   field<&Course::active, YesNo>("active"),
                                   field<&Course::showOrder, Int>("show_order"),
                                   field<&Course::isFeatured, Int>("is_featured"),
                                   field<&Course::isRecommended, Int>("is_recommended"),
                                   field<&Course::discountPercentage, Text>("discount_percentage"),
                                   field<&Course::isPurchased, Int>("is_purchased"),
                                   field<&Course::isLocked, Int>("is_locked"),
                                   field<&Course::isBlocked, Int>("is_blocked"),
                                   field<&Course::hasMedia, YesNo>("has_media"),
                                   field<&Course::secondCategory, Rec<SecondCategory>>("second_category"),
                                   field<&Course::media, List<common::Media>>("media")},
                                  {"id",
                                   "name",
                                   "description",
                                   "price",
                                   "price_after_discount",
                                   "teacher_id",
                                   "intro_video",
                                   "whatsapp_link",
                                   "has_attendance",
                                   "attendance_price",
                                   "second_category_id",
                                   "third_category_id",
                                   "first_category_id",
                                   "semester_id",
                                   "parent_id",
                                   "active",
                                   "show_order",
                                   "is_featured",
                                   "is_recommended",
                                   "discount_percentage",
                                   "is_purchased",
                                   "is_locked",
                                   "is_blocked",
                                   "has_media",
                                   "second_category",
                                   "media"}};
    return s;
}

const Schema<Lecture> &Lecture::schema()
{
    // AnyText fills a plain QString, where the Text members around it are optionals, so a lecture
    // without a name can only show up as an empty string.
    static const Schema<Lecture> s{{field<&Lecture::id, Int>("id"), field<&Lecture::name, AnyText>("name")},
                                   {"id", "name"}};
    return s;
}

const Schema<Student> &Student::schema()
{
    // phone_code and phone are separate texts, which can keep leading zeros; a caller that needs
    // the full number has to join them.
    static const Schema<Student> s{{field<&Student::id, Int>("id"), field<&Student::firstName, Text>("first_name"),
                                    field<&Student::lastName, Text>("last_name"),
                                    field<&Student::phoneCode, Text>("phone_code"),
                                    field<&Student::phone, Text>("phone")},
                                   {"id", "first_name", "last_name", "phone_code", "phone"}};
    return s;
}

const Schema<Session> &Session::schema()
{
    // Day limits what is written to the calendar day: a date holding 6 May 14:30 goes out as 6
    // May, and reading it back does not restore the 14:30. The clock times travel apart from it,
    // as text in from and to.
    static const Schema<Session> s{
        {field<&Session::id, Int>("id"), field<&Session::date, Day<DateTimeRequired>>("date"),
         field<&Session::from, Text>("from"), field<&Session::to, Text>("to"), field<&Session::roomId, Int>("room_id"),
         field<&Session::active, YesNo>("active"), field<&Session::activeClassId, Int>("active_class_id"),
         field<&Session::roomName, Text>("room_name"), field<&Session::students, List<Student>>("students")},
        {"id", "date", "from", "to", "room_id", "active", "active_class_id", "room_name", "students"}};
    return s;
}

const Schema<ActiveClassDetailsModel> &ActiveClassDetailsModel::schema()
{
    // students occurs at two levels with the same Student type, here for the class and inside a
    // session for that session. current_students_number comes from its own key and is not computed
    // from the list, so changing students does not update it.
    static const Schema<ActiveClassDetailsModel> s{
        {field<&ActiveClassDetailsModel::id, Int>("id"), field<&ActiveClassDetailsModel::name, AnyText>("name"),
         field<&ActiveClassDetailsModel::price, Text>("price"),
         field<&ActiveClassDetailsModel::semesterId, Int>("semester_id"),
         field<&ActiveClassDetailsModel::courseId, Int>("course_id"),
         field<&ActiveClassDetailsModel::subCourseId, Int>("sub_course_id"),
         field<&ActiveClassDetailsModel::qrUrl, Text>("qr_url"),
         field<&ActiveClassDetailsModel::active, YesNo>("active"),
         field<&ActiveClassDetailsModel::secondCategoryName, Text>("second_category_name"),
         field<&ActiveClassDetailsModel::currentStudentsNumber, Int>("current_students_number"),
         field<&ActiveClassDetailsModel::lectures, List<Lecture>>("lectures"),
         field<&ActiveClassDetailsModel::students, List<Student>>("students"),
         field<&ActiveClassDetailsModel::sessions, List<Session>>("sessions"),
         field<&ActiveClassDetailsModel::course, Rec<Course>>("course")},
        {"id", "name", "price", "semester_id", "course_id", "sub_course_id", "qr_url", "active", "second_category_name",
         "current_students_number", "lectures", "students", "sessions", "course"}};
    return s;
}

const Schema<SessionCreate> &SessionCreate::schema()
{
    // date, from and to are full date-times here, unlike in Session, where the times are text.
    // Int0 goes with the plain roomId, while id stays optional because a new row has none.
    static const Schema<SessionCreate> s{
        {field<&SessionCreate::date, DateTime>("date"), field<&SessionCreate::from, DateTime>("from"),
         field<&SessionCreate::to, DateTime>("to"), field<&SessionCreate::id, Int>("id"),
         field<&SessionCreate::roomId, Int0>("room_id")},
        {"date", "from", "to", "id", "room_id"}};
    return s;
}

namespace {
// A session's "HH:mm" or "HH:mm:ss" on the session's day; empty when it is neither.
std::optional<QDateTime> timeOnDay(const QDateTime &day, const std::optional<QString> &time)
{
    // A missing text and an unreadable one give the same empty result, so the caller cannot tell
    // them apart.
    if (!time)
        return std::nullopt;
    // QTime::fromString needs the whole text to fit the pattern, so "09:30" gives an invalid time
    // here and is then read by the shorter pattern below.
    QTime t = QTime::fromString(*time, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(*time, QStringLiteral("HH:mm"));
    // Text that fits neither pattern, or is out of range such as "25:10", ends here.
    if (!t.isValid())
        return std::nullopt;
    // Only hour and minute are carried over: "09:30:45" on 6 May becomes 6 May 09:30:00. Passing
    // the day's time spec keeps a UTC day in UTC; without it the constructor would take the time
    // as local.
    return QDateTime(day.date(), QTime(t.hour(), t.minute()), day.timeSpec());
}
}

// Keeps only the day, times, room and id of the session. Its room name, students, active value and
// class id are not carried, so a row cannot be turned back into the full session.
SessionCreate SessionCreate::fromSession(const Session &session)
{
    SessionCreate row;
    // session.date is a plain QDateTime that may be invalid, while row.date is an optional; this
    // check turns an invalid date into an empty one.
    if (session.date.isValid())
        row.date = session.date;
    row.from = timeOnDay(session.date, session.from);
    row.to = timeOnDay(session.date, session.to);
    // The row has no absent state for a room, so a session without one gets 0, the same as a new
    // row, while room 7 stays 7.
    row.roomId = session.roomId.value_or(0);
    // Optional on both sides, so an absent id stays absent instead of becoming 0.
    row.id = session.id;
    return row;
}

} // namespace models::active_class

namespace models::class_rooms {

using namespace ::models::rules;

const Schema<Room> &Room::schema()
{
    // The members are optional Json with no typed conversion, so code that uses a value such as
    // capacity has to check its Json type itself.
    static const Schema<Room> s{
        {field<&Room::id, AsSent>("id"), field<&Room::name, AsSent>("name"), field<&Room::capacity, AsSent>("capacity"),
         field<&Room::deletedAt, AsSent>("deleted_at"), field<&Room::createdAt, AsSent>("created_at"),
         field<&Room::updatedAt, AsSent>("updated_at")},
        {"id", "name", "capacity", "deleted_at", "created_at", "updated_at"}};
    return s;
}

const Schema<Session> &Session::schema()
{
    // Here room is a whole nested record, where active_class::Session has a room_name text. It is
    // optional on reading but listed without whenPresent for writing, unlike the optional records
    // in CoinsList.
    static const Schema<Session> s{
        {field<&Session::id, AsSent>("id"), field<&Session::date, AsSent>("date"),
         field<&Session::from, AsSent>("from"), field<&Session::to, AsSent>("to"),
         field<&Session::roomId, AsSent>("room_id"), field<&Session::active, AsSent>("active"),
         field<&Session::activeClassId, AsSent>("active_class_id"), field<&Session::deletedAt, AsSent>("deleted_at"),
         field<&Session::createdAt, AsSent>("created_at"), field<&Session::updatedAt, AsSent>("updated_at"),
         field<&Session::room, RecIfPresent<Room>>("room")},
        {"id", "date", "from", "to", "room_id", "active", "active_class_id", "deleted_at", "created_at", "updated_at",
         "room"}};
    return s;
}

const Schema<ActiveClassRooms> &ActiveClassRooms::schema()
{
    // id, name, course_name, qr_url and the two session keys have typed members; the rest stay
    // Json, so price cannot be assumed to be text as it is in ActiveClassDetailsModel. Having no
    // current session is an absent value, while having no sessions is an empty list.
    // currentSession is held by value, so editing it does not change a matching entry in sessions.
    static const Schema<ActiveClassRooms> s{
        {field<&ActiveClassRooms::id, Int>("id"),
         field<&ActiveClassRooms::name, Text>("name"),
         field<&ActiveClassRooms::isBlocked, AsSent>("is_blocked"),
         field<&ActiveClassRooms::price, AsSent>("price"),
         field<&ActiveClassRooms::courseName, NameL>("course_name"),
         field<&ActiveClassRooms::semesterId, AsSent>("semester_id"),
         field<&ActiveClassRooms::courseId, AsSent>("course_id"),
         field<&ActiveClassRooms::subCourseId, AsSent>("sub_course_id"),
         field<&ActiveClassRooms::qrUrl, Text>("qr_url"),
         field<&ActiveClassRooms::active, AsSent>("active"),
         field<&ActiveClassRooms::deletedAt, AsSent>("deleted_at"),
         field<&ActiveClassRooms::createdAt, AsSent>("created_at"),
         field<&ActiveClassRooms::updatedAt, AsSent>("updated_at"),
         field<&ActiveClassRooms::teacherName, AsSent>("teacher_name"),
         field<&ActiveClassRooms::teacherImage, AsSent>("teacher_image"),
         field<&ActiveClassRooms::isPurchased, AsSent>("is_purchased"),
         field<&ActiveClassRooms::currentRoom, AsSent>("current_room"),
         field<&ActiveClassRooms::secondCategoryName, AsSent>("second_category_name"),
         field<&ActiveClassRooms::currentSession, RecIfPresent<Session>>("current_session"),
         field<&ActiveClassRooms::sessions, ListOrEmpty<Session>>("sessions")},
        {"id",           "name",         "is_blocked",           "price",           "course_name",
         "semester_id",  "course_id",    "sub_course_id",        "qr_url",          "active",
         "deleted_at",   "created_at",   "updated_at",           "teacher_name",    "teacher_image",
         "is_purchased", "current_room", "second_category_name", "current_session", "sessions"}};
    return s;
}

} // namespace models::class_rooms
