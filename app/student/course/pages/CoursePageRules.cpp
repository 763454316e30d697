/*
 * Turns record fields into display decisions in two layers. The coursepages functions take plain
 * numbers, flags and texts and hold the conditions, while the CoursePageRules methods further down
 * unpack a QVariantMap with four small readers, call the function of the same name and turn its
 * result into a string, bool or map for QML. A key that is missing from a map reads as 0, an empty
 * text or an empty list, so an incomplete record takes the branch for those values. Nothing is
 * kept between calls, so the order of calls does not matter.
 */
#include "student/course/pages/CoursePageRules.h"

#include "core/utils/Translation.h"

#include <QVariantList>
#include <algorithm>

namespace coursepages {

QString shortCourseName(const QString &name)
{
    QString text = name;
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    // The order of the two cuts matters: "Maths (Algebra (II)) B" is first cut to "Maths (Algebra
    // (II", and the last "(" then leaves "II". A name with only a ")" keeps the text before it.
    if (close >= 0)
        text = text.left(close);
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (open >= 0)
        text = text.mid(open + 1);
    return text;
}

BackStep backStep(bool showLecture, OriginFlags before)
{
    BackStep step;
    step.after = before;
    // Closing the lecture view leaves the origin flags as they were, because the page stays and
    // its next back step still has to read them.
    if (showLecture) {
        step.closeLecture = true;
        return step;
    }
    step.callRefreshParent = true;
    step.pop = true;
    // The first set flag decides the target, and fromHome wins over the others. With fromHome, or
    // with none of the four flags set, popUntil stays empty and only this page is popped.
    if (before.fromHome) {
        // pop this page
    } else if (before.fromFav) {
        step.after.fromFav = false;
        step.popUntil = QStringLiteral("/Favorites");
    } else if (before.fromSubscription) {
        step.popUntil = QStringLiteral("/Subscriptions");
    } else if (before.fromSearchPage) {
        step.popUntil = QStringLiteral("/SearchAdv");
        step.after.fromSearchPage = false;
    }
    step.after.fromHome = false;
    return step;
}

double priceValue(const QString &price)
{
    bool ok = false;
    const double v = price.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

LectureBar courseLectureBar(bool isLoading, bool hasLecture, qint64 isPurchased, const QString &price)
{
    if (isLoading || !hasLecture)
        return LectureBar::None;
    // Only a purchased lecture with a price above 0 is reduced to the favourite mark. A purchased
    // lecture priced "0.00" still gets the full bar.
    if (isPurchased == 1 && priceValue(price) > 0)
        return LectureBar::FavoriteOnly;
    return LectureBar::Bar;
}

bool lectureChatShown(bool hasLecture, qint64 isBlocked, qint64 isLocked, qint64 isPurchased, const QString &price)
{
    // The price is compared as text, so only the exact form "0.00" counts as free here. For one
    // record this never holds together with lectureFloatingBarShown, which needs an unpurchased
    // lecture or that same "0.00".
    return hasLecture && isBlocked == 0 && isLocked == 0 && isPurchased == 1 && price != QLatin1String("0.00");
}

bool lectureFloatingBarShown(bool isLoading, bool hasLecture, qint64 isPurchased, const QString &price)
{
    if (isLoading || !hasLecture)
        return false;
    return isPurchased != 1 || price == QLatin1String("0.00");
}

double lecturePlayerAspect(double windowWidth, double windowHeight)
{
    // A 1200 by 800 window is large and landscape, so the ratio 4 gives a player 300 high at full
    // width. A 400 by 800 window gets 16/11, which is 275 high. A width of exactly 500 is not
    // large, and a square window counts as portrait.
    const bool large = windowWidth > 500;
    const bool landscape = windowWidth > windowHeight;
    if (landscape)
        return large ? 4.0 : 8.0 / 3.0;
    return large ? 16.0 / 9.0 : 16.0 / 11.0;
}

double lectureContentsHeight(double windowWidth, int videos, int notes)
{
    // Each row is a third of the window width high: at width 900 with 3 videos and no notes this
    // is 300 * (3 + 1) = 1200.
    return windowWidth / 3 * (std::max(videos, 1) + std::max(notes, 1));
}

QString lecturePlayerContent(bool hasVideo, bool hasVimeoUri, bool hasNote)
{
    // A video takes precedence over a note, so the note shows only when there is no video.
    if (hasVideo)
        return hasVimeoUri ? QStringLiteral("web") : QStringLiteral("player");
    return hasNote ? QStringLiteral("pdf") : QStringLiteral("empty");
}

SubCourseParts subCourseParts(bool isLoading, bool hasSubCourse, int lectures, qint64 hasAttendance, qint64 isPurchased)
{
    SubCourseParts parts;
    if (!hasSubCourse)
        return parts;
    if (!isLoading) {
        // noContent needs has_attendance 0 and services needs 1, so the two are never both set.
        // While loading, neither is set, which keeps the empty notice from showing before the data
        // is there.
        parts.noContent = lectures == 0 && hasAttendance == 0;
        parts.services = isPurchased == 1 && hasAttendance == 1;
    }
    parts.floatingBar = !isLoading && isPurchased != 1;
    return parts;
}

VideoCover videoCover(int currentVideoIndex, int videoCount)
{
    // With 3 videos, index 0 offers only next, index 1 both and index 2 only previous. With no
    // videos, index 0 offers neither, since 0 < -1 is false.
    return {currentVideoIndex >= 1, currentVideoIndex < videoCount - 1};
}

bool subCourseTapToggles(int lectures, qint64 hasAttendance, qint64 isPurchased)
{
    // Attendance alone opens the card only after purchase. Lectures open it whether it is
    // purchased or not.
    return lectures > 0 || (hasAttendance == 1 && isPurchased == 1);
}

bool courseChatShown(int subCourses, int lecturesOfFirst) { return subCourses > 0 && lecturesOfFirst > 0; }

QString cartAction(bool inCart, const QString &name, const QString &removeKey, const QString &addKey)
{
    const QString shown = name.trimmed();
    if (shown.isEmpty())
        return translate(inCart ? removeKey : addKey);
    // The name is filled in after the translation, so the lookup key stays the same for every
    // name.
    return translate(inCart ? QStringLiteral("Remove %1 from cart") : QStringLiteral("Add %1 to cart")).arg(shown);
}

// A window 920 wide gives an area of 500 by about 281.
QSizeF courseMediaSize(double windowWidth) { return {windowWidth / 1.84, windowWidth / 3.27}; }

} // namespace coursepages

namespace {
qint64 flag(const QVariantMap &m, const char *key) { return m.value(QLatin1String(key)).toLongLong(); }
QString text(const QVariantMap &m, const char *key) { return m.value(QLatin1String(key)).toString(); }
// The presence of an id decides whether a record exists, so a map with other fields but no id
// counts as no record.
bool hasRecord(const QVariantMap &m) { return m.value(QStringLiteral("id")).isValid(); }
int listSize(const QVariantMap &m, const char *key) { return int(m.value(QLatin1String(key)).toList().size()); }
} // namespace

QString CoursePageRules::courseLectureBar(bool isLoading, const QVariantMap &lecture)
{
    switch (coursepages::courseLectureBar(isLoading, hasRecord(lecture), flag(lecture, "is_purchased"),
                                          text(lecture, "price"))) {
    // The switch has no default, so a compiler can warn when LectureBar gains a value that is not
    // handled here.
    case coursepages::LectureBar::None: return QStringLiteral("none");
    case coursepages::LectureBar::FavoriteOnly: return QStringLiteral("favorite");
    case coursepages::LectureBar::Bar: break;
    }
    return QStringLiteral("bar");
}

bool CoursePageRules::lectureChatShown(const QVariantMap &lecture)
{
    return coursepages::lectureChatShown(hasRecord(lecture), flag(lecture, "is_blocked"), flag(lecture, "is_locked"),
                                         flag(lecture, "is_purchased"), text(lecture, "price"));
}

bool CoursePageRules::lectureFloatingBarShown(bool isLoading, const QVariantMap &lecture)
{
    return coursepages::lectureFloatingBarShown(isLoading, hasRecord(lecture), flag(lecture, "is_purchased"),
                                                text(lecture, "price"));
}

QString CoursePageRules::lecturePlayerContent(const QVariantMap &video, const QVariantMap &note)
{
    // Only the presence of the vimeo_uri key is tested. An empty text under that key still selects
    // "web".
    return coursepages::lecturePlayerContent(!video.isEmpty(), video.value(QStringLiteral("vimeo_uri")).isValid(),
                                             !note.isEmpty());
}

QVariantMap CoursePageRules::subCourseParts(bool isLoading, const QVariantMap &details)
{
    // The flags come from the nested sub_course map, but the lectures list sits beside it in
    // details.
    const QVariantMap sub = details.value(QStringLiteral("sub_course")).toMap();
    const auto parts = coursepages::subCourseParts(isLoading, hasRecord(sub), listSize(details, "lectures"),
                                                   flag(sub, "has_attendance"), flag(sub, "is_purchased"));
    return {{QStringLiteral("noContent"), parts.noContent},
            {QStringLiteral("services"), parts.services},
            {QStringLiteral("floatingBar"), parts.floatingBar}};
}

QVariantMap CoursePageRules::videoCover(int index, int count)
{
    const auto cover = coursepages::videoCover(index, count);
    return {{QStringLiteral("previous"), cover.previous}, {QStringLiteral("next"), cover.next}};
}

bool CoursePageRules::subCourseTapToggles(const QVariantMap &subCourse)
{
    // In this record the lectures are listed under "classes", not under "lectures" as in the
    // details map that subCourseParts reads.
    return coursepages::subCourseTapToggles(listSize(subCourse, "classes"), flag(subCourse, "has_attendance"),
                                            flag(subCourse, "is_purchased"));
}

bool CoursePageRules::courseChatShown(const QVariantMap &course)
{
    const QVariantList subs = course.value(QStringLiteral("sub_courses")).toList();
    // The empty check has to come before first(), which must not be called on an empty list.
    return coursepages::courseChatShown(int(subs.size()),
                                        subs.isEmpty() ? 0 : listSize(subs.first().toMap(), "classes"));
}
