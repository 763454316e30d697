#pragma once

#include "models/HomeModels.h"
#include "models/Media.h"
#include "models/Record.h"

namespace models::notification {

// One entry of the student's notification history.
struct NotificationData
{
    std::optional<QString> date{};
    std::optional<QString> message{};
    std::optional<QString> image{};
    std::optional<QString> from{};
    PEXA_RECORD(NotificationData)
};

struct Notification
{
    std::optional<QList<NotificationData>> newList{}; // key "new"
    std::optional<QList<NotificationData>> recent{};
    PEXA_RECORD(Notification)
};

// An experience entry of a teacher's profile, or an institute to choose for one.
struct SecondCategory
{
    Name name{};
    std::optional<qint64> year{};
    std::optional<QString> image{};
    std::optional<qint64> id{};
    std::optional<qint64> secondCategoryId{};
    PEXA_RECORD(SecondCategory)
};

// A teacher's profile with one page of the teacher's courses.
struct TeachersDetails
{
    std::optional<qint64> id{};
    std::optional<QString> phoneCode{};
    std::optional<QString> phone{};
    std::optional<QString> image{};
    std::optional<qint64> roleId{};
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    std::optional<QString> bio{};
    QString job{};
    std::optional<qint64> active{};
    std::optional<qint64> isFollowing{};
    std::optional<qint64> followers{};
    std::optional<qint64> coursesCount{};
    QList<SecondCategory> secondCategory{};
    QList<home::Course> courses{};
    std::optional<qint64> totalCourses{};
    std::optional<bool> hasMedia{};
    QList<common::Media> media{};
    PEXA_RECORD(TeachersDetails)
};

} // namespace models::notification
