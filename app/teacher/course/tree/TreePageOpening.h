#pragma once

#include "core/state/Detached.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/TeacherCourseLog.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>

namespace teachertree {
// A tree page's opening: the header, then the contents, asked only once the header
// came. False when either failed (logged); a failed header lowers the tree's flag,
// as no contents load follows to lower it.
inline QCoro::Task<bool> openInTurn(QPointer<CourseTeacherController> tree, QCoro::Task<> header,
                                    std::function<QCoro::Task<>()> contents, const char *headerWhat,
                                    const char *contentsWhat)
{
    auto first = reported(std::move(header), lcTeacherCourse, headerWhat, Report::Log);
    const bool headerLoaded = co_await std::move(first);
    if (!tree)
        co_return false;
    if (!headerLoaded) {
        tree->setIsLoading(false);
        co_return false;
    }
    auto second = reported(contents(), lcTeacherCourse, contentsWhat, Report::Log);
    co_return co_await std::move(second);
}
} // namespace teachertree
