/*
 * Carries the subscriber page's data: an item, which is a course, a sub-course or a lecture, with
 * its own list of subscribers inside. The three item structs are separate types without a common
 * base and are joined only by the SubscribersItem variant. Shared values are reached through the
 * free functions below it, and anything particular to one kind needs std::visit or std::get_if.
 */
#pragma once

#include "models/Media.h"
#include "models/Record.h"

#include <variant>

namespace models::subscribers {

// One subscriber row; `withdrawn_at` empty while the subscription stands.
struct Subscribers
{
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    std::optional<QString> phoneCode{};
    std::optional<QString> phone{};
    // Display text, not a QDateTime; sorting by it compares characters, not points in time.
    std::optional<QString> date{};
    std::optional<QString> servicesNumbers{};
    std::optional<Json> withdrawnAt{};
    PEXA_RECORD(Subscribers)
};

// Differs from the other two kinds in the type of `name` and `priceAfterDiscount`, so a generic
// lambda that touches either has to handle both types.
struct SubscribersCourse
{
    std::optional<qint64> id{};
    QString name{};
    Name description{};
    std::optional<QString> price{};
    std::optional<Json> priceAfterDiscount{};
    std::optional<qint64> teacherId{};
    std::optional<QString> introVideo{};
    std::optional<Json> whatsappLink{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> isFeatured{};
    std::optional<qint64> isRecommended{};
    std::optional<Json> deletedAt{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    Name secondCategoryName{};
    std::optional<qint64> subscribersCount{};
    // Three states: not set, set but empty, and filled. Test the optional before reading the list.
    // The length of the list and subscribersCount are separate values, and nothing here makes them
    // agree.
    std::optional<QList<Subscribers>> subscribers{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    std::optional<bool> hasMedia{};
    std::optional<QList<common::Media>> media{};
    PEXA_RECORD(SubscribersCourse)
};

// Belongs to a course through courseId and courseName. Both start empty and are set independently,
// so a present id does not promise a name.
struct SubscribersSubCourse
{
    std::optional<qint64> id{};
    Name name{};
    Name description{};
    std::optional<QString> price{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<bool> isOnline{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> showOrder{};
    std::optional<Json> deletedAt{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    Name secondCategoryName{};
    Name courseName{};
    std::optional<qint64> subscribersCount{};
    std::optional<QList<Subscribers>> subscribers{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    PEXA_RECORD(SubscribersSubCourse)
};

// Sits one level below a sub-course, hence the extra subCourseId. Otherwise its members mirror
// SubscribersSubCourse, apart from isOnline, which a lecture lacks.
struct SubscribersLecture
{
    std::optional<qint64> id{};
    Name name{};
    Name description{};
    std::optional<QString> price{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> subCourseId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> showOrder{};
    std::optional<Json> deletedAt{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    Name secondCategoryName{};
    Name courseName{};
    std::optional<qint64> subscribersCount{};
    std::optional<QList<Subscribers>> subscribers{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    PEXA_RECORD(SubscribersLecture)
};

// The subscribers page holds one of the three without knowing which.
using SubscribersItem = std::variant<SubscribersCourse, SubscribersSubCourse, SubscribersLecture>;
// Empty when the count of the held item is not set.
std::optional<qint64> subscribersCount(const SubscribersItem &item);
// The course of a sub-course or lecture; none for a course.
std::optional<Name> courseName(const SubscribersItem &item);

} // namespace models::subscribers
