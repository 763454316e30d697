#pragma once

#include "models/Record.h"

namespace models::chat {

// One message of a conversation.
struct Messages
{
    std::optional<qint64> id{};
    std::optional<QString> message{};
    std::optional<QString> image{};
    std::optional<qint64> myMessage{};
    std::optional<QString> createdAt{};
    std::optional<QString> readAt{};
    std::optional<qint64> pinned{};
    std::optional<QString> file{};
    std::optional<QString> type{};
    std::optional<QString> vimeoUri{};
    std::optional<QString> fileName{};
    PEXA_RECORD(Messages)

    // A message made on this device (sent, or a file still uploading): it is the user's own.
    static Messages local(std::optional<qint64> id, std::optional<QString> message, std::optional<QString> image,
                          std::optional<QString> createdAt, std::optional<QString> file, std::optional<QString> type,
                          std::optional<QString> fileName);
};

// The lecture of a conversation.
struct Lecture
{
    std::optional<qint64> id{};
    Name name{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> subCourseId{};
    std::optional<QString> price{};
    std::optional<Json> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> showOrder{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<Json> description{};
    std::optional<Json> deletedAt{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    Name courseName{};
    Name subCourseName{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    QList<Json> customFields{};
    std::optional<qint64> isBlocked{};
    std::optional<qint64> isLocked{};
    PEXA_RECORD(Lecture)
};

// One page of a conversation; a reply without `lecture` gives an empty one.
struct Chat
{
    QString name{};
    std::optional<QString> image{};
    std::optional<QList<Messages>> messages{};
    std::optional<qint64> total{};
    Lecture lecture{};
    PEXA_RECORD(Chat)
};

// The lecture under the key `lecture` of the object it is given.
struct LectureChat
{
    Lecture lecture{};
    PEXA_RECORD(LectureChat)
};

// One row per student who wrote in a lecture.
struct Message
{
    qint64 id{};
    qint64 studentId{};
    qint64 teacherId{};
    qint64 classId{};
    qint64 fromStudent{};
    QString message{};
    QString readAt{};
    QString createdAt{};
    QString updatedAt{};
    QString studentFirstName{};
    QString studentLastName{};
    QString studentImage{};
    qint64 messageCount{};
    std::optional<QString> type{};
    PEXA_RECORD(Message)
};

// The conversations of one lecture, for the teacher. Its lecture is read
// through LectureChat from this same object and written back at that level.
struct AllChat
{
    QList<Message> messages{};
    LectureChat lecture{};
    PEXA_RECORD(AllChat)
};

// A course of the teacher's inbox.
struct ChatCourse
{
    std::optional<qint64> id{};
    std::optional<Name> name{};
    std::optional<qint64> hasNewMessages{};
    PEXA_RECORD(ChatCourse)
};

// A student in the inbox of one lecture, with their latest message.
struct AllChatsChat
{
    std::optional<QString> studentName{};
    std::optional<QString> studentImage{};
    std::optional<qint64> messagesCount{};
    std::optional<QString> message{};
    std::optional<QString> type{};
    std::optional<QString> createdAt{};
    std::optional<qint64> studentId{};
    PEXA_RECORD(AllChatsChat)
};

// A lecture of one inbox course.
struct ChatLecture
{
    std::optional<qint64> id{};
    std::optional<Name> name{};
    std::optional<QList<AllChatsChat>> chats{};
    std::optional<qint64> messagesCount{};
    PEXA_RECORD(ChatLecture)
};

} // namespace models::chat
