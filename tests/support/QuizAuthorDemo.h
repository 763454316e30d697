#pragma once

#include "models/teacher/CourseTeacherModels.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

// What the quiz authoring tests share about the stand-in's demo quiz 5011.
namespace quizdemo {

// Its lecture 5001 with its names, as the lecture page leaves it current.
inline models::teacher::Lectures lecture()
{
    models::teacher::Lectures lecture;
    lecture.id = 5001;
    lecture.name = Name{QString::fromUtf8("المحاضرة الأولى"), QStringLiteral("First lecture")};
    lecture.subCourseName = Name{QString::fromUtf8("الفصل الأول"), QStringLiteral("First term")};
    lecture.courseName = Name{QString::fromUtf8("الجبر"), QStringLiteral("Algebra")};
    return lecture;
}

// A multipart request's parts as "name=value", a file as "name@filename".
inline QStringList partsOf(const QJsonObject &request)
{
    QStringList out;
    for (const QJsonValue &p : request.value("parts").toArray()) {
        const QJsonObject o = p.toObject();
        out << (o.contains("filename") ? o.value("name").toString() + "@" + o.value("filename").toString()
                                       : o.value("name").toString() + "=" + o.value("value").toString());
    }
    return out;
}

} // namespace quizdemo
