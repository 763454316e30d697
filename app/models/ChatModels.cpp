/*
 * Maps chat records to and from JSON, for the pages of a single conversation and for the teacher's
 * lists of conversations. Most members use shared rules; two local rules handle a message without
 * text and a lecture whose C++ wrapper has no JSON level of its own. Messages::local builds a
 * message in memory without JSON, and its result can then go through the same schema as a received
 * one. Similar names hide different shapes: Chat holds Messages, while AllChat holds Message.
 */
#include "models/ChatModels.h"
#include "models/ExtraRules.h"

namespace models::chat {

using namespace ::models::rules;

namespace {
// A message's text is written as "" when it has none (file messages).
struct MessageText : Text
{
    // Hides Text::write, while reading is still inherited from Text. An unset message therefore
    // stays unset in memory and becomes text only on output: nullopt is written as "", and "hi" as
    // "hi". The fallback is built from a literal because that gives an empty but non-null QString,
    // whereas QString() would be null.
    static Json write(const Value &v) { return detail::writeText(v.value_or(QString(QLatin1String("")))); }
};
// AllChat's lecture: read as LectureChat reads it (under `lecture`), and
// written at that same level so the record reads back what it writes.
struct LectureOfAllChat
{
    using Value = LectureChat;
    // Fills the inner lecture straight from the value found under `lecture`. Given {"lecture":
    // {"id": 7}}, v is the object with id 7, so out.lecture.id becomes 7. Using Rec<LectureChat>
    // here would look for a second `lecture` key inside that object.
    static void read(Value &out, const In *v) { Rec<Lecture>::read(out.lecture, v); }
    // Writes the inner record and leaves out the LectureChat wrapper, which mirrors read. Change
    // the two together, or the output gains or loses a level that the reader does not expect.
    static Json write(const Value &v) { return writeRecord(v.lecture); }
    // Answers false whatever the value, so even a default-constructed lecture is not reported as
    // empty.
    static bool empty(const Value &) { return false; }
};
}

// Five of the six text parameters after the id share one type with their neighbours, so the
// compiler accepts arguments in the wrong order: keep to message, image, createdAt, file, type,
// fileName. They are taken by value and moved into the result, which lets a caller hand over
// temporaries without a copy. Nothing is checked, and any argument may be nullopt, such as the id
// of a message that has none yet.
Messages Messages::local(std::optional<qint64> id, std::optional<QString> message, std::optional<QString> image,
                         std::optional<QString> createdAt, std::optional<QString> file, std::optional<QString> type,
                         std::optional<QString> fileName)
{
    Messages m;
    m.id = id;
    m.message = std::move(message);
    m.image = std::move(image);
    // Not a parameter, because this function is only for the user's own messages. readAt, pinned
    // and vimeoUri are not assigned at all and stay nullopt.
    m.myMessage = 1;
    m.createdAt = std::move(createdAt);
    m.file = std::move(file);
    m.type = std::move(type);
    m.fileName = std::move(fileName);
    return m;
}

// Only `message` uses the local MessageText rule. A message from local() with a file and no text
// is thus written with "message" as "", while its other unset texts follow the plain Text rule.
const Schema<Messages> &Messages::schema()
{
    static const Schema<Messages> s{
        {field<&Messages::id, Int>("id"), field<&Messages::message, MessageText>("message"),
         field<&Messages::image, Text>("image"), field<&Messages::myMessage, Int>("my_message"),
         field<&Messages::createdAt, Text>("created_at"), field<&Messages::readAt, Text>("read_at"),
         field<&Messages::pinned, Int>("pinned"), field<&Messages::file, Text>("file"),
         field<&Messages::type, Text>("type"), field<&Messages::vimeoUri, Text>("vimeo_uri"),
         field<&Messages::fileName, Text>("file_name")},
        {"id", "message", "image", "my_message", "created_at", "read_at", "pinned", "file", "type", "vimeo_uri",
         "file_name"}};
    return s;
}

// parent_id, description, deleted_at and the items of custom_fields are kept as raw Json, so code
// that uses them must check the JSON type first. The two timestamps are plain QDateTime members
// under a required rule; in a default-constructed Lecture they are invalid, which isValid()
// reveals. `active` is a bool through YesNo, but is_purchased, is_blocked and is_locked are
// numbers.
const Schema<Lecture> &Lecture::schema()
{
    static const Schema<Lecture> s{{field<&Lecture::id, Int>("id"),
                                    field<&Lecture::name, NameL>("name"),
                                    field<&Lecture::firstCategoryId, Int>("first_category_id"),
                                    field<&Lecture::secondCategoryId, Int>("second_category_id"),
                                    field<&Lecture::thirdCategoryId, Int>("third_category_id"),
                                    field<&Lecture::semesterId, Int>("semester_id"),
                                    field<&Lecture::courseId, Int>("course_id"),
                                    field<&Lecture::subCourseId, Int>("sub_course_id"),
                                    field<&Lecture::price, Text>("price"),
                                    field<&Lecture::parentId, AsSent>("parent_id"),
                                    field<&Lecture::active, YesNo>("active"),
                                    field<&Lecture::showOrder, Int>("show_order"),
                                    field<&Lecture::priceAfterDiscount, Text>("price_after_discount"),
                                    field<&Lecture::description, AsSent>("description"),
                                    field<&Lecture::deletedAt, AsSent>("deleted_at"),
                                    field<&Lecture::createdAt, DateTimeRequired>("created_at"),
                                    field<&Lecture::updatedAt, DateTimeRequired>("updated_at"),
                                    field<&Lecture::courseName, NameL>("course_name"),
                                    field<&Lecture::subCourseName, NameL>("sub_course_name"),
                                    field<&Lecture::discountPercentage, Text>("discount_percentage"),
                                    field<&Lecture::isPurchased, Int>("is_purchased"),
                                    field<&Lecture::customFields, AsSentList>("custom_fields"),
                                    field<&Lecture::isBlocked, Int>("is_blocked"),
                                    field<&Lecture::isLocked, Int>("is_locked")},
                                   {"id",
                                    "name",
                                    "first_category_id",
                                    "second_category_id",
                                    "third_category_id",
                                    "semester_id",
                                    "course_id",
                                    "sub_course_id",
                                    "price",
                                    "parent_id",
                                    "active",
                                    "show_order",
                                    "price_after_discount",
                                    "description",
                                    "deleted_at",
                                    "created_at",
                                    "updated_at",
                                    "course_name",
                                    "sub_course_name",
                                    "discount_percentage",
                                    "is_purchased",
                                    "custom_fields",
                                    "is_blocked",
                                    "is_locked"}};
    return s;
}

// `messages` is an optional list and is the one key wrapped in whenPresent, so a page without a
// list can be told apart from a page with an empty one. RecOrEmpty is what allows for a missing
// lecture; LectureChat uses plain Rec for the same type, so the two rules are not interchangeable.
const Schema<Chat> &Chat::schema()
{
    static const Schema<Chat> s{{field<&Chat::name, TextOrEmpty>("name"), field<&Chat::image, Text>("image"),
                                 field<&Chat::messages, ListIfPresent<Messages>>("messages"),
                                 field<&Chat::total, Int>("total"),
                                 field<&Chat::lecture, RecOrEmpty<Lecture>>("lecture")},
                                {"name", "image", whenPresent("messages"), "total", "lecture"}};
    return s;
}

const Schema<LectureChat> &LectureChat::schema()
{
    static const Schema<LectureChat> s{{field<&LectureChat::lecture, Rec<Lecture>>("lecture")}, {"lecture"}};
    return s;
}

// Members under the required and OrEmpty rules are plain values with no unset state: before
// reading, the numbers are 0 and the texts are null. Only `type` is optional. Changing a rule to
// an optional one means changing the member's type in the header as well. The count's key here is
// message_count, in the singular, unlike messages_count in the inbox records.
const Schema<Message> &Message::schema()
{
    static const Schema<Message> s{
        {field<&Message::id, IntRequired>("id"), field<&Message::studentId, IntRequired>("student_id"),
         field<&Message::teacherId, IntRequired>("teacher_id"), field<&Message::classId, IntRequired>("class_id"),
         field<&Message::fromStudent, IntRequired>("from_student"), field<&Message::message, TextOrEmpty>("message"),
         field<&Message::readAt, TextOrEmpty>("read_at"), field<&Message::createdAt, TextRequired>("created_at"),
         field<&Message::updatedAt, TextRequired>("updated_at"),
         field<&Message::studentFirstName, TextRequired>("student_first_name"),
         field<&Message::studentLastName, TextRequired>("student_last_name"),
         field<&Message::studentImage, TextRequired>("student_image"),
         field<&Message::messageCount, IntRequired>("message_count"), field<&Message::type, Text>("type")},
        {"id", "student_id", "teacher_id", "class_id", "from_student", "message", "read_at", "created_at", "updated_at",
         "student_first_name", "student_last_name", "student_image", "message_count", "type"}};
    return s;
}

// `lecture` needs LectureOfAllChat because the member is a LectureChat, while the JSON value under
// that key is the lecture itself.
const Schema<AllChat> &AllChat::schema()
{
    static const Schema<AllChat> s{
        {field<&AllChat::messages, List<Message>>("messages"), field<&AllChat::lecture, LectureOfAllChat>("lecture")},
        {"messages", "lecture"}};
    return s;
}

// The name is an optional Name read with NameIfPresent, unlike the plain Name with NameL in
// Lecture, so callers must test that it is held before they use it.
const Schema<ChatCourse> &ChatCourse::schema()
{
    static const Schema<ChatCourse> s{{field<&ChatCourse::id, Int>("id"),
                                       field<&ChatCourse::name, NameIfPresent>("name"),
                                       field<&ChatCourse::hasNewMessages, Int>("has_new_messages")},
                                      {"id", "name", "has_new_messages"}};
    return s;
}

// Each member is optional, so a partly filled row can be represented. `message` uses plain Text
// here, so the "" fallback of MessageText does not apply to this preview.
const Schema<AllChatsChat> &AllChatsChat::schema()
{
    static const Schema<AllChatsChat> s{
        {field<&AllChatsChat::studentName, Text>("student_name"),
         field<&AllChatsChat::studentImage, Text>("student_image"),
         field<&AllChatsChat::messagesCount, Int>("messages_count"), field<&AllChatsChat::message, Text>("message"),
         field<&AllChatsChat::type, Text>("type"), field<&AllChatsChat::createdAt, Text>("created_at"),
         field<&AllChatsChat::studentId, Int>("student_id")},
        {"student_name", "student_image", "messages_count", "message", "type", "created_at", "student_id"}};
    return s;
}

// The optional `chats` list separates a lecture whose conversations were not supplied from one
// with an empty list. messages_count is a separate value and is not derived from that list.
const Schema<ChatLecture> &ChatLecture::schema()
{
    static const Schema<ChatLecture> s{{field<&ChatLecture::id, Int>("id"),
                                        field<&ChatLecture::name, NameIfPresent>("name"),
                                        field<&ChatLecture::chats, ListIfPresent<AllChatsChat>>("chats"),
                                        field<&ChatLecture::messagesCount, Int>("messages_count")},
                                       {"id", "name", "chats", "messages_count"}};
    return s;
}

} // namespace models::chat
