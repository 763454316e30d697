/*
 * Builds the schemas that tie the sub-course records to their JSON keys. A schema takes two lists:
 * the first binds a key to a member through a rule such as Int or Text, the second names keys in
 * an order of its own and can hold entries with no member behind them. SubCourseDetails nests
 * SubCourse through Rec and List, so a change to the SubCourse schema affects the single nested
 * object and the lectures alike.
 */
#include "models/SubCourseDetailsModels.h"

namespace models::sub_course_details {

using namespace ::models::rules;

// The member is a template argument, so removing or renaming it in the header breaks the build
// here, while the key is plain text that the compiler cannot check. Four bound keys are left out
// of the second list: in_cart_attendance, is_purchased_attendance, attendance_price and
// has_attendance. A new field therefore needs a decision for both lists.
const Schema<SubCourse> &SubCourse::schema()
{
    // A function-local static is built on the first call, with thread-safe initialisation since
    // C++11, and lives until the program ends. The description entry in the second list goes
    // through alwaysNull because SubCourse has no member for it.
    static const Schema<SubCourse> s{{
                                         field<&SubCourse::id, Int>("id"),
                                         field<&SubCourse::forSale, Int>("for_sale"),
                                         field<&SubCourse::isPurchased, Int>("is_purchased"),
                                         field<&SubCourse::isFavorite, Int>("is_favorite"),
                                         field<&SubCourse::inCartAttendance, Int>("in_cart_attendance"),
                                         field<&SubCourse::isPurchasedAttendance, Int>("is_purchased_attendance"),
                                         field<&SubCourse::attendancePrice, RealText0>("attendance_price"),
                                         field<&SubCourse::hasAttendance, Int>("has_attendance"),
                                         field<&SubCourse::name, AnyText>("name"),
                                         field<&SubCourse::isLocked, Int>("is_locked"),
                                         field<&SubCourse::isBlocked, Int>("is_blocked"),
                                         field<&SubCourse::courseName, TextOrEmpty>("course_name"),
                                         field<&SubCourse::subCourseName, TextOrEmpty>("sub_course_name"),
                                         field<&SubCourse::firstCategoryId, Int>("first_category_id"),
                                         field<&SubCourse::secondCategoryId, Int>("second_category_id"),
                                         field<&SubCourse::thirdCategoryId, Int>("third_category_id"),
                                         field<&SubCourse::semesterId, Int>("semester_id"),
                                         field<&SubCourse::courseId, Int>("course_id"),
                                         field<&SubCourse::subCourseId, Int>("sub_course_id"),
                                         field<&SubCourse::price, Text>("price"),
                                         field<&SubCourse::parentId, Int>("parent_id"),
                                         field<&SubCourse::active, YesNo>("active"),
                                         field<&SubCourse::priceAfterDiscount, Text>("price_after_discount"),
                                         field<&SubCourse::inCart, Int>("in_cart"),
                                         field<&SubCourse::notesCount, Int>("notes_count"),
                                         field<&SubCourse::duration, Text>("duration"),
                                         field<&SubCourse::discountPercentage, Text>("discount_percentage"),
                                         field<&SubCourse::isOnline, YesNo>("is_online"),
                                     },
                                     {"id",
                                      "for_sale",
                                      "name",
                                      "is_purchased",
                                      "first_category_id",
                                      "second_category_id",
                                      "third_category_id",
                                      "semester_id",
                                      "course_id",
                                      "sub_course_id",
                                      "price",
                                      "parent_id",
                                      "active",
                                      "is_blocked",
                                      "is_locked",
                                      "price_after_discount",
                                      alwaysNull("description"),
                                      "in_cart",
                                      "notes_count",
                                      "duration",
                                      "discount_percentage",
                                      "is_online",
                                      "is_favorite",
                                      "course_name",
                                      "sub_course_name"}};
    // Returning a const reference avoids copying both lists on each use and keeps callers from
    // altering the shared object.
    return s;
}

// Puts one SubCourse under sub_course and a list of the same type under lectures. The five bound
// keys all recur in the second list. is_purchased is added there through alwaysNull, since this
// struct has no such member; the isPurchased value lives on SubCourse.
const Schema<SubCourseDetails> &SubCourseDetails::schema()
{
    // The outer in_cart and is_favorite share their key names with fields inside sub_course but
    // are separate members, so setting one leaves the other unchanged.
    static const Schema<SubCourseDetails> s{
        {
            field<&SubCourseDetails::cartCount, Int>("cart_count"),
            field<&SubCourseDetails::inCart, Int>("in_cart"),
            field<&SubCourseDetails::subCourse, Rec<SubCourse>>("sub_course"),
            field<&SubCourseDetails::isFavorite, Int>("is_favorite"),
            field<&SubCourseDetails::lectures, List<SubCourse>>("lectures"),
        },
        {"cart_count", "is_favorite", alwaysNull("is_purchased"), "in_cart", "sub_course", "lectures"}};
    return s;
}

} // namespace models::sub_course_details
