/*
 * Builds the tables that drive reading and writing of search results, subscriptions and locked
 * courses. Each schema() pairs read rows, which tie a member to its JSON key and rule, with a list
 * of the keys to write. readRecordInto walks the rows to fill a record, and writeRecord walks the
 * key list to produce JSON. The tables nest: lists of Course and Lecture sit inside the larger
 * records, so a rule broken deep in one element fails the whole reply, with the path to it in the
 * error.
 */
#include "models/SearchModels.h"
#include "models/ExtraRules.h"

namespace models::search {

using namespace ::models::rules;

// Row order decides which error is reported: members are gathered first, then rules run from top
// to bottom, so a reply with a bad `id` and no `media` is reported for `id`. The second list alone
// sets the key order of toJson.
const Schema<Course> &Course::schema()
{
    // A rule's value type must equal its member's type or the build fails, so turning an Int row
    // into Int0 also means changing the member from an optional to a plain qint64. A written key
    // that has no read row is caught only at run time, by qFatal when this table is first built.
    // `is_locked` becomes 0 when missing or null, while the Int rows stay empty and are written as
    // null. `active` and `has_media` take only JSON true or false, so `"active": 1` fails. `media`
    // must be a list: `[]` passes, null or a missing key does not.
    static const Schema<Course> s{{field<&Course::id, Int>("id"),
                                   field<&Course::isLocked, Int0>("is_locked"),
                                   field<&Course::name, NameL>("name"),
                                   field<&Course::isBlocked, Int>("is_blocked"),
                                   field<&Course::description, NameL>("description"),
                                   field<&Course::price, Text>("price"),
                                   field<&Course::priceAfterDiscount, Text>("price_after_discount"),
                                   field<&Course::teacherId, Int>("teacher_id"),
                                   field<&Course::secondCategoryId, Int>("second_category_id"),
                                   field<&Course::thirdCategoryId, Int>("third_category_id"),
                                   field<&Course::firstCategoryId, Int>("first_category_id"),
                                   field<&Course::semesterId, Int>("semester_id"),
                                   field<&Course::parentId, Int>("parent_id"),
                                   field<&Course::active, YesNo>("active"),
                                   field<&Course::isFeatured, Int>("is_featured"),
                                   field<&Course::isRecommended, Int>("is_recommended"),
                                   field<&Course::createdAt, DateTimeRequired>("created_at"),
                                   field<&Course::updatedAt, DateTimeRequired>("updated_at"),
                                   field<&Course::secondCategoryName, NameL>("second_category_name"),
                                   field<&Course::teacherFirstName, Text>("teacher_first_name"),
                                   field<&Course::teacherLastName, Text>("teacher_last_name"),
                                   field<&Course::teacherImage, Text>("teacher_image"),
                                   field<&Course::isFavorite, Int>("is_favorite"),
                                   field<&Course::inCart, Int>("in_cart"),
                                   field<&Course::discountPercentage, Text>("discount_percentage"),
                                   field<&Course::hasMedia, YesNo>("has_media"),
                                   field<&Course::media, List<common::Media>>("media")},
                                  {"id",
                                   "is_locked",
                                   "name",
                                   "is_blocked",
                                   "description",
                                   "price",
                                   "price_after_discount",
                                   "teacher_id",
                                   "second_category_id",
                                   "third_category_id",
                                   "first_category_id",
                                   "semester_id",
                                   "parent_id",
                                   "active",
                                   "is_featured",
                                   "is_recommended",
                                   "created_at",
                                   "updated_at",
                                   "second_category_name",
                                   "teacher_first_name",
                                   "teacher_last_name",
                                   "teacher_image",
                                   "is_favorite",
                                   "in_cart",
                                   "discount_percentage",
                                   "has_media",
                                   "media"}};
    // The table is a function-local static, built once on the first call, so the reference stays
    // valid for later reads and writes.
    return s;
}

// Serves several lists: `sub_courses` and `lectures` of a search, and also `services` of the
// subscriptions. A stricter rule here therefore tightens all of them at once.
const Schema<Lecture> &Lecture::schema()
{
    // Unlike in Course, `is_locked` is a plain Int here, so a missing value stays empty and is
    // written as null, not 0. `description` has no read row, so whatever the server sends under it
    // is not kept or checked. The alwaysNull entry still writes the key as null, and that mode is
    // what lets it pass the constructor's check for unknown keys.
    static const Schema<Lecture> s{{field<&Lecture::id, Int>("id"),
                                    field<&Lecture::isEmpty, Int>("is_empty"),
                                    field<&Lecture::isPurchased, Int>("is_purchased"),
                                    field<&Lecture::courseName, NameL>("course_name"),
                                    field<&Lecture::subCourseName, NameL>("sub_course_name"),
                                    field<&Lecture::name, NameL>("name"),
                                    field<&Lecture::isLocked, Int>("is_locked"),
                                    field<&Lecture::isBlocked, Int>("is_blocked"),
                                    field<&Lecture::firstCategoryId, Int>("first_category_id"),
                                    field<&Lecture::secondCategoryId, Int>("second_category_id"),
                                    field<&Lecture::thirdCategoryId, Int>("third_category_id"),
                                    field<&Lecture::semesterId, Int>("semester_id"),
                                    field<&Lecture::courseId, Int>("course_id"),
                                    field<&Lecture::subCourseId, Int>("sub_course_id"),
                                    field<&Lecture::price, Text>("price"),
                                    field<&Lecture::parentId, Int>("parent_id"),
                                    field<&Lecture::active, YesNo>("active"),
                                    field<&Lecture::priceAfterDiscount, Text>("price_after_discount"),
                                    field<&Lecture::createdAt, DateTimeRequired>("created_at"),
                                    field<&Lecture::updatedAt, DateTimeRequired>("updated_at"),
                                    field<&Lecture::secondCategoryName, NameL>("second_category_name"),
                                    field<&Lecture::teacherFirstName, Text>("teacher_first_name"),
                                    field<&Lecture::teacherLastName, Text>("teacher_last_name"),
                                    field<&Lecture::teacherImage, Text>("teacher_image"),
                                    field<&Lecture::isOnline, YesNo>("is_online"),
                                    field<&Lecture::discountPercentage, Text>("discount_percentage")},
                                   {"id",
                                    "is_empty",
                                    "is_purchased",
                                    "course_name",
                                    "sub_course_name",
                                    "name",
                                    "is_locked",
                                    "is_blocked",
                                    "first_category_id",
                                    "second_category_id",
                                    "third_category_id",
                                    "semester_id",
                                    "course_id",
                                    "sub_course_id",
                                    "price",
                                    "parent_id",
                                    "active",
                                    "price_after_discount",
                                    "created_at",
                                    "updated_at",
                                    "second_category_name",
                                    "teacher_first_name",
                                    "teacher_last_name",
                                    "teacher_image",
                                    "is_online",
                                    "discount_percentage",
                                    alwaysNull("description")}};
    return s;
}

// All four lists are required. An empty result has to arrive as `[]`, since a missing or null list
// fails the read and readData then returns an error and no value.
const Schema<Search> &Search::schema()
{
    // The rows hold only function pointers, so building this table does not build those of Course
    // or Lecture; they are built when a first element is read or written. If the third course
    // lacks its media, the error path gathers `media`, then `[2]`, then `courses` as it passes
    // outwards.
    static const Schema<Search> s{{field<&Search::courses, List<Course>>("courses"),
                                   field<&Search::teachers, List<category::Teacher>>("teachers"),
                                   field<&Search::subCourses, List<Lecture>>("sub_courses"),
                                   field<&Search::lectures, List<Lecture>>("lectures")},
                                  {"courses", "teachers", "sub_courses", "lectures"}};
    return s;
}

// Here the lists may be absent, so `{}` reads successfully with all four members empty.
const Schema<SubscriptionsModel> &SubscriptionsModel::schema()
{
    // whenPresent skips a member that holds no value, so a null list is left out on writing
    // instead of coming back as null. A list that was sent empty does hold a value and is written
    // as `[]`.
    static const Schema<SubscriptionsModel> s{
        {field<&SubscriptionsModel::courses, ListIfPresent<Course>>("courses"),
         field<&SubscriptionsModel::subCourses, ListIfPresent<Lecture>>("sub_courses"),
         field<&SubscriptionsModel::services, ListIfPresent<Lecture>>("services"),
         field<&SubscriptionsModel::lectures, ListIfPresent<Lecture>>("lectures")},
        {whenPresent("courses"), whenPresent("sub_courses"), whenPresent("services"), whenPresent("lectures")}};
    return s;
}

} // namespace models::search

namespace models::category {

using namespace ::models::rules;

// Reuses the search Course table, so its rules apply here too: `courses` may be left out, but a
// course that is sent without `media` fails the whole record.
const Schema<LockedCourses> &LockedCourses::schema()
{
    // Only `courses` is dropped when absent; the two numbers are written even when empty. For
    // example, `{"amount_to_pay": 250}` is written back as `{"amount_to_pay": 250, "order_id":
    // null}`.
    static const Schema<LockedCourses> s{{
                                             field<&LockedCourses::courses, ListIfPresent<search::Course>>("courses"),
                                             field<&LockedCourses::amountToPay, Int>("amount_to_pay"),
                                             field<&LockedCourses::orderId, Int>("order_id"),
                                         },
                                         {whenPresent("courses"), "amount_to_pay", "order_id"}};
    return s;
}

} // namespace models::category
