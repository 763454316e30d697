#pragma once

#include "student/course/CourseController.h"

// The quiz card `id` of the lecture the course controller holds, else `otherwise`
// (the stand-in's quizzes that stand on no card).
inline models::lecture_details::Quizze quizCard(const CourseController &course, qint64 id,
                                                models::lecture_details::Quizze otherwise)
{
    for (const auto &q : course.lectureData().quizzes)
        if (q.id == id)
            return q;
    otherwise.id = id;
    return otherwise;
}
