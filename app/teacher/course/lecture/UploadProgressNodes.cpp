/*
 * Maps the progress nodes to their database names, card kinds and child paths, and clears or
 * counts what is stored there. name() is the one source of the names: fromName searches through
 * it, and the paths are built from it. An id below 1 has no path, and clear and count both stop on
 * it before reaching the database.
 */
#include "teacher/course/lecture/UploadProgressNodes.h"

#include "core/services/RealtimeDatabase.h"
#include "core/services/ServiceLocator.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProgressNodes, "pexa.teacher.progress")

QString UploadProgressNodes::name(Node node)
{
    switch (node) {
    case Node::Video: return QStringLiteral("video");
    case Node::Note: return QStringLiteral("note");
    case Node::File: return QStringLiteral("file");
    case Node::Intro: return QStringLiteral("intro");
    }
    return {};
}

std::optional<UploadProgressNodes::Node> UploadProgressNodes::fromName(const QString &name)
{
    // A new Node value has to be added to this list too, or its name is not found.
    for (Node n : {Node::Video, Node::Note, Node::File, Node::Intro})
        if (name == UploadProgressNodes::name(n))
            return n;
    return std::nullopt;
}

int UploadProgressNodes::kind(Node node)
{
    switch (node) {
    case Node::Note: return 2;
    case Node::File: return 4;
    case Node::Video:
    case Node::Intro: return 1;
    }
    return 0;
}

QString UploadProgressNodes::childPath(Node node, qint64 id)
{
    return id > 0 ? name(node) + QLatin1Char('/') + QString::number(id) : QString();
}

void UploadProgressNodes::clear(qint64 lectureId)
{
    if (lectureId <= 0) {
        qCWarning(lcProgressNodes) << "no lecture to clear the progress of";
        return;
    }
    RealtimeDatabase &db = locator().get<RealtimeDatabase>();
    // Intro is keyed by teacher, so a lecture's id would address a teacher's entries there.
    for (Node n : {Node::Video, Node::Note, Node::File})
        db.remove(childPath(n, lectureId));
}

QCoro::Task<int> UploadProgressNodes::count(Node node)
{
    auto read = locator().get<RealtimeDatabase>().read(name(node));
    const QJsonValue value = co_await std::move(read);
    // A value that is no object, such as null for an absent node, turns into an empty object and
    // counts as 0.
    co_return int(value.toObject().size());
}

QCoro::Task<int> UploadProgressNodes::count(Node node, qint64 id)
{
    const QString path = childPath(node, id);
    if (path.isEmpty())
        co_return 0;
    auto read = locator().get<RealtimeDatabase>().read(path);
    const QJsonValue value = co_await std::move(read);
    co_return int(value.toObject().size());
}
