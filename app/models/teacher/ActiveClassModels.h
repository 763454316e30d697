#pragma once

#include "models/Media.h"
#include "models/Record.h"

namespace models::active_class {

// A course description reduced to its Arabic text.
struct Description
{
    std::optional<QString> ar{};
    PEXA_RECORD(Description)
};

struct SecondCategory
{
    std::optional<qint64> id{};
    Name name{};
    std::optional<qint64> firstCategoryId{};
    std::optional<bool> hasMedia{};
    QList<common::Media> media{};
    PEXA_RECORD(SecondCategory)
};

// The course that an active class teaches.
struct Course
{
    std::optional<qint64> id{};
    Name name{};
    Description description{};
    std::optional<QString> price{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> teacherId{};
    std::optional<QString> introVideo{};
    std::optional<QString> whatsappLink{};
    std::optional<qint64> hasAttendance{};
    std::optional<QString> attendancePrice{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> showOrder{};
    std::optional<qint64> isFeatured{};
    std::optional<qint64> isRecommended{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> isLocked{};
    std::optional<qint64> isBlocked{};
    std::optional<bool> hasMedia{};
    SecondCategory secondCategory{};
    QList<common::Media> media{};
    PEXA_RECORD(Course)
};

struct Lecture
{
    std::optional<qint64> id{};
    QString name{};
    PEXA_RECORD(Lecture)
};

// A member of a class or of one session.
struct Student
{
    std::optional<qint64> id{};
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    std::optional<QString> phoneCode{};
    std::optional<QString> phone{};
    PEXA_RECORD(Student)
};

// One day of a class; `date` is written as its day.
struct Session
{
    std::optional<qint64> id{};
    QDateTime date{};
    std::optional<QString> from{}; // "HH:mm" or "HH:mm:ss"
    std::optional<QString> to{};
    std::optional<qint64> roomId{};
    std::optional<bool> active{};
    std::optional<qint64> activeClassId{};
    std::optional<QString> roomName{};
    QList<Student> students{};
    PEXA_RECORD(Session)
};

struct ActiveClassDetailsModel
{
    std::optional<qint64> id{};
    QString name{};
    std::optional<QString> price{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> subCourseId{};
    std::optional<QString> qrUrl{};
    std::optional<bool> active{};
    std::optional<QString> secondCategoryName{};
    std::optional<qint64> currentStudentsNumber{};
    QList<Lecture> lectures{};
    QList<Student> students{};
    QList<Session> sessions{};
    Course course{};
    PEXA_RECORD(ActiveClassDetailsModel)
};

// One session row of the class form; a new row has no room (0) and nothing else.
struct SessionCreate
{
    std::optional<QDateTime> date{};
    std::optional<QDateTime> from{}; // only hour and minute count
    std::optional<QDateTime> to{};
    qint64 roomId{};
    std::optional<qint64> id{};
    PEXA_RECORD(SessionCreate)

    // The row of a loaded class's session.
    static SessionCreate fromSession(const Session &session);
};

} // namespace models::active_class

// An active class as the student holds it while joining; filled from the
// scanned class later, so its reader takes the keys it writes.
namespace models::class_rooms {

struct Room
{
    std::optional<Json> id{};
    std::optional<Json> name{};
    std::optional<Json> capacity{};
    std::optional<Json> deletedAt{};
    std::optional<Json> createdAt{};
    std::optional<Json> updatedAt{};
    PEXA_RECORD(Room)
};

struct Session
{
    std::optional<Json> id{};
    std::optional<Json> date{};
    std::optional<Json> from{};
    std::optional<Json> to{};
    std::optional<Json> roomId{};
    std::optional<Json> active{};
    std::optional<Json> activeClassId{};
    std::optional<Json> deletedAt{};
    std::optional<Json> createdAt{};
    std::optional<Json> updatedAt{};
    std::optional<Room> room{};
    PEXA_RECORD(Session)
};

struct ActiveClassRooms
{
    std::optional<qint64> id{};
    std::optional<QString> name{};
    std::optional<Json> isBlocked{};
    std::optional<Json> price{};
    Name courseName{};
    std::optional<Json> semesterId{};
    std::optional<Json> courseId{};
    std::optional<Json> subCourseId{};
    std::optional<QString> qrUrl{};
    std::optional<Json> active{};
    std::optional<Json> deletedAt{};
    std::optional<Json> createdAt{};
    std::optional<Json> updatedAt{};
    std::optional<Json> teacherName{};
    std::optional<Json> teacherImage{};
    std::optional<Json> isPurchased{};
    std::optional<Json> currentRoom{};
    std::optional<Json> secondCategoryName{};
    std::optional<Session> currentSession{};
    QList<Session> sessions{};
    PEXA_RECORD(ActiveClassRooms)
};

} // namespace models::class_rooms
