#include "models/CourseDetailsModels.h"

namespace models::course_details {

using namespace ::models::rules;

namespace {
// The video view's script comes with "%" where its line breaks go.
struct CopyrightScript
{
    using Value = QString;
    // Conversion happens on reading only, so code that uses the member sees the converted script
    // and must not convert it again.
    static void read(Value &out, const In *v)
    {
        // Must come first: replace() edits `out` in place, so it needs the new text to be there
        // already. In the reverse order it would alter the old value, and this read would then
        // store the script with its "%" signs intact.
        TextRequired::read(out, v);
        // The doubled backslashes put four visible characters into the text (backslash, r,
        // backslash, n), not a real carriage return and line feed. "a%b", three characters,
        // becomes a\r\nb, six characters. Every "%" is replaced, wherever it stands, so the script
        // cannot carry a percent sign of its own.
        out.replace(QLatin1Char('%'), QStringLiteral("\\r\\n"));
    }
    // Writes the text as it is held and does not turn the breaks back into "%". Reading that
    // output again changes nothing further, since no "%" is left to replace.
    static Json write(const Value &v) { return TextRequired::write(v); }
    // Tests for null, not for length: a default-constructed QString counts as empty, but a script
    // that is present with no characters does not.
    static bool empty(const Value &v) { return v.isNull(); }
};
}

// The lists are not parallel: the entries have is_purchased before is_featured, and the keys have
// them the other way round. Match them by key, not by position. The price and the duration are
// both read as text, while the flags in_cart, for_sale, is_purchased and is_featured are read as
// numbers.
const Schema<SubCourseLecture> &SubCourseLecture::schema()
{
    static const Schema<SubCourseLecture> s{{
                                                field<&SubCourseLecture::id, Int>("id"),
                                                field<&SubCourseLecture::name, NameL>("name"),
                                                field<&SubCourseLecture::price, Text>("price"),
                                                field<&SubCourseLecture::duration, Text>("duration"),
                                                field<&SubCourseLecture::notesCount, Int>("notes_count"),
                                                field<&SubCourseLecture::inCart, Int>("in_cart"),
                                                field<&SubCourseLecture::forSale, Int>("for_sale"),
                                                field<&SubCourseLecture::isPurchased, Int>("is_purchased"),
                                                field<&SubCourseLecture::isFeatured, Int>("is_featured"),
                                                field<&SubCourseLecture::courseId, Int>("course_id"),
                                                field<&SubCourseLecture::subCourseId, Int>("sub_course_id"),
                                            },
                                            {"id", "name", "price", "duration", "notes_count", "in_cart", "for_sale",
                                             "is_featured", "is_purchased", "course_id", "sub_course_id"}};
    return s;
}

// Attendance has its own set of fields beside those of the sub-course: attendance_price,
// is_purchased_attendance and in_cart_attendance stand next to price, is_purchased and in_cart.
// Code that handles one set should not assume that the other follows it; a sub-course can be in
// the cart without its attendance.
const Schema<SubCourse> &SubCourse::schema()
{
    // Four keys have a field entry but no place in the key list: classes, in_cart_attendance,
    // total_sub_course_price and course_name. When adding a member, decide on each list
    // separately. Some rules also differ between similar fields: attendance_price uses RealText
    // where the other prices use Text, and is_favorite uses Int0 where the other flags read as
    // numbers use Int. Copying a neighbouring line can therefore pick the wrong conversion.
    static const Schema<SubCourse> s{{
                                         field<&SubCourse::id, Int>("id"),
                                         field<&SubCourse::forSale, Int>("for_sale"),
                                         field<&SubCourse::isLocked, Int>("is_locked"),
                                         field<&SubCourse::isBlocked, Int>("is_blocked"),
                                         field<&SubCourse::isPurchased, Int>("is_purchased"),
                                         field<&SubCourse::name, NameL>("name"),
                                         field<&SubCourse::price, Text>("price"),
                                         field<&SubCourse::attendancePrice, RealText>("attendance_price"),
                                         field<&SubCourse::hasAttendance, Int>("has_attendance"),
                                         field<&SubCourse::priceAfterDiscount, Text>("price_after_discount"),
                                         field<&SubCourse::firstCategoryId, Int>("first_category_id"),
                                         field<&SubCourse::secondCategoryId, Int>("second_category_id"),
                                         field<&SubCourse::thirdCategoryId, Int>("third_category_id"),
                                         field<&SubCourse::semesterId, Int>("semester_id"),
                                         field<&SubCourse::courseId, Int>("course_id"),
                                         field<&SubCourse::isOnline, YesNo>("is_online"),
                                         field<&SubCourse::parentId, Int>("parent_id"),
                                         field<&SubCourse::active, YesNo>("active"),
                                         field<&SubCourse::description, NameL>("description"),
                                         field<&SubCourse::inCart, Int>("in_cart"),
                                         field<&SubCourse::lecturesCount, Int>("lectures_count"),
                                         field<&SubCourse::discountPercentage, Text>("discount_percentage"),
                                         field<&SubCourse::isPurchasedAttendance, Int>("is_purchased_attendance"),
                                         field<&SubCourse::isFavorite, Int0>("is_favorite"),
                                         field<&SubCourse::createdAt, Text>("created_at"),
                                         field<&SubCourse::updatedAt, Text>("updated_at"),
                                         field<&SubCourse::deletedAt, Text>("deleted_at"),
                                         field<&SubCourse::startDate, Text>("start_date"),
                                         field<&SubCourse::endDate, Text>("end_date"),
                                         field<&SubCourse::showOrder, Int>("show_order"),
                                         field<&SubCourse::classes, ListOrEmpty<SubCourseLecture>>("classes"),
                                         field<&SubCourse::inCartAttendance, Int>("in_cart_attendance"),
                                         field<&SubCourse::totalSubCoursePrice, Text>("total_sub_course_price"),
                                         field<&SubCourse::courseName, NameL>("course_name"),
                                     },
                                     {"id",
                                      "for_sale",
                                      "is_purchased",
                                      "name",
                                      "is_blocked",
                                      "is_purchased_attendance",
                                      "is_locked",
                                      "price",
                                      "price_after_discount",
                                      "first_category_id",
                                      "second_category_id",
                                      "third_category_id",
                                      "semester_id",
                                      "course_id",
                                      "is_online",
                                      "parent_id",
                                      "active",
                                      "description",
                                      "in_cart",
                                      "lectures_count",
                                      "discount_percentage",
                                      "is_favorite",
                                      "has_attendance",
                                      "attendance_price",
                                      "created_at",
                                      "updated_at",
                                      "deleted_at",
                                      "start_date",
                                      "end_date",
                                      "show_order"}};
    return s;
}

// `services` and `sub_courses` hold the same record type, so only the key tells them apart, and a
// rule changed in SubCourse affects both. The notes have a price, a cart flag and a purchase flag
// of their own, separate from those of the course. Most nested lists use ListOrEmpty, but `media`
// uses List, so check which rule fits before moving a list from one to the other.
const Schema<CourseDetails> &CourseDetails::schema()
{
    // notes_in_cart, notes_is_purchased, show_copyright_js and is_blocked have field entries but
    // are not in the key list. For show_copyright_js this matters most, because its text is held
    // in converted form and would not match what was received. is_favorite uses Int here, while
    // SubCourse uses Int0 for the same key, so the two should not be assumed to treat a missing
    // value alike.
    static const Schema<CourseDetails> s{
        {
            field<&CourseDetails::id, Int>("id"),
            field<&CourseDetails::autoIntro, Int>("auto_intro"),
            field<&CourseDetails::isPurchased, Int>("is_purchased"),
            field<&CourseDetails::forSale, Int>("for_sale"),
            field<&CourseDetails::isLocked, Int>("is_locked"),
            field<&CourseDetails::whatsappLink, Text>("whatsapp_link"),
            field<&CourseDetails::name, NameL>("name"),
            field<&CourseDetails::description, NameL>("description"),
            field<&CourseDetails::price, Text>("price"),
            field<&CourseDetails::priceAfterDiscount, Text>("price_after_discount"),
            field<&CourseDetails::teacherId, Int>("teacher_id"),
            field<&CourseDetails::introVideo, Text>("intro_video"),
            field<&CourseDetails::secondCategoryId, Int>("second_category_id"),
            field<&CourseDetails::thirdCategoryId, Int>("third_category_id"),
            field<&CourseDetails::firstCategoryId, Int>("first_category_id"),
            field<&CourseDetails::semesterId, Int>("semester_id"),
            field<&CourseDetails::parentId, Int>("parent_id"),
            field<&CourseDetails::active, YesNo>("active"),
            field<&CourseDetails::notesTotalPrice, Text>("notes_total_price"),
            field<&CourseDetails::notesInCart, Int>("notes_in_cart"),
            field<&CourseDetails::notesIsPurchased, Int>("notes_is_purchased"),
            field<&CourseDetails::isFeatured, Int>("is_featured"),
            field<&CourseDetails::isRecommended, Int>("is_recommended"),
            field<&CourseDetails::cartCount, Int>("cart_count"),
            field<&CourseDetails::inCart, Int>("in_cart"),
            field<&CourseDetails::showCopyrightJs, CopyrightScript>("show_copyright_js"),
            field<&CourseDetails::isFavorite, Int>("is_favorite"),
            field<&CourseDetails::termsCount, Int>("terms_count"),
            field<&CourseDetails::subscribersCount, Int>("subscribers_count"),
            field<&CourseDetails::duration, Text>("duration"),
            field<&CourseDetails::teacherFirstName, Text>("teacher_first_name"),
            field<&CourseDetails::teacherLastName, Text>("teacher_last_name"),
            field<&CourseDetails::teacherImage, Text>("teacher_image"),
            field<&CourseDetails::isBlocked, Int>("is_blocked"),
            field<&CourseDetails::addOns, ListOrEmpty<home::AddOn>>("add_ons"),
            field<&CourseDetails::notes, ListOrEmpty<home::Notes>>("notes"),
            field<&CourseDetails::discountPercentage, Text>("discount_percentage"),
            field<&CourseDetails::hasMedia, YesNo>("has_media"),
            field<&CourseDetails::services, ListOrEmpty<SubCourse>>("services"),
            field<&CourseDetails::subCourses, ListOrEmpty<SubCourse>>("sub_courses"),
            field<&CourseDetails::media, List<common::Media>>("media"),
            field<&CourseDetails::thumbnail, Text>("thumbnail"),
        },
        {"id",
         "auto_intro",
         "for_sale",
         "whatsapp_link",
         "is_purchased",
         "name",
         "description",
         "price",
         "price_after_discount",
         "teacher_id",
         "intro_video",
         "second_category_id",
         "third_category_id",
         "first_category_id",
         "semester_id",
         "parent_id",
         "active",
         "is_featured",
         "is_recommended",
         "cart_count",
         "notes_total_price",
         "in_cart",
         "is_favorite",
         "terms_count",
         "subscribers_count",
         "duration",
         "teacher_first_name",
         "teacher_last_name",
         "teacher_image",
         "add_ons",
         "notes",
         "discount_percentage",
         "has_media",
         "services",
         "sub_courses",
         "media",
         "is_locked",
         "thumbnail"}};
    return s;
}

} // namespace models::course_details
