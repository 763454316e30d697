/*
 * Holds a quiz as a tree of values: the quiz owns its questions, and each question owns its
 * answers and media. Copying a QuizzDetails therefore gives an independent quiz that can be edited
 * without touching the first. The ids that point upwards, such as quizzId, are plain numbers and
 * nothing here keeps them in step with the nesting.
 */
#pragma once

#include "models/Media.h"
#include "models/Record.h"

namespace models::teacher_quiz {

// One answer of a question; `correct` 1 marks the right one (empty reads as wrong).
struct Answer
{
    std::optional<qint64> id{};
    std::optional<qint64> quizzId{};
    std::optional<qint64> quizzQuestionId{};
    // A plain QString cannot tell a missing text from an empty one; the optional members around it
    // can.
    QString answer{};
    std::optional<qint64> correct{};
    QString equation{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    // Kept as raw Json, so code that needs a date has to interpret it itself.
    std::optional<Json> deletedAt{};
    QString answerAr{};
    PEXA_RECORD(Answer)
};

struct Question
{
    std::optional<qint64> id{};
    QString equation{};
    std::optional<qint64> quizzId{};
    QString question{};
    std::optional<qint64> multi{};
    std::optional<qint64> showOrder{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<Json> deletedAt{};
    QString questionAr{};
    QList<Answer> answers{};
    std::optional<bool> hasMedia{};
    QList<common::Media> media{};
    PEXA_RECORD(Question)
};

// A lecture's quiz as the teacher's editor loads it.
struct QuizzDetails
{
    std::optional<qint64> id{};
    QString name{};
    std::optional<qint64> canRepeat{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> subCourseId{};
    std::optional<qint64> classId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<Json> deletedAt{};
    std::optional<QString> nameAr{};
    QList<Question> questions{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> totalQuestions{};
    std::optional<qint64> answeredQuestions{};
    std::optional<qint64> mark{};
    PEXA_RECORD(QuizzDetails)
};

} // namespace models::teacher_quiz
