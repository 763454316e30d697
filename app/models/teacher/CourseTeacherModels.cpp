/*
 * Defines the schema tables that tie the members of the teacher course records to snake_case keys.
 * Each schema() builds one constant table on its first call and returns a reference to it. A table
 * has two lists: the first binds a member to a key through a rule that matches the member's type,
 * such as Int with std::optional<qint64>, and the second names the keys again, some wrapped in
 * whenPresent or alwaysNull. Each key bound in a first list also stands in the second, so a new
 * member needs an entry in both. Page, detail and search records nest the row records through list
 * rules.
 */
#include "models/teacher/CourseTeacherModels.h"

namespace models::teacher {

using namespace ::models::rules;

// Binds thirty members. The three price keys follow three different rules: price is Text into an
// optional string, price_after_discount is AsSent into an optional Json, and attendance_price is
// AnyText into a plain QString. Code that reads them has to handle each form separately, and
// changing a rule here means changing the member's type in the header as well.
const Schema<Courses> &Courses::schema()
{
    // A function-local static is initialised once, on the first call, and C++ makes concurrent
    // first callers wait until it is ready. The two lists run in different orders: name_ar is the
    // twenty-third binding but the third entry of the second list. Keys are repeated as string
    // literals, so renaming one has to be done in both places.
    static const Schema<Courses> s{{field<&Courses::id, Int>("id"),
                                    field<&Courses::hasAttendance, Int>("has_attendance"),
                                    field<&Courses::attendancePrice, AnyText>("attendance_price"),
                                    field<&Courses::isApproved, Int>("is_approved"),
                                    field<&Courses::name, NameL>("name"),
                                    field<&Courses::description, NameL>("description"),
                                    field<&Courses::price, Text>("price"),
                                    field<&Courses::priceAfterDiscount, AsSent>("price_after_discount"),
                                    field<&Courses::teacherId, Int>("teacher_id"),
                                    field<&Courses::introVideo, Text>("intro_video"),
                                    field<&Courses::whatsappLink, AsSent>("whatsapp_link"),
                                    field<&Courses::secondCategoryId, Int>("second_category_id"),
                                    field<&Courses::thirdCategoryId, Int>("third_category_id"),
                                    field<&Courses::firstCategoryId, Int>("first_category_id"),
                                    field<&Courses::semesterId, Int>("semester_id"),
                                    field<&Courses::parentId, Int>("parent_id"),
                                    field<&Courses::active, YesNo>("active"),
                                    field<&Courses::isFeatured, Int>("is_featured"),
                                    field<&Courses::isRecommended, Int>("is_recommended"),
                                    field<&Courses::deletedAt, AsSent>("deleted_at"),
                                    field<&Courses::createdAt, Text>("created_at"),
                                    field<&Courses::updatedAt, Text>("updated_at"),
                                    field<&Courses::nameAr, Text>("name_ar"),
                                    field<&Courses::descriptionAr, Text>("description_ar"),
                                    field<&Courses::secondCategoryName, NameL>("second_category_name"),
                                    field<&Courses::subscribersCount, Int>("subscribers_count"),
                                    field<&Courses::discountPercentage, Text>("discount_percentage"),
                                    field<&Courses::isPurchased, Int>("is_purchased"),
                                    field<&Courses::hasMedia, YesNo>("has_media"),
                                    field<&Courses::media, ListIfPresent<common::Media>>("media")},
                                   {"id",
                                    "is_approved",
                                    "name_ar",
                                    "description_ar",
                                    "name",
                                    "description",
                                    "price",
                                    "price_after_discount",
                                    "teacher_id",
                                    "intro_video",
                                    "whatsapp_link",
                                    "second_category_id",
                                    "third_category_id",
                                    "first_category_id",
                                    "semester_id",
                                    "parent_id",
                                    "active",
                                    "has_attendance",
                                    "attendance_price",
                                    "is_featured",
                                    "is_recommended",
                                    "deleted_at",
                                    "created_at",
                                    "updated_at",
                                    "second_category_name",
                                    "subscribers_count",
                                    "discount_percentage",
                                    "is_purchased",
                                    "has_media",
                                    whenPresent("media")}};
    // The reference stays valid until static objects are destroyed at program exit, so a caller
    // may keep it without copying the table. It must not be used by a destructor that runs after
    // that point.
    return s;
}

// Only start_date and end_date become QDateTime values here; created_at and updated_at stay text,
// so comparing the two kinds needs a parse first. The lectures key is an Int, a number and not a
// list, unlike the key of the same name in SubCourseDetailsModel. price_after_discount is Text
// here, although Courses keeps that key as Json.
const Schema<SubCourses> &SubCourses::schema()
{
    // The second list has its own order: description_ar moves from thirteenth to second, and
    // start_date and end_date move from before lectures to the very end. Compare the lists by key
    // and not by position when adding or removing an entry; both hold 26 keys.
    static const Schema<SubCourses> s{{field<&SubCourses::id, Int>("id"),
                                       field<&SubCourses::name, NameL>("name"),
                                       field<&SubCourses::nameAr, Text>("name_ar"),
                                       field<&SubCourses::courseName, NameL>("course_name"),
                                       field<&SubCourses::price, Text>("price"),
                                       field<&SubCourses::priceAfterDiscount, Text>("price_after_discount"),
                                       field<&SubCourses::firstCategoryId, Int>("first_category_id"),
                                       field<&SubCourses::secondCategoryId, Int>("second_category_id"),
                                       field<&SubCourses::thirdCategoryId, Int>("third_category_id"),
                                       field<&SubCourses::semesterId, Int>("semester_id"),
                                       field<&SubCourses::courseId, Int>("course_id"),
                                       field<&SubCourses::isOnline, YesNo>("is_online"),
                                       field<&SubCourses::descriptionAr, Text>("description_ar"),
                                       field<&SubCourses::hasAttendance, Int>("has_attendance"),
                                       field<&SubCourses::attendancePrice, AnyText>("attendance_price"),
                                       field<&SubCourses::parentId, Int>("parent_id"),
                                       field<&SubCourses::active, YesNo>("active"),
                                       field<&SubCourses::description, NameL>("description"),
                                       field<&SubCourses::deletedAt, AsSent>("deleted_at"),
                                       field<&SubCourses::createdAt, Text>("created_at"),
                                       field<&SubCourses::updatedAt, Text>("updated_at"),
                                       field<&SubCourses::startDate, DateTime>("start_date"),
                                       field<&SubCourses::endDate, DateTime>("end_date"),
                                       field<&SubCourses::lectures, Int>("lectures"),
                                       field<&SubCourses::discountPercentage, Text>("discount_percentage"),
                                       field<&SubCourses::isPurchased, Int>("is_purchased")},
                                      {"id",
                                       "description_ar",
                                       "name",
                                       "course_name",
                                       "price",
                                       "has_attendance",
                                       "attendance_price",
                                       "price_after_discount",
                                       "first_category_id",
                                       "second_category_id",
                                       "third_category_id",
                                       "semester_id",
                                       "course_id",
                                       "is_online",
                                       "parent_id",
                                       "active",
                                       "name_ar",
                                       "description",
                                       "deleted_at",
                                       "created_at",
                                       "updated_at",
                                       "lectures",
                                       "discount_percentage",
                                       "is_purchased",
                                       "start_date",
                                       "end_date"}};
    return s;
}

// The three names of the lecture, its sub-course and its course use NameL, while name_ar is a
// separate Text value. The notes key uses Int0 and goes into a plain qint64, the one integer in
// this record that cannot be absent, so a reader of the member cannot tell a missing count from
// zero.
const Schema<Lectures> &Lectures::schema()
{
    // The second list has 25 entries against 24 bindings. The extra one is
    // alwaysNull("description"): Lectures has no description member, so the key has no binding to
    // go with it. To give lectures a real description, add the member, bind it in the first list
    // and replace the alwaysNull entry with the plain key, or the key would be listed twice.
    static const Schema<Lectures> s{{field<&Lectures::id, Int>("id"),
                                     field<&Lectures::nameAr, Text>("name_ar"),
                                     field<&Lectures::name, NameL>("name"),
                                     field<&Lectures::subCourseName, NameL>("sub_course_name"),
                                     field<&Lectures::courseName, NameL>("course_name"),
                                     field<&Lectures::notes, Int0>("notes"),
                                     field<&Lectures::firstCategoryId, Int>("first_category_id"),
                                     field<&Lectures::secondCategoryId, Int>("second_category_id"),
                                     field<&Lectures::thirdCategoryId, Int>("third_category_id"),
                                     field<&Lectures::semesterId, Int>("semester_id"),
                                     field<&Lectures::courseId, Int>("course_id"),
                                     field<&Lectures::subCourseId, Int>("sub_course_id"),
                                     field<&Lectures::price, Text>("price"),
                                     field<&Lectures::parentId, Int>("parent_id"),
                                     field<&Lectures::active, YesNo>("active"),
                                     field<&Lectures::showOrder, Int>("show_order"),
                                     field<&Lectures::priceAfterDiscount, Text>("price_after_discount"),
                                     field<&Lectures::deletedAt, AsSent>("deleted_at"),
                                     field<&Lectures::createdAt, Text>("created_at"),
                                     field<&Lectures::updatedAt, Text>("updated_at"),
                                     field<&Lectures::duration, Text>("duration"),
                                     field<&Lectures::subscribersCount, Int>("subscribers_count"),
                                     field<&Lectures::discountPercentage, Text>("discount_percentage"),
                                     field<&Lectures::isPurchased, Int>("is_purchased")},
                                    {"id",
                                     "name",
                                     "notes",
                                     "first_category_id",
                                     "second_category_id",
                                     "third_category_id",
                                     "semester_id",
                                     "course_id",
                                     "sub_course_id",
                                     "price",
                                     "name_ar",
                                     "parent_id",
                                     "active",
                                     "show_order",
                                     "price_after_discount",
                                     alwaysNull("description"),
                                     "deleted_at",
                                     "created_at",
                                     "updated_at",
                                     "duration",
                                     "subscribers_count",
                                     "discount_percentage",
                                     "is_purchased",
                                     "sub_course_name",
                                     "course_name"}};
    // Returned by const reference, so callers share this one table and cannot alter it for each
    // other.
    return s;
}

// The sub_courses rule fills an optional list, which leaves two distinct states: no list at all,
// and a list with no elements. For the second, has_value() is true and size() is 0. Check the
// optional before reading the list, because dereferencing an empty one is undefined.
const Schema<SubCourserDetails> &SubCourserDetails::schema()
{
    // Only sub_courses is wrapped in whenPresent, matching its ListIfPresent rule; the two counts
    // and the duration are optional members too, yet they are listed as plain keys.
    static const Schema<SubCourserDetails> s{
        {field<&SubCourserDetails::subscribersCount, Int>("subscribers_count"),
         field<&SubCourserDetails::notesCount, Int>("notes_count"),
         field<&SubCourserDetails::duration, Text>("duration"),
         field<&SubCourserDetails::subCourses, ListIfPresent<SubCourses>>("sub_courses")},
        {"subscribers_count", "notes_count", "duration", whenPresent("sub_courses")}};
    return s;
}

// Has the same three totals as SubCourserDetails but nests full Lectures records one level further
// down. Here lectures is a list, so it cannot stand in for the integer SubCourses::lectures.
const Schema<SubCourseDetailsModel> &SubCourseDetailsModel::schema()
{
    // The duration is Text, as it is in each Lectures row, so adding up the rows to check it would
    // need parsing. The counts are integers.
    static const Schema<SubCourseDetailsModel> s{
        {field<&SubCourseDetailsModel::subscribersCount, Int>("subscribers_count"),
         field<&SubCourseDetailsModel::notesCount, Int>("notes_count"),
         field<&SubCourseDetailsModel::duration, Text>("duration"),
         field<&SubCourseDetailsModel::lectures, ListIfPresent<Lectures>>("lectures")},
        {"subscribers_count", "notes_count", "duration", whenPresent("lectures")}};
    return s;
}

// total_courses is bound on its own and is not worked out from the list. A page with 10 courses
// can therefore stand beside a total of 42, and paging code should read the total and not
// courses->size().
const Schema<AllCourse> &AllCourse::schema()
{
    // The list is optional and the total is too, so a page may carry one without the other; test
    // both separately.
    static const Schema<AllCourse> s{{field<&AllCourse::courses, ListIfPresent<Courses>>("courses"),
                                      field<&AllCourse::totalCourses, Int>("total_courses")},
                                     {whenPresent("courses"), "total_courses"}};
    return s;
}

// This record nests itself: the elements of third_categories are Categories again, with the same
// keys. The type sets no limit on depth, so code that walks the tree should stop at an absent or
// empty list and not count on a fixed number of levels.
const Schema<Categories> &Categories::schema()
{
    // Building this table must not call Categories::schema() again, because re-entering the
    // initialisation of a local static is undefined behaviour; the nested type may only be looked
    // up once s is complete. Note also that third_categories is a plain key in the second list
    // although its rule is ListIfPresent, whereas the other optional lists in these tables use
    // whenPresent. The media rule is List, not ListIfPresent, because the member is a plain QList.
    static const Schema<Categories> s{
        {field<&Categories::id, Int>("id"), field<&Categories::name, NameL>("name"),
         field<&Categories::firstCategoryId, Int>("first_category_id"),
         field<&Categories::thirdCategories, ListIfPresent<Categories>>("third_categories"),
         field<&Categories::hasMedia, YesNo>("has_media"), field<&Categories::media, List<common::Media>>("media"),
         field<&Categories::secondCategoryId, Int>("second_category_id")},
        {"id", "name", "first_category_id", "third_categories", "has_media", "media", "second_category_id"}};
    return s;
}

// The three result lists are independent optionals. A search that yields only lectures can leave
// courses and subCourses without a value, so each one needs its own check before use. There is no
// total here, unlike in AllCourse.
const Schema<SearchTeacher> &SearchTeacher::schema()
{
    // The element types are the same row records that the pages and details use, so a member added
    // to Courses, SubCourses or Lectures becomes part of a search row as well.
    static const Schema<SearchTeacher> s{{field<&SearchTeacher::courses, ListIfPresent<Courses>>("courses"),
                                          field<&SearchTeacher::subCourses, ListIfPresent<SubCourses>>("sub_courses"),
                                          field<&SearchTeacher::lectures, ListIfPresent<Lectures>>("lectures")},
                                         {whenPresent("courses"), whenPresent("sub_courses"), whenPresent("lectures")}};
    return s;
}

} // namespace models::teacher
