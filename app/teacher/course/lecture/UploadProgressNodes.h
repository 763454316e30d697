#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The progress nodes of the realtime database: "video", "note" and "file"
// hold a child per lecture, "intro" one per teacher; each child holds one
// entry per file the server is processing. The client only clears a
// lecture's children and reads; "intro" is never cleared.
class UploadProgressNodes
{
public:
    enum class Node { Video, Note, File, Intro };

    static QString name(Node node);
    static std::optional<Node> fromName(const QString &name);
    // The card kind of a node's entries: 1 video, 2 note, 4 other file; 1 for intro.
    static int kind(Node node);
    // "video/17": the fixed name and the id's decimal digits; empty for an id below 1.
    static QString childPath(Node node, qint64 id);

    // Sets the lecture's child of "video", then "note", then "file" to no
    // value; nothing is awaited and a failed clearing only leaves the entries.
    static void clear(qint64 lectureId);
    // The number of direct children of the node (lectures or teachers with
    // entries), from one read; throws RealtimeDatabaseError.
    static QCoro::Task<int> count(Node node);
    // The number of entries in one child ("intro/201"), from one read of that
    // child only; 0 without a child. Throws RealtimeDatabaseError.
    static QCoro::Task<int> count(Node node, qint64 id);
};
