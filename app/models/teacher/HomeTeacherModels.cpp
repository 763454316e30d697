/*
 * Defines the schema tables for the teacher home and for the active-class pages and form. As with
 * the course records, each schema() builds its table once and returns a reference, with one list
 * that binds members to keys and a second that names those keys again. HomeTeacher gathers
 * stories, course rows and ActiveClass rows into one record, while ActiveClassLists nests Course,
 * which nests Lecture, and Room. Some keys shared with the teacher::Courses record use other rules
 * here, so the two course types are not interchangeable.
 */
#include "models/teacher/HomeTeacherModels.h"
#include "models/ExtraRules.h"

namespace models::teacher_home {

using namespace ::models::rules;

// course_name is AnyText into a plain QString, while name is AnyTextIfPresent into an optional
// one, so only name can be reported as absent. The date goes through Day<DateTime>, whereas the
// sub-course dates use DateTime directly; both fill a std::optional<QDateTime>, so the member's
// type does not reveal which rule applies.
const Schema<ActiveClass> &ActiveClass::schema()
{
    // The second list starts with name and course_name and puts id third, although id is bound
    // first. The name key is listed plainly there, without whenPresent.
    static const Schema<ActiveClass> s{
        {field<&ActiveClass::id, Int>("id"), field<&ActiveClass::courseName, AnyText>("course_name"),
         field<&ActiveClass::name, AnyTextIfPresent>("name"), field<&ActiveClass::price, Text>("price"),
         field<&ActiveClass::date, Day<DateTime>>("date"),
         field<&ActiveClass::secondCategoryName, Text>("second_category_name"),
         field<&ActiveClass::currentStudentsNumber, Int>("current_students_number")},
        {"name", "course_name", "id", "price", "date", "second_category_name", "current_students_number"}};
    return s;
}

// The three record lists are optional and wrapped in whenPresent, but chart uses ListOrEmpty into
// a plain QList<qint64> and a plain key. Chart code can loop without a check, yet must cope with
// zero points, for instance before taking a maximum.
const Schema<HomeTeacher> &HomeTeacher::schema()
{
    // Courses come from the teacher namespace and stories from the home one, so a change to either
    // record also changes what the home carries.
    static const Schema<HomeTeacher> s{
        {field<&HomeTeacher::notificationCount, Int>("notification_count"),
         field<&HomeTeacher::activeSemesters, Int>("active_semesters"),
         field<&HomeTeacher::stories, ListIfPresent<home::StoryModel>>("stories"),
         field<&HomeTeacher::chart, ListOrEmpty<qint64>>("chart"),
         field<&HomeTeacher::courses, ListIfPresent<teacher::Courses>>("courses"),
         field<&HomeTeacher::activeClasses, ListIfPresent<ActiveClass>>("active_classes")},
        {"notification_count", "active_semesters", whenPresent("stories"), "chart", whenPresent("courses"),
         whenPresent("active_classes")}};
    return s;
}

// Pairs the same ActiveClass rows that the home shows with a separately bound total, which need
// not equal the length of the list.
const Schema<AllActiveCourse> &AllActiveCourse::schema()
{
    // Both members are optional, so a missing total is distinct from a total of 0.
    static const Schema<AllActiveCourse> s{
        {field<&AllActiveCourse::activeClasses, ListIfPresent<ActiveClass>>("active_classes"),
         field<&AllActiveCourse::total, Int>("total")},
        {whenPresent("active_classes"), "total"}};
    return s;
}

// A shorter record than teacher::Lectures: it has no notes, duration, timestamps or subscriber
// count, and no alwaysNull entry. Both lists here hold the same 15 keys in the same order.
const Schema<Lecture> &Lecture::schema()
{
    // The prices and the discount are Text, so sorting them as strings would put "100" before
    // "20"; convert them first.
    static const Schema<Lecture> s{
        {field<&Lecture::id, Int>("id"), field<&Lecture::name, NameL>("name"),
         field<&Lecture::firstCategoryId, Int>("first_category_id"),
         field<&Lecture::secondCategoryId, Int>("second_category_id"),
         field<&Lecture::thirdCategoryId, Int>("third_category_id"), field<&Lecture::semesterId, Int>("semester_id"),
         field<&Lecture::courseId, Int>("course_id"), field<&Lecture::subCourseId, Int>("sub_course_id"),
         field<&Lecture::price, Text>("price"), field<&Lecture::parentId, Int>("parent_id"),
         field<&Lecture::active, YesNo>("active"), field<&Lecture::showOrder, Int>("show_order"),
         field<&Lecture::priceAfterDiscount, Text>("price_after_discount"),
         field<&Lecture::discountPercentage, Text>("discount_percentage"),
         field<&Lecture::isPurchased, Int>("is_purchased")},
        {"id", "name", "first_category_id", "second_category_id", "third_category_id", "semester_id", "course_id",
         "sub_course_id", "price", "parent_id", "active", "show_order", "price_after_discount", "discount_percentage",
         "is_purchased"}};
    return s;
}

// Differs from teacher::Courses on shared keys: attendance_price is Text into an optional, not
// AnyText into a plain string, and price_after_discount and whatsapp_link are Text, not AsSent.
// Code moved from one type to the other has to be adapted for these members.
const Schema<Course> &Course::schema()
{
    // Both list members are plain QLists but use different rules, List for lectures and
    // ListOrEmpty for media. Keep that difference in mind when copying an entry, since the member
    // types alone would not show the mix-up.
    static const Schema<Course> s{{field<&Course::id, Int>("id"),
                                   field<&Course::name, NameL>("name"),
                                   field<&Course::description, NameL>("description"),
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
                                   field<&Course::lectures, List<Lecture>>("lectures"),
                                   field<&Course::discountPercentage, Text>("discount_percentage"),
                                   field<&Course::isPurchased, Int>("is_purchased"),
                                   field<&Course::hasMedia, YesNo>("has_media"),
                                   field<&Course::media, ListOrEmpty<common::Media>>("media")},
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
                                   "lectures",
                                   "discount_percentage",
                                   "is_purchased",
                                   "has_media",
                                   "media"}};
    return s;
}

// The name is AnyText into a plain QString, while description and capacity are optional. An unset
// capacity is therefore not the same as room for 0, and form code should treat the two separately.
const Schema<Room> &Room::schema()
{
    // capacity comes before description in the second list, the reverse of the binding order.
    static const Schema<Room> s{{field<&Room::id, Int>("id"), field<&Room::name, AnyText>("name"),
                                 field<&Room::description, Text>("description"),
                                 field<&Room::capacity, Int>("capacity")},
                                {"id", "name", "capacity", "description"}};
    return s;
}

// Both choice lists use the List rule and plain keys, in contrast to the optional lists of
// HomeTeacher, so the members are plain lists that need no has_value() check.
const Schema<ActiveClassLists> &ActiveClassLists::schema()
{
    // Lectures are reached through their course, as Course nests its own list; there is no
    // separate lecture list at this level.
    static const Schema<ActiveClassLists> s{{field<&ActiveClassLists::courses, List<Course>>("courses"),
                                             field<&ActiveClassLists::rooms, List<Room>>("rooms")},
                                            {"courses", "rooms"}};
    return s;
}

} // namespace models::teacher_home
