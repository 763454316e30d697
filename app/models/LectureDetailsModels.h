/*
 * Declares the records for one lecture and its content, as seen by the student and by the teacher.
 * The content records are shared, and the two top-level structs at the end combine them, the
 * student's with plain lists and the teacher's with optional ones. All are value types that own
 * what they hold, and PEXA_RECORD ties each to its schema in the .cpp file.
 */
#pragma once

#include "models/Record.h"
#include "models/teacher/CourseTeacherModels.h"

namespace models::lecture_details {

struct Lecture;
struct VideoFile;
struct Video;
struct Note;
struct Other;
struct Quizze;
struct CommentModel;
struct LectureDetailsModel;
struct LectureDetailsTeacher;

// Part of LectureDetailsModel only; the teacher's view uses teacher::Lectures instead.
struct Lecture
{
    std::optional<qint64> id{};
    // Test the value, not just the optional: an isBlocked holding 0 still converts to true in a
    // condition, because that asks only whether a value is present. The same goes for the other
    // optional integers and bools here.
    std::optional<qint64> isBlocked{};
    std::optional<qint64> isLocked{};
    std::optional<qint64> forSale{};
    std::optional<qint64> isPurchased{};
    Name name{};
    Name courseName{};
    Name subCourseName{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> subCourseId{};
    std::optional<QString> price{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> inCart{};
    std::optional<QString> discountPercentage{};
    // Never empty: it starts at 0, so a missing value cannot be told from 0.
    qint64 isFavorite{};
    std::optional<qint64> showOrder{};
    Name description{};

    PEXA_RECORD(Lecture)
};

// One rendition of a video.
struct VideoFile
{
    QString link{};
    QString rendition{};

    PEXA_RECORD(VideoFile)
};

// A video of a lecture. Made directly with designated initialisers, e.g. Video{.url = u, .vimeoUri = v}.
struct Video
{
    std::optional<qint64> id{};
    std::optional<qint64> isCompressed{};
    std::optional<qint64> isLive{};
    Name name{};
    QString currentDuration{};
    // Designated initialisers must follow declaration order, so url has to stay above vimeoUri. A
    // constructor, a private member or a virtual function would also stop that form from
    // compiling.
    std::optional<QString> url{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> classId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    QString duration{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> watchPercentage{};
    std::optional<QString> vimeoId{};
    // Empty when no list was given; check it before looping, even though the written form shows an
    // empty array.
    std::optional<QList<VideoFile>> files{};
    std::optional<qint64> landscape{};
    std::optional<QString> vimeoUri{};
    std::optional<QString> thumbnail{};
    std::optional<qint64> watchedTimes{};
    std::optional<QString> qrUrl{};

    PEXA_RECORD(Video)
};

// A PDF note of a lecture.
struct Note
{
    std::optional<qint64> id{};
    std::optional<qint64> canShare{};
    Name name{};
    std::optional<QString> url{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> classId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> isWatched{};
    Name description{};
    std::optional<qint64> watchedTimes{};

    PEXA_RECORD(Note)
};

// A lecture file that is neither a video, a note nor a quiz; ext is the member the other content
// records lack.
struct Other
{
    std::optional<qint64> id{};
    Name name{};
    std::optional<QString> url{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> classId{};
    std::optional<qint64> parentId{};
    std::optional<QString> ext{};
    std::optional<bool> active{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> isWatched{};

    PEXA_RECORD(Other)
};

// A quiz of a lecture with the student's progress.
struct Quizze
{
    std::optional<qint64> id{};
    Name name{};
    Name description{};
    std::optional<QString> nameAr{};
    std::optional<qint64> canRepeat{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> classId{};
    std::optional<qint64> parentId{};
    std::optional<qint64> attempt{};
    std::optional<bool> active{};
    std::optional<qint64> timeInSeconds{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    std::optional<Json> deletedAt{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> totalQuestions{};
    std::optional<qint64> answeredQuestions{};
    // A plain double that starts at 0, so a quiz without a mark looks the same as one marked 0.
    double mark{};
    std::optional<bool> hasNext{};

    PEXA_RECORD(Quizze)
};

// Used as the optional comment of the student's view.
struct CommentModel
{
    std::optional<qint64> id{};
    std::optional<QString> message{};
    std::optional<QString> image{};
    std::optional<QString> date{};
    std::optional<QString> type{};

    PEXA_RECORD(CommentModel)
};

// The student's view of one lecture.
struct LectureDetailsModel
{
    std::optional<qint64> cartCount{};
    Lecture lecture{};
    QList<Video> videos{};
    QList<Note> notes{};
    QList<Quizze> quizzes{};
    QList<Other> others{};
    std::optional<CommentModel> comment{};

    PEXA_RECORD(LectureDetailsModel)
};

// The teacher's view of one lecture.
struct LectureDetailsTeacher
{
    std::optional<qint64> notificationCount{};
    // The optional holds the record by value and so needs its full definition, which is why the
    // teacher header is included above.
    std::optional<teacher::Lectures> lectures{};
    // Check this and the three lists below before reading them; dereferencing an empty optional is
    // undefined behaviour.
    std::optional<QList<Video>> videos{};
    std::optional<QList<Note>> notes{};
    std::optional<QList<Quizze>> quizzes{};
    std::optional<QList<Other>> others{};

    PEXA_RECORD(LectureDetailsTeacher)
};

} // namespace models::lecture_details
