/*
 * Describes three kinds of purchasable item together with the people subscribed to them, and gives
 * common access to the item once its kind is no longer known. The schemas bind the members of each
 * kind to JSON keys. The two free functions at the end work on a SubscribersItem, visiting
 * whichever kind it holds, so callers need no switch of their own. A kind added to the variant
 * must have a subscribersCount, and either a courseName or a branch of its own in courseName(), or
 * this code will not compile.
 */
#include "models/teacher/SubscribersModels.h"

namespace models::subscribers {

using namespace ::models::rules;

// `date` is bound as text, so no date check or conversion happens at this level and the page gets
// the wording it was sent. `withdrawn_at` is kept as raw Json instead, which leaves its type open.
// The same schema serves the subscriber lists of a course, a sub-course and a lecture, so a change
// here reaches all three.
const Schema<Subscribers> &Subscribers::schema()
{
    static const Schema<Subscribers> s{
        {field<&Subscribers::firstName, Text>("first_name"), field<&Subscribers::lastName, Text>("last_name"),
         field<&Subscribers::phoneCode, Text>("phone_code"), field<&Subscribers::phone, Text>("phone"),
         field<&Subscribers::date, Text>("date"), field<&Subscribers::servicesNumbers, Text>("services_numbers"),
         field<&Subscribers::withdrawnAt, AsSent>("withdrawn_at")},
        {"first_name", "last_name", "phone_code", "phone", "date", "services_numbers", "withdrawn_at"}};
    return s;
}

// The widest of the three item schemas: the teacher, the intro video, the link, the featured and
// recommended marks and the media exist only here. Two rules also differ from the siblings. `name`
// is read by AnyText into a QString, where the others use NameL and a Name, and
// `price_after_discount` is kept as raw Json, where the others hold text. Code copied from one
// kind to another has to allow for both.
const Schema<SubscribersCourse> &SubscribersCourse::schema()
{
    using R = SubscribersCourse;
    // R is a local short form for the struct; the member pointers and the Schema type all go
    // through it, so the using line must name the struct that owns this schema().
    static const Schema<R> s{{field<&R::id, Int>("id"),
                              field<&R::name, AnyText>("name"),
                              field<&R::description, NameL>("description"),
                              field<&R::price, Text>("price"),
                              field<&R::priceAfterDiscount, AsSent>("price_after_discount"),
                              field<&R::teacherId, Int>("teacher_id"),
                              field<&R::introVideo, Text>("intro_video"),
                              field<&R::whatsappLink, AsSent>("whatsapp_link"),
                              field<&R::firstCategoryId, Int>("first_category_id"),
                              field<&R::secondCategoryId, Int>("second_category_id"),
                              field<&R::thirdCategoryId, Int>("third_category_id"),
                              field<&R::semesterId, Int>("semester_id"),
                              field<&R::parentId, Int>("parent_id"),
                              field<&R::active, YesNo>("active"),
                              field<&R::isFeatured, Int>("is_featured"),
                              field<&R::isRecommended, Int>("is_recommended"),
                              field<&R::deletedAt, AsSent>("deleted_at"),
                              field<&R::createdAt, Text>("created_at"),
                              field<&R::updatedAt, Text>("updated_at"),
                              field<&R::secondCategoryName, NameL>("second_category_name"),
                              field<&R::subscribersCount, Int>("subscribers_count"),
                              field<&R::subscribers, ListIfPresent<Subscribers>>("subscribers"),
                              field<&R::discountPercentage, Text>("discount_percentage"),
                              field<&R::isPurchased, Int>("is_purchased"),
                              field<&R::hasMedia, YesNo>("has_media"),
                              field<&R::media, ListIfPresent<common::Media>>("media")},
                             {"id",
                              "name",
                              "description",
                              "price",
                              "price_after_discount",
                              "teacher_id",
                              "intro_video",
                              "whatsapp_link",
                              "first_category_id",
                              "second_category_id",
                              "third_category_id",
                              "semester_id",
                              "parent_id",
                              "active",
                              "is_featured",
                              "is_recommended",
                              "deleted_at",
                              "created_at",
                              "updated_at",
                              "second_category_name",
                              "subscribers_count",
                              whenPresent("subscribers"),
                              "discount_percentage",
                              "is_purchased",
                              "has_media",
                              whenPresent("media")}};
    // `subscribers` and `media` pair a ListIfPresent rule with a whenPresent key and an optional
    // list. The three belong together: with a plain QList member, a list that was not sent would
    // look like one that was sent empty.
    return s;
}

// Unlike a course, this kind knows its parent: it carries `course_id` and `course_name`, and
// courseName() reads the latter. It has no teacher, no media and no featured marks. `show_order`
// and `is_online` are its own compared with a course, and `price_after_discount` is plain optional
// text, so it can be shown without looking into a Json value.
const Schema<SubscribersSubCourse> &SubscribersSubCourse::schema()
{
    using R = SubscribersSubCourse;
    static const Schema<R> s{{field<&R::id, Int>("id"),
                              field<&R::name, NameL>("name"),
                              field<&R::description, NameL>("description"),
                              field<&R::price, Text>("price"),
                              field<&R::priceAfterDiscount, Text>("price_after_discount"),
                              field<&R::firstCategoryId, Int>("first_category_id"),
                              field<&R::secondCategoryId, Int>("second_category_id"),
                              field<&R::thirdCategoryId, Int>("third_category_id"),
                              field<&R::semesterId, Int>("semester_id"),
                              field<&R::courseId, Int>("course_id"),
                              field<&R::isOnline, YesNo>("is_online"),
                              field<&R::parentId, Int>("parent_id"),
                              field<&R::active, YesNo>("active"),
                              field<&R::showOrder, Int>("show_order"),
                              field<&R::deletedAt, AsSent>("deleted_at"),
                              field<&R::createdAt, Text>("created_at"),
                              field<&R::updatedAt, Text>("updated_at"),
                              field<&R::secondCategoryName, NameL>("second_category_name"),
                              field<&R::courseName, NameL>("course_name"),
                              field<&R::subscribersCount, Int>("subscribers_count"),
                              field<&R::subscribers, ListIfPresent<Subscribers>>("subscribers"),
                              field<&R::discountPercentage, Text>("discount_percentage"),
                              field<&R::isPurchased, Int>("is_purchased")},
                             {"id",
                              "name",
                              "description",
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
                              "show_order",
                              "deleted_at",
                              "created_at",
                              "updated_at",
                              "second_category_name",
                              "course_name",
                              "subscribers_count",
                              whenPresent("subscribers"),
                              "discount_percentage",
                              "is_purchased"}};
    return s;
}

// Matches SubscribersSubCourse key for key except in one place: `sub_course_id` stands where that
// one has `is_online`. A lecture thus names both levels above it, its course and its sub-course,
// though only the course comes with a name. Apply a change of the shared keys to both schemas,
// since nothing ties the two lists together.
const Schema<SubscribersLecture> &SubscribersLecture::schema()
{
    using R = SubscribersLecture;
    // Prices and the discount are optional texts, not numbers; a caller that calculates with them
    // has to convert them first and handle a text that is no number.
    static const Schema<R> s{{field<&R::id, Int>("id"),
                              field<&R::name, NameL>("name"),
                              field<&R::description, NameL>("description"),
                              field<&R::price, Text>("price"),
                              field<&R::priceAfterDiscount, Text>("price_after_discount"),
                              field<&R::firstCategoryId, Int>("first_category_id"),
                              field<&R::secondCategoryId, Int>("second_category_id"),
                              field<&R::thirdCategoryId, Int>("third_category_id"),
                              field<&R::semesterId, Int>("semester_id"),
                              field<&R::courseId, Int>("course_id"),
                              field<&R::subCourseId, Int>("sub_course_id"),
                              field<&R::parentId, Int>("parent_id"),
                              field<&R::active, YesNo>("active"),
                              field<&R::showOrder, Int>("show_order"),
                              field<&R::deletedAt, AsSent>("deleted_at"),
                              field<&R::createdAt, Text>("created_at"),
                              field<&R::updatedAt, Text>("updated_at"),
                              field<&R::secondCategoryName, NameL>("second_category_name"),
                              field<&R::courseName, NameL>("course_name"),
                              field<&R::subscribersCount, Int>("subscribers_count"),
                              field<&R::subscribers, ListIfPresent<Subscribers>>("subscribers"),
                              field<&R::discountPercentage, Text>("discount_percentage"),
                              field<&R::isPurchased, Int>("is_purchased")},
                             {"id",
                              "name",
                              "description",
                              "price",
                              "price_after_discount",
                              "first_category_id",
                              "second_category_id",
                              "third_category_id",
                              "semester_id",
                              "course_id",
                              "sub_course_id",
                              "parent_id",
                              "active",
                              "show_order",
                              "deleted_at",
                              "created_at",
                              "updated_at",
                              "second_category_name",
                              "course_name",
                              "subscribers_count",
                              whenPresent("subscribers"),
                              "discount_percentage",
                              "is_purchased"}};
    return s;
}

// The generic lambda is compiled once for each kind in the variant, which works because all of
// them have a member of this name and type. An empty result means that the count is not set, which
// differs from a count of 0.
std::optional<qint64> subscribersCount(const SubscribersItem &item)
{
    return std::visit([](const auto &r) { return r.subscribersCount; }, item);
}

std::optional<Name> courseName(const SubscribersItem &item)
{
    // The lambda states its return type because its branches return different types, std::nullopt
    // and a Name, and a deduced type would not compile. Every alternative also has to give
    // std::visit the same type.
    return std::visit(
        [](const auto &r) -> std::optional<Name> {
            // A course has no courseName member, so the test must be `if constexpr`: the other
            // branch is then dropped for that kind instead of failing to compile. decay_t removes
            // the const reference from the type of `r`; without it the comparison would never be
            // true. For a sub-course or lecture the result is always set, even when the Name
            // inside it is empty, so callers may need to check both.
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, SubscribersCourse>)
                return std::nullopt;
            else
                return r.courseName;
        },
        item);
}

} // namespace models::subscribers
