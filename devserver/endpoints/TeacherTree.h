#pragma once

#include "DevServer.h"

#include <optional>

// The demo teacher's course tree for this run, seeded from teacher_courses.json at
// its first use and kept in DevServer::state() under "teacherTree" (so
// /__control/reset forgets it): "courses" (the list, in the order the list pages
// show), "contents" (a course's terms and services by course id), "classes" (a
// term's lectures by sub-course id), "active_classes", "lists_lite", "current_courses"
// (ids in their order) and "elements" (a lecture's element lists by lecture id).
namespace devserver::teachertree {
QJsonObject tree(DevServer &s);
void store(DevServer &s, const QJsonObject &tree);
// The request comes from the demo teacher.
bool isOwner(DevServer &s, const Request &r);
// A visitor's 401 or a student's 403 (the app reads it as an account in use
// elsewhere); none for a teacher, whose tree is empty unless he is the demo teacher.
std::optional<Reply> refusal(DevServer &s, const Request &r);
// The courses as the list shows them: the seeded ones with what the course form
// saved in this run laid over them, the form's new ones first.
QJsonArray courses(DevServer &s);
std::optional<QJsonObject> course(DevServer &s, qint64 id);
// The demo teacher's active classes, their texts in the request's language; none for another teacher.
QJsonArray activeClasses(DevServer &s, const Request &r);
// The bilingual `keys` of `o` that the client reads as texts, in the request's language.
QJsonObject localized(const Request &r, QJsonObject o, std::initializer_list<const char *> keys);
// "teacher/courses/show_order" and "teacher/delete_item" for the tree's words; the
// quiz's own words are answered by the quiz endpoints, which hand the others here.
Reply showOrder(DevServer &s, const Request &r);
Reply deleteItem(DevServer &s, const Request &r);
// "teacher/courses/elements/update" without a file: the element's names, descriptions and
// `can_share` change for the rest of the run (the lecture details show them).
Reply renameElement(DevServer &s, const Request &r);
// The demo lecture pages' details (5001 with every element state, 5003 without
// lists; TeacherLectureDemo.cpp); nothing for another id.
std::optional<QJsonObject> demoLecture(DevServer &s, const Request &r, qint64 id);
}
