/*
 * Acts after an endpoint has answered: two observers pick out accepted uploads, and start creates
 * the realtime entry together with a timer-driven Job that raises its progress. When an element's
 * Job ends, its callback stores the record in the server's run state and passes it to the course
 * tree's hook, if one is set. Intro videos end without a callback. Jobs belong to the Realtime
 * object and callbacks write to the DevServer, so everything here ends with a reset or with the
 * server.
 */
#include "DevServer.h"
#include "Realtime.h"
#include "RunState.h"

#include <QTimer>

// The server's processing of uploaded files, acted out: an accepted element
// upload with a file ("teacher/courses/elements/create" or ".../update")
// writes an entry {id: the file name, progress: "0.00"} under "video", "note"
// or "file" / the lecture, which rises 10 points a tick (1 s, or
// /__control/rtdb's "tick_ms") to "100.00"; then the element joins the
// lecture (courseTree().elementReady, and finishedElements()). A course's
// intro video (create or update) does the same under "intro" / the teacher.
namespace devserver {
namespace {
// Key in DevServer::state(). Below it lie the lecture ids, and below each the lists "videos",
// "notes" and "others".
const QString kFinished = QStringLiteral("processedElements");

// The status alone is not enough, since fail() answers 200 by default with "success": false.
bool accepted(const Reply &reply)
{
    return reply.status == 200 && QJsonDocument::fromJson(reply.body).object().value(QLatin1String("success")).toBool();
}

// One file in processing; it belongs to the realtime database, so a reset ends it.
class Job : public QObject
{
public:
    Job(Realtime &realtime, QString entryPath, std::function<void()> done)
        : QObject(&realtime), m_realtime(realtime), m_path(std::move(entryPath)), m_done(std::move(done))
    {
        // Realtime::reset finds running jobs by this name and deletes them; a name changed only
        // here would let jobs run on into the next run.
        setObjectName(QStringLiteral("processing"));
        // Read once, so a later "tick_ms" affects only jobs started after it.
        m_timer.setInterval(realtime.tickMs());
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }

private:
    void tick()
    {
        m_points = std::min(100, m_points + 10);
        // Reads the entry afresh on each tick. Writing without this check would bring back an
        // entry the client has deleted.
        QJsonObject entry = m_realtime.value(m_path).toObject();
        if (entry.isEmpty()) {
            // The client cleared the lecture meanwhile: the file goes on without an entry.
            if (m_points < 100)
                return;
        } else {
            entry.insert(QStringLiteral("progress"), QStringLiteral("%1.00").arg(m_points));
            m_realtime.set(m_path, entry);
        }
        if (m_points < 100)
            return;
        m_timer.stop();
        if (m_done)
            m_done();
        // Deferred, because this runs inside the signal of m_timer, which is a member and would be
        // destroyed while still emitting.
        deleteLater();
    }

    Realtime &m_realtime;
    QString m_path;
    std::function<void()> m_done;
    QTimer m_timer;
    int m_points = 0;
};

// The entry is written before the Job exists, so streams see it at "0.00" and the first tick finds
// it. The Job needs no owner here: it is a child of the database and deletes itself when done.
void start(DevServer &s, const QString &child, const QString &fileName, std::function<void()> done)
{
    Realtime &rt = s.realtime();
    const QString path = child + QLatin1Char('/') + rt.newKey();
    rt.set(path, QJsonObject{{QStringLiteral("id"), fileName}, {QStringLiteral("progress"), QStringLiteral("0.00")}});
    new Job(rt, path, std::move(done));
}

// Built at upload time, while the request is at hand, for use when processing ends. A kind other
// than "video" or "note" gets only a url, and a form field that was not sent becomes an empty
// string or 0.
QJsonObject elementRecord(DevServer &s, const Request &r, const QString &kind, qint64 id, qint64 lecture,
                          const QHash<QString, QString> &fields)
{
    QJsonObject e{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), QJsonObject{{QStringLiteral("en"), fields.value(QStringLiteral("name_en"))},
                                             {QStringLiteral("ar"), fields.value(QStringLiteral("name_ar"))}}},
        {QStringLiteral("class_id"), lecture},
        {QStringLiteral("active"), true}};
    if (kind == QLatin1String("video")) {
        e.insert(QStringLiteral("url"), s.restRoot(r) + QStringLiteral("host/video/%1").arg(id));
        e.insert(QStringLiteral("is_compressed"), 1);
        e.insert(QStringLiteral("is_live"), 0);
        e.insert(QStringLiteral("duration"), QStringLiteral("00:00:04"));
        e.insert(QStringLiteral("watched_times"), 0);
    } else if (kind == QLatin1String("note")) {
        e.insert(QStringLiteral("url"), s.restRoot(r) + QStringLiteral("files/note.pdf"));
        e.insert(QStringLiteral("can_share"), fields.value(QStringLiteral("can_share")).toLongLong());
        e.insert(QStringLiteral("watched_times"), 0);
        e.insert(QStringLiteral("description"),
                 QJsonObject{{QStringLiteral("en"), fields.value(QStringLiteral("description_en"))},
                             {QStringLiteral("ar"), fields.value(QStringLiteral("description_ar"))}});
    } else {
        e.insert(QStringLiteral("url"), s.restRoot(r) + QStringLiteral("files/note.pdf"));
    }
    return e;
}

void keepFinished(DevServer &s, qint64 lecture, const QString &kind, const QJsonObject &element)
{
    const QString list = kind == QLatin1String("video")  ? QStringLiteral("videos")
                         : kind == QLatin1String("note") ? QStringLiteral("notes")
                                                         : QStringLiteral("others");
    // JSON values are copied out, so a change to the list reaches the state only because each
    // level is inserted back below, from the inside out.
    QJsonObject all = s.state().value(kFinished).toObject();
    QJsonObject ofLecture = all.value(QString::number(lecture)).toObject();
    QJsonArray items = ofLecture.value(list).toArray();
    // A replaced file keeps its element: the record is renewed in place.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).toObject().value(QLatin1String("id")) == element.value(QLatin1String("id")))
            items.removeAt(i--);
    items.append(element);
    ofLecture.insert(list, items);
    all.insert(QString::number(lecture), ofLecture);
    s.state().insert(kFinished, all);
}

// Asks the course tree first, then searches the uploads finished in this run, where the lecture id
// is the object key. Returns 0 when neither knows the element.
qint64 lectureOfElement(DevServer &s, qint64 elementId)
{
    if (courseTree().lectureOfElement)
        if (const qint64 lecture = courseTree().lectureOfElement(s, elementId); lecture > 0)
            return lecture;
    const QJsonObject all = s.state().value(kFinished).toObject();
    for (auto it = all.begin(); it != all.end(); ++it)
        for (const QJsonValue &list : it.value().toObject())
            for (const QJsonValue &e : list.toArray())
                if (e.toObject().value(QLatin1String("id")).toInteger() == elementId)
                    return it.key().toLongLong();
    return 0;
}

void elementUploaded(DevServer &s, const Request &r, const Reply &reply)
{
    const bool create = r.path == QLatin1String("teacher/courses/elements/create");
    if ((!create && r.path != QLatin1String("teacher/courses/elements/update")) || !accepted(reply))
        return;
    QString kind, fileName;
    // The part's name becomes the kind, which also names the realtime node. If several files
    // match, the last one counts.
    for (const Request::Part &p : r.multipartParts())
        if (p.isFile
            && (p.name == QLatin1String("video") || p.name == QLatin1String("note")
                || p.name == QLatin1String("file"))) {
            kind = p.name;
            fileName = p.fileName;
        }
    if (kind.isEmpty())
        return; // a live video or a rename: nothing to process
    const QHash<QString, QString> fields = r.formFields();
    const qint64 teacher = run::user(s, r).value(QLatin1String("id")).toInteger();
    // Survives a reset, so ids don't repeat while the process lives; the first element gets 8001.
    static qint64 nextElement = 8000;
    const qint64 id = create ? ++nextElement : fields.value(QStringLiteral("id")).toLongLong();
    // A new element names its lecture in the form, while an update sends only its own id, from
    // which the lecture is looked up. A missing or non-numeric field gives 0 and is refused below.
    const qint64 lecture = create ? fields.value(QStringLiteral("class_id")).toLongLong() : lectureOfElement(s, id);
    if (lecture <= 0 || teacher <= 0) {
        qWarning("devserver: an upload for no known lecture is not processed");
        return;
    }
    // Must precede start: the database lets only a lecture's owner read its entries, so without an
    // owner the teacher could not follow the progress.
    s.realtime().adoptLecture(lecture, teacher);
    const QJsonObject element = elementRecord(s, r, kind, id, lecture, fields);
    DevServer *server = &s;
    // Runs many ticks later, when the request is gone, so it captures copies. The server pointer
    // stays valid because the server owns the database, which owns the job.
    start(s, kind + QLatin1Char('/') + QString::number(lecture), fileName, [server, lecture, kind, element] {
        keepFinished(*server, lecture, kind, element);
        // The hook is optional, and calling an empty std::function throws.
        if (courseTree().elementReady)
            courseTree().elementReady(*server, lecture, kind, element);
    });
}

void introUploaded(DevServer &s, const Request &r, const Reply &reply)
{
    if ((r.path != QLatin1String("teacher/courses/create") && r.path != QLatin1String("teacher/courses/update"))
        || !accepted(reply))
        return;
    QString fileName;
    for (const Request::Part &p : r.multipartParts())
        if (p.isFile && p.name == QLatin1String("intro_video"))
            fileName = p.fileName;
    const qint64 teacher = run::user(s, r).value(QLatin1String("id")).toInteger();
    // A course saved without a new intro video has nothing to process.
    if (fileName.isEmpty() || teacher <= 0)
        return;
    // Filed under the teacher's id, not the course's, as that is what the access check compares
    // for "intro". The empty callback is skipped by the Job.
    start(s, QStringLiteral("intro/%1").arg(teacher), fileName, {});
}
} // namespace

// An unknown lecture gives an empty object, as each lookup on a missing key does.
QJsonObject finishedElements(DevServer &s, qint64 lectureId)
{
    return s.state().value(kFinished).toObject().value(QString::number(lectureId)).toObject();
}

// Both observers are called for each answered REST request, which is why they test the path before
// anything else.
DEVSERVER_OBSERVERS(elementUploaded, introUploaded)
}
