#pragma once

#include "DevServer.h"

#include <optional>

namespace devserver {
// The course pages' demo records (courses 501-504, their sub-courses and lectures);
// nothing for other ids.
std::optional<QJsonObject> coursePagesCourse(const Request &r, int id);
std::optional<QJsonObject> coursePagesSubCourse(const Request &r, int id);
std::optional<QJsonObject> coursePagesLecture(const Request &r, int id);
}
