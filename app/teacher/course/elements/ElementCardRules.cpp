/*
 * Turns a lecture's elements into the inputs of their cards and decides what each card shows. A
 * record arrives from QML as a map, is read back into its model by cardInputs(), reduced by the
 * matching for... method to one common shape, and returned as a map. The remaining rules are
 * stateless: isReady() is worked out first and its result is passed to the shows... methods, so an
 * element that is not ready hides its views, duration, download and hidden mark together. Starting
 * a note's download and finding the downloaded file are also here.
 */
#include "teacher/course/elements/ElementCardRules.h"

#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "student/course/lecture/NoteDownload.h"
#include "teacher/course/elements/TeacherNoteDownload.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTeacherNotes)

namespace ld = models::lecture_details;

namespace {
// False for both an undefined and a null value coming from QML. An empty string can still count as
// given, so isReady() tests for that itself.
bool given(const QVariant &v) { return v.isValid() && !v.isNull(); }

template <class T>
std::optional<T> recordOf(const QVariantMap &map)
{
    // The map goes through JSON text so that the model's own reader builds and checks the record;
    // a map it refuses gives no value.
    const QByteArray bytes = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
    models::ReadResult<T> r = models::readBytes<T>(bytes);
    return r.ok() ? std::optional<T>(std::move(*r.value)) : std::nullopt;
}
} // namespace

QVariantMap ElementCardInputs::toMap() const
{
    QVariantMap m{{QStringLiteral("name"), name},           {QStringLiteral("lectureId"), lectureId},
                  {QStringLiteral("itemType"), itemType},   {QStringLiteral("kind"), kind},
                  {QStringLiteral("elementId"), elementId}, {QStringLiteral("isLive"), isLive}};
    // Optional values are left out of the map when unset, so a page can tell "unknown" from a real
    // zero or false: 0 views is inserted, unset views are not.
    if (duration)
        m.insert(QStringLiteral("duration"), *duration);
    if (link)
        m.insert(QStringLiteral("link"), *link);
    if (active)
        m.insert(QStringLiteral("active"), *active);
    if (views)
        m.insert(QStringLiteral("views"), *views);
    return m;
}

// Only an `isCompressed` equal to 0 blanks the link. Such a video gets an empty link even when it
// has a url, and isReady() then gives false for it.
ElementCardInputs ElementCardRules::forVideo(const ld::Video &video, qint64 lectureId)
{
    ElementCardInputs in;
    in.name = video.name.translated();
    in.lectureId = lectureId;
    in.duration = video.duration;
    in.itemType = QStringLiteral("Video");
    // A video the server has not compressed yet has no playable address.
    in.link = video.isCompressed == 0 ? QString() : video.url.value_or(QString());
    in.kind = Video;
    in.elementId = video.id.value_or(0);
    in.active = video.active;
    in.isLive = video.isLive == 1;
    in.views = video.watchedTimes;
    return in;
}

// A note without a url still gets a link, an empty one; isReady() does not look at it for this
// kind.
ElementCardInputs ElementCardRules::forNote(const ld::Note &note, qint64 lectureId)
{
    ElementCardInputs in;
    in.name = note.name.translated();
    in.lectureId = lectureId;
    in.itemType = QStringLiteral("Note");
    in.link = note.url.value_or(QString());
    in.kind = Note;
    in.elementId = note.id.value_or(0);
    in.active = note.active;
    in.views = note.watchedTimes;
    return in;
}

// Link, views and duration stay unset, so their keys are missing from the map and showsViews()
// gives false.
ElementCardInputs ElementCardRules::forOther(const ld::Other &other, qint64 lectureId)
{
    ElementCardInputs in;
    in.name = other.name.translated();
    in.lectureId = lectureId;
    in.itemType = QStringLiteral("OtherFile");
    in.kind = OtherFile;
    in.elementId = other.id.value_or(0);
    in.active = other.active;
    return in;
}

ElementCardInputs ElementCardRules::forQuiz(const ld::Quizze &quiz, qint64 lectureId)
{
    ElementCardInputs in;
    in.name = quiz.name.translated();
    in.lectureId = lectureId;
    in.itemType = QStringLiteral("Quizz");
    in.kind = Quiz;
    in.elementId = quiz.id.value_or(0);
    in.active = quiz.active;
    return in;
}

// An unknown kind and a record that cannot be read both give an empty map, so callers must be
// ready for missing keys.
QVariantMap ElementCardRules::cardInputs(int kind, const QVariantMap &record, int lectureId)
{
    std::optional<ElementCardInputs> in;
    switch (kind) {
    case Video:
        if (const auto v = recordOf<ld::Video>(record))
            in = forVideo(*v, lectureId);
        break;
    case Note:
        if (const auto n = recordOf<ld::Note>(record))
            in = forNote(*n, lectureId);
        break;
    case OtherFile:
        if (const auto o = recordOf<ld::Other>(record))
            in = forOther(*o, lectureId);
        break;
    case Quiz:
        if (const auto q = recordOf<ld::Quizze>(record))
            in = forQuiz(*q, lectureId);
        break;
    default: break;
    }
    return in ? in->toMap() : QVariantMap();
}

QString ElementCardRules::kindIcon(int kind)
{
    switch (kind) {
    case Video: return QStringLiteral("assets/images/video.svg");
    case Note: return QStringLiteral("assets/images/notesvg.svg");
    case OtherFile:
    case Quiz: return QStringLiteral("assets/images/other.svg");
    default: return {};
    }
}

// Only a video has to wait for its link; every other kind is ready at once, with or without one.
bool ElementCardRules::isReady(const QVariant &link, int kind)
{
    return kind != Video || (given(link) && !link.toString().isEmpty());
}

bool ElementCardRules::showsViews(bool ready, const QVariant &views) { return ready && given(views); }

QString ElementCardRules::viewsText(const QVariant &views)
{
    return given(views) ? constans().getShortViews(views.toLongLong()) : QString();
}

// An unset `active` is not taken as hidden: false gives true here, while true, null and undefined
// give false.
bool ElementCardRules::showsHidden(bool ready, const QVariant &active)
{
    return ready && given(active) && !active.toBool();
}

bool ElementCardRules::showsDuration(bool ready, int kind) { return ready && kind == Video; }

bool ElementCardRules::showsDownload(bool ready, int kind) { return ready && kind == Note; }

QString ElementCardRules::statusText(bool isLive)
{
    return translate(isLive ? QStringLiteral("Processing") : QStringLiteral("Compressing"));
}

QVariantMap ElementCardRules::settingsArguments(const QVariant &active, qint64 elementId, const QString &itemType,
                                                qint64 lectureId, int kind)
{
    // The "active" key is present even without a value; a null is passed on as an invalid variant,
    // so the receiver meets one form of "unknown".
    return {{QStringLiteral("active"), given(active) ? active : QVariant()},
            {QStringLiteral("id"), elementId},
            {QStringLiteral("itemType"), itemType},
            {QStringLiteral("classid"), lectureId},
            {QStringLiteral("typeFile"), kind}};
}

// Works on plain numbers, and its grouping differs from kindIcon(): 2 and 3 share the note picture
// here, while there OtherFile shares one with Quiz.
QString ElementCardRules::progressKindIcon(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("assets/images/video.svg");
    case 2:
    case 3: return QStringLiteral("assets/images/notesvg.svg");
    case 4: return QStringLiteral("assets/images/other.svg");
    default: return {};
    }
}

// Keeps the bar between empty and full: -0.2 gives 0, 0.4 stays 0.4 and 1.7 gives 1.
double ElementCardRules::barFill(double progress)
{
    // Written as a negated comparison because every comparison with NaN is false; `progress <= 0`
    // would let NaN through to the bar.
    if (!(progress > 0)) // NaN too
        return 0;
    return progress > 1 ? 1 : progress;
}

// Returns at once while the download runs on; a failure is only logged. A missing link is passed
// as an empty string.
void ElementCardRules::downloadNote(qint64 noteId, const QString &name, const QVariant &link)
{
    detach(TeacherNoteDownload::download(noteId, name, given(link) ? link.toString() : QString()), lcTeacherNotes,
           "note download", Report::Log);
}

QUrl ElementCardRules::downloadedNote(const QString &path)
{
    // canonicalFilePath() resolves links and ".." and is empty for a path that does not exist, so
    // both sides are compared as real locations and a missing folder or file is refused.
    const QString folder = QFileInfo(NoteDownload::folder()).canonicalFilePath();
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    // The added slash makes the match end at a folder boundary: with the folder "/a/notes",
    // "/a/notes/1.pdf" passes but "/a/notes2/1.pdf" does not.
    if (path.isEmpty() || folder.isEmpty() || real.isEmpty() || !file.isFile()
        || !real.startsWith(folder + QLatin1Char('/'))) {
        qCWarning(lcTeacherNotes) << "the viewer opens only a downloaded note";
        return {};
    }
    return QUrl::fromLocalFile(real);
}
