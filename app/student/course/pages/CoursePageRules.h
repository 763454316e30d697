#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the course, sub-course and lecture pages show and where their back
// arrow leads, as plain functions of the records' fields (tested as tables).
namespace coursepages {

// The text inside the parentheses of a course name: before the first ")",
// then after the last "(" of that. A name without parentheses stays whole.
QString shortCourseName(const QString &name);

// The app-wide page-origin flags the course page's back arrow reads.
struct OriginFlags
{
    bool fromHome = false;
    bool fromFav = false;
    bool fromSubscription = false;
    bool fromSearchPage = false;
    bool fromSearchPur = false;
    bool operator==(const OriginFlags &) const = default;
};

struct BackStep
{
    bool closeLecture = false; // lecture view: back to the course view, the page stays
    bool callRefreshParent = false;
    QString popUntil; // empty: pop this page only
    bool pop = false;
    OriginFlags after; // the flags once the step ran
};
// The back arrow of the course page, from the view and the origin flags.
BackStep backStep(bool showLecture, OriginFlags before);

// A price text read as a number; unreadable counts as 0.
double priceValue(const QString &price);

// Course page, lecture view: what sits at the bottom end.
enum class LectureBar { None, FavoriteOnly, Bar };
LectureBar courseLectureBar(bool isLoading, bool hasLecture, qint64 isPurchased, const QString &price);

// Lecture page: the chat button and the floating price bar.
bool lectureChatShown(bool hasLecture, qint64 isBlocked, qint64 isLocked, qint64 isPurchased, const QString &price);
bool lectureFloatingBarShown(bool isLoading, bool hasLecture, qint64 isPurchased, const QString &price);

// Lecture page: the player area's width to height, by window.
double lecturePlayerAspect(double windowWidth, double windowHeight);
// Lecture page: the tab contents' height; an empty list counts as one row.
double lectureContentsHeight(double windowWidth, int videos, int notes);
// "empty", "pdf", "player" (no vimeo_uri) or "web".
QString lecturePlayerContent(bool hasVideo, bool hasVimeoUri, bool hasNote);

// Sub-course page: the three optional parts.
struct SubCourseParts
{
    bool noContent = false;
    bool services = false;
    bool floatingBar = false;
    bool operator==(const SubCourseParts &) const = default;
};
SubCourseParts subCourseParts(bool isLoading, bool hasSubCourse, int lectures, qint64 hasAttendance,
                              qint64 isPurchased);

// The end-of-video cover of the course page's player.
struct VideoCover
{
    bool previous = false;
    bool next = false; // also the "Next Video" text and the next name
    bool operator==(const VideoCover &) const = default;
};
VideoCover videoCover(int currentVideoIndex, int videoCount);

// Course page: a sub-course card's tap opens it only with something to show.
bool subCourseTapToggles(int lectures, qint64 hasAttendance, qint64 isPurchased);
// Course page: the chat button needs a first sub-course with a first lecture.
bool courseChatShown(int subCourses, int lecturesOfFirst);
// Course page: the media area, window width / 1.84 by width / 3.27.
QSizeF courseMediaSize(double windowWidth);

// The name of a cart button, which says what it adds or removes ("Add Chapter 2 to
// cart"): a page shows several. Without a name, the plain key of the button.
QString cartAction(bool inCart, const QString &name, const QString &removeKey, const QString &addKey);

} // namespace coursepages

// The same rules for the pages' QML.
class CoursePageRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString shortCourseName(const QString &name) { return coursepages::shortCourseName(name); }
    // "none", "favorite" or "bar".
    Q_INVOKABLE static QString courseLectureBar(bool isLoading, const QVariantMap &lecture);
    Q_INVOKABLE static bool lectureChatShown(const QVariantMap &lecture);
    Q_INVOKABLE static bool lectureFloatingBarShown(bool isLoading, const QVariantMap &lecture);
    Q_INVOKABLE static double lecturePlayerAspect(double w, double h) { return coursepages::lecturePlayerAspect(w, h); }
    Q_INVOKABLE static double lectureContentsHeight(double w, int videos, int notes)
    {
        return coursepages::lectureContentsHeight(w, videos, notes);
    }
    Q_INVOKABLE static QString lecturePlayerContent(const QVariantMap &video, const QVariantMap &note);
    Q_INVOKABLE static QVariantMap subCourseParts(bool isLoading, const QVariantMap &details);
    Q_INVOKABLE static QVariantMap videoCover(int index, int count);
    Q_INVOKABLE static bool subCourseTapToggles(const QVariantMap &subCourse);
    Q_INVOKABLE static bool courseChatShown(const QVariantMap &course);
    Q_INVOKABLE static QSizeF courseMediaSize(double w) { return coursepages::courseMediaSize(w); }
    Q_INVOKABLE static QString cartAction(bool inCart, const QString &name, const QString &removeKey,
                                          const QString &addKey)
    {
        return coursepages::cartAction(inCart, name, removeKey, addKey);
    }
};
