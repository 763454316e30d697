#pragma once

#include "models/Media.h"
#include "models/Record.h"

namespace models::quizze {

// One answer choice of a question.
struct Answers
{
    std::optional<qint64> id{};
    std::optional<qint64> quizzId{};
    std::optional<qint64> quizzQuestionId{};
    QString equation{};
    Name answer{};
    std::optional<qint64> correct{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    std::optional<QString> image{};
    PEXA_RECORD(Answers)
};

// The answer stored for a question.
struct StudentAnswer
{
    std::optional<qint64> id{};
    std::optional<qint64> quizzQuestionId{};
    std::optional<qint64> quizzAnswerId{};
    std::optional<qint64> quizzId{};
    std::optional<qint64> studentId{};
    std::optional<qint64> correct{};
    std::optional<qint64> repeated{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    PEXA_RECORD(StudentAnswer)
};

// One question of an attempt as the student sees it.
struct Question
{
    std::optional<qint64> id{};
    std::optional<QString> quizzName{};
    std::optional<qint64> studentAnswerId{};
    QString equation{};
    std::optional<qint64> quizzId{};
    Name question{};
    std::optional<qint64> multi{};
    std::optional<qint64> showOrder{};
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    std::optional<QString> image{};
    std::optional<qint64> classId{};
    std::optional<qint64> isFlagged{};
    Name correctAnswerText{};
    std::optional<QString> correctAnswerImage{};
    std::optional<QString> hint{};
    std::optional<qint64> videoId{};
    std::optional<QList<Answers>> answers{};
    std::optional<bool> hasNext{};
    std::optional<bool> hasMedia{};
    std::optional<QList<common::Media>> media{};
    std::optional<qint64> totalQuestion{};
    std::optional<qint64> currentQuestion{};
    StudentAnswer studentAnswer{};
    PEXA_RECORD(Question)
};

// The result of one question of an attempt.
struct QuestionsScore
{
    std::optional<qint64> id{};
    std::optional<qint64> no{};
    std::optional<qint64> questionId{};
    std::optional<qint64> showOrder{};
    std::optional<bool> hasMedia{};
    std::optional<qint64> isFlagged{};
    std::optional<QList<common::Media>> media{};
    qint64 correct{};
    PEXA_RECORD(QuestionsScore)
};

// The score of a finished attempt.
struct ScoreQuizze
{
    std::optional<QList<QuestionsScore>> questions{};
    double score{};
    std::optional<qint64> coins{};
    std::optional<qint64> canRepeat{};
    std::optional<qint64> attempt{};
    PEXA_RECORD(ScoreQuizze)
};

// One attempt of a quiz: its number, how far it went and its mark in percent.
struct AttemptsModel
{
    std::optional<qint64> no{};
    std::optional<qint64> flaggedCount{};
    std::optional<qint64> questionsCount{};
    std::optional<qint64> answeredQuestions{};
    // Whole or real: a mark of 66.5 is a mark, not a broken list.
    std::optional<double> mark{};
    PEXA_RECORD(AttemptsModel)
};

// One question of a past attempt as the review pages show it: the question under `question`.
struct ReviewedQuestion
{
    Question question{};
    PEXA_RECORD(ReviewedQuestion)
};

// A question the student keeps answering wrongly.
struct WeaknessModel
{
    std::optional<qint64> id{};
    std::optional<qint64> showOrder{};
    std::optional<qint64> weaknessCount{};
    std::optional<qint64> color{}; // 1 red, 2 blue, else yellow
    PEXA_RECORD(WeaknessModel)
};

} // namespace models::quizze
