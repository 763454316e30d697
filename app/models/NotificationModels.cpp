/*
 * Describes how notification lists and teacher profiles map to JSON, with one table per record. A
 * table pairs members with a key and a rule for the value, then lists keys a second time, some of
 * them wrapped in whenPresent. Notification nests NotificationData, and TeachersDetails nests
 * SecondCategory, home::Course and common::Media, so a change to a nested record also reaches the
 * records that hold it. The tables are function-local statics, built on the first call and kept
 * until the program ends.
 */
#include "models/NotificationModels.h"

namespace models::notification {

using namespace ::models::rules;

const Schema<NotificationData> &NotificationData::schema()
{
    // The members are all optional texts, yet image alone is wrapped in whenPresent.
    static const Schema<NotificationData> s{
        {field<&NotificationData::date, Text>("date"), field<&NotificationData::message, Text>("message"),
         field<&NotificationData::image, Text>("image"), field<&NotificationData::from, Text>("from")},
        {"date", "message", whenPresent("image"), "from"}};
    return s;
}

const Schema<Notification> &Notification::schema()
{
    // The member is called newList because new is a C++ keyword; the key stays new. Both members
    // are optional lists, which keeps an unset list apart from an empty one.
    static const Schema<Notification> s{{field<&Notification::newList, ListIfPresent<NotificationData>>("new"),
                                         field<&Notification::recent, ListIfPresent<NotificationData>>("recent")},
                                        {whenPresent("new"), whenPresent("recent")}};
    return s;
}

const Schema<SecondCategory> &SecondCategory::schema()
{
    static const Schema<SecondCategory> s{
        {field<&SecondCategory::name, NameL>("name"), field<&SecondCategory::year, Int>("year"),
         field<&SecondCategory::image, Text>("image"), field<&SecondCategory::id, Int>("id"),
         field<&SecondCategory::secondCategoryId, Int>("second_category_id")},
        {"name", "year", "image", "id", "second_category_id"}};
    return s;
}

const Schema<TeachersDetails> &TeachersDetails::schema()
{
    // The three lists are plain QLists here, so unlike those of Notification they cannot tell
    // unset from empty.
    static const Schema<TeachersDetails> s{
        {field<&TeachersDetails::id, Int>("id"), field<&TeachersDetails::phoneCode, Text>("phone_code"),
         field<&TeachersDetails::phone, Text>("phone"), field<&TeachersDetails::image, Text>("image"),
         field<&TeachersDetails::roleId, Int>("role_id"), field<&TeachersDetails::firstName, Text>("first_name"),
         field<&TeachersDetails::lastName, Text>("last_name"), field<&TeachersDetails::bio, Text>("bio"),
         field<&TeachersDetails::job, TextOrEmpty>("job"), field<&TeachersDetails::active, Int>("active"),
         field<&TeachersDetails::isFollowing, Int>("is_following"),
         field<&TeachersDetails::followers, Int>("followers"),
         field<&TeachersDetails::coursesCount, Int>("courses_count"),
         field<&TeachersDetails::secondCategory, List<SecondCategory>>("second_category"),
         field<&TeachersDetails::courses, List<home::Course>>("courses"),
         field<&TeachersDetails::totalCourses, Int>("total_courses"),
         field<&TeachersDetails::hasMedia, YesNo>("has_media"),
         field<&TeachersDetails::media, List<common::Media>>("media")},
        {"id", "phone_code", "phone", "image", "role_id", "first_name", "last_name", "bio", "job", "active",
         "is_following", "followers", "courses_count", "second_category", "courses", "total_courses", "has_media",
         "media"}};
    return s;
}

} // namespace models::notification
