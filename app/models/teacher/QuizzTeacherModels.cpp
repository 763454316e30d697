/*
 * Describes how a quiz is laid out in JSON as a tree: QuizzDetails holds questions, and a Question
 * holds its answers and media. The nesting comes from the List rules, which name the element type
 * and so depend on that type's own schema. Each member pointer is a template argument, so a
 * renamed member breaks the build, while a mistyped key string compiles without complaint.
 */
#include "models/teacher/QuizzTeacherModels.h"
#include "models/ExtraRules.h"

namespace models::teacher_quiz {

using namespace ::models::rules;

const Schema<Answer> &Answer::schema()
{
    // The two lists differ in order: the fields run answer, correct, equation, while the key list
    // runs equation, answer, correct. Keep the key list as it is when tidying the fields.
    static const Schema<Answer> s{
        {field<&Answer::id, Int>("id"), field<&Answer::quizzId, Int>("quizz_id"),
         field<&Answer::quizzQuestionId, Int>("quizz_question_id"), field<&Answer::answer, TextOrEmpty>("answer"),
         field<&Answer::correct, Int>("correct"), field<&Answer::equation, TextOrEmpty>("equation"),
         field<&Answer::createdAt, DateTimeRequired>("created_at"),
         field<&Answer::updatedAt, DateTimeRequired>("updated_at"), field<&Answer::deletedAt, AsSent>("deleted_at"),
         field<&Answer::answerAr, TextOrEmpty>("answer_ar")},
        {"id", "quizz_id", "quizz_question_id", "equation", "answer", "correct", "created_at", "updated_at",
         "deleted_at", "answer_ar"}};
    return s;
}

const Schema<Question> &Question::schema()
{
    // `multi` goes through Int and `has_media` through YesNo, matching a qint64 and a bool member.
    // Changing a member's type means changing its rule here too.
    static const Schema<Question> s{
        {field<&Question::id, Int>("id"), field<&Question::equation, TextOrEmpty>("equation"),
         field<&Question::quizzId, Int>("quizz_id"), field<&Question::question, TextOrEmpty>("question"),
         field<&Question::multi, Int>("multi"), field<&Question::showOrder, Int>("show_order"),
         field<&Question::createdAt, DateTimeRequired>("created_at"),
         field<&Question::updatedAt, DateTimeRequired>("updated_at"), field<&Question::deletedAt, AsSent>("deleted_at"),
         field<&Question::questionAr, TextOrEmpty>("question_ar"), field<&Question::answers, List<Answer>>("answers"),
         field<&Question::hasMedia, YesNo>("has_media"), field<&Question::media, List<common::Media>>("media")},
        {"id", "equation", "quizz_id", "question", "multi", "show_order", "created_at", "updated_at", "deleted_at",
         "question_ar", "answers", "has_media", "media"}};
    return s;
}

const Schema<QuizzDetails> &QuizzDetails::schema()
{
    // `active` is a yes/no value, while `can_repeat` and `is_purchased` stay integers, so code has
    // to compare those two with a number. `name` goes into a plain QString and `name_ar` into an
    // optional one, so only the Arabic name can be missing as such.
    static const Schema<QuizzDetails> s{
        {field<&QuizzDetails::id, Int>("id"), field<&QuizzDetails::name, AnyText>("name"),
         field<&QuizzDetails::canRepeat, Int>("can_repeat"), field<&QuizzDetails::semesterId, Int>("semester_id"),
         field<&QuizzDetails::courseId, Int>("course_id"), field<&QuizzDetails::subCourseId, Int>("sub_course_id"),
         field<&QuizzDetails::classId, Int>("class_id"), field<&QuizzDetails::parentId, Int>("parent_id"),
         field<&QuizzDetails::active, YesNo>("active"), field<&QuizzDetails::createdAt, DateTimeRequired>("created_at"),
         field<&QuizzDetails::updatedAt, DateTimeRequired>("updated_at"),
         field<&QuizzDetails::deletedAt, AsSent>("deleted_at"), field<&QuizzDetails::nameAr, Text>("name_ar"),
         field<&QuizzDetails::questions, List<Question>>("questions"),
         field<&QuizzDetails::isPurchased, Int>("is_purchased"),
         field<&QuizzDetails::totalQuestions, Int>("total_questions"),
         field<&QuizzDetails::answeredQuestions, Int>("answered_questions"), field<&QuizzDetails::mark, Int>("mark")},
        {"id", "name", "can_repeat", "semester_id", "course_id", "sub_course_id", "class_id", "parent_id", "active",
         "created_at", "updated_at", "deleted_at", "name_ar", "questions", "is_purchased", "total_questions",
         "answered_questions", "mark"}};
    return s;
}

} // namespace models::teacher_quiz
