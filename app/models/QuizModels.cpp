/*
 * Maps the records of a quiz to JSON: questions with their answer choices, the student's stored
 * answer, scores, attempts and weak points. Each schema() returns a table built on its first call;
 * the table binds members to keys with a rule, then lists keys again in an order of its own. The
 * second list may be shorter than the first, so adding a field means deciding about both. The
 * tables nest: ReviewedQuestion holds a Question, which holds Answers, Media and a StudentAnswer,
 * and ScoreQuizze holds QuestionsScore, so a change to an inner table reaches the outer records
 * too.
 */
#include "models/QuizModels.h"
#include "models/ExtraRules.h"

namespace models::quizze {

using namespace ::models::rules;

const Schema<Answers> &Answers::schema()
{
    // correct is an optional number, not a bool. Testing the member itself only asks whether a
    // value is set, which is also true for 0; compare the number to learn the result.
    static const Schema<Answers> s{
        {field<&Answers::id, Int>("id"), field<&Answers::quizzId, Int>("quizz_id"),
         field<&Answers::quizzQuestionId, Int>("quizz_question_id"), field<&Answers::equation, TextOrEmpty>("equation"),
         field<&Answers::answer, NameRequired>("answer"), field<&Answers::correct, Int>("correct"),
         field<&Answers::createdAt, Text>("created_at"), field<&Answers::updatedAt, Text>("updated_at"),
         field<&Answers::image, Text>("image")},
        {"id", "quizz_id", "quizz_question_id", "equation", "answer", "correct", "created_at", "updated_at", "image"}};
    return s;
}

const Schema<StudentAnswer> &StudentAnswer::schema()
{
    // All members are optional, so a default-made StudentAnswer, such as the one a new Question
    // starts with, has no id and no quizz_answer_id. That is how code can tell it from a stored
    // answer.
    static const Schema<StudentAnswer> s{
        {field<&StudentAnswer::id, Int>("id"), field<&StudentAnswer::quizzQuestionId, Int>("quizz_question_id"),
         field<&StudentAnswer::quizzAnswerId, Int>("quizz_answer_id"), field<&StudentAnswer::quizzId, Int>("quizz_id"),
         field<&StudentAnswer::studentId, Int>("student_id"), field<&StudentAnswer::correct, Int>("correct"),
         field<&StudentAnswer::repeated, Int>("repeated"), field<&StudentAnswer::createdAt, Text>("created_at"),
         field<&StudentAnswer::updatedAt, Text>("updated_at")},
        {"id", "quizz_question_id", "quizz_answer_id", "quizz_id", "student_id", "correct", "repeated", "created_at",
         "updated_at"}};
    return s;
}

const Schema<Question> &Question::schema()
{
    // The keys quizz_name, student_answer_id and class_id are bound to members here but do not
    // appear in the second list. The two lists also differ in order: equation comes before
    // quizz_id here and after multi there. answers and media are optional lists wrapped in
    // whenPresent below, whereas student_answer is a plain member under the RecOrEmpty rule, so it
    // has no unset state of its own.
    static const Schema<Question> s{{field<&Question::id, Int>("id"),
                                     field<&Question::quizzName, Text>("quizz_name"),
                                     field<&Question::studentAnswerId, Int>("student_answer_id"),
                                     field<&Question::equation, TextOrEmpty>("equation"),
                                     field<&Question::quizzId, Int>("quizz_id"),
                                     field<&Question::question, NameRequired>("question"),
                                     field<&Question::multi, Int>("multi"),
                                     field<&Question::showOrder, Int>("show_order"),
                                     field<&Question::createdAt, Text>("created_at"),
                                     field<&Question::updatedAt, Text>("updated_at"),
                                     field<&Question::image, Text>("image"),
                                     field<&Question::classId, Int>("class_id"),
                                     field<&Question::isFlagged, Int>("is_flagged"),
                                     field<&Question::correctAnswerText, NameRequired>("correct_answer_text"),
                                     field<&Question::correctAnswerImage, Text>("correct_answer_image"),
                                     field<&Question::hint, Text>("hint"),
                                     field<&Question::videoId, Int>("video_id"),
                                     field<&Question::answers, ListIfPresent<Answers>>("answers"),
                                     field<&Question::hasNext, YesNo>("has_next"),
                                     field<&Question::hasMedia, YesNo>("has_media"),
                                     field<&Question::media, ListIfPresent<common::Media>>("media"),
                                     field<&Question::totalQuestion, Int>("total_question"),
                                     field<&Question::currentQuestion, Int>("current_question"),
                                     field<&Question::studentAnswer, RecOrEmpty<StudentAnswer>>("student_answer")},
                                    {"id",
                                     "quizz_id",
                                     "question",
                                     "multi",
                                     "equation",
                                     "show_order",
                                     "created_at",
                                     "updated_at",
                                     "is_flagged",
                                     "correct_answer_text",
                                     "correct_answer_image",
                                     "hint",
                                     "video_id",
                                     "image",
                                     whenPresent("answers"),
                                     "total_question",
                                     "current_question",
                                     "has_next",
                                     "has_media",
                                     whenPresent("media"),
                                     "student_answer"}};
    return s;
}

const Schema<QuestionsScore> &QuestionsScore::schema()
{
    // correct is a plain number that starts at 0 and has its own rule, Int0, where Answers and
    // StudentAnswer keep theirs optional under Int. The second list leaves out no, question_id and
    // is_flagged, and puts media last.
    static const Schema<QuestionsScore> s{
        {field<&QuestionsScore::id, Int>("id"), field<&QuestionsScore::no, Int>("no"),
         field<&QuestionsScore::questionId, Int>("question_id"), field<&QuestionsScore::showOrder, Int>("show_order"),
         field<&QuestionsScore::hasMedia, YesNo>("has_media"), field<&QuestionsScore::isFlagged, Int>("is_flagged"),
         field<&QuestionsScore::media, ListIfPresent<common::Media>>("media"),
         field<&QuestionsScore::correct, Int0>("correct")},
        {"id", "show_order", "has_media", "correct", whenPresent("media")}};
    return s;
}

const Schema<ScoreQuizze> &ScoreQuizze::schema()
{
    // score is a plain double that starts at 0, so an unset score and a real 0 look the same to a
    // reader of the struct. can_repeat and attempt are bound to members but are missing from the
    // second list.
    static const Schema<ScoreQuizze> s{
        {field<&ScoreQuizze::questions, ListIfPresent<QuestionsScore>>("questions"),
         field<&ScoreQuizze::score, Real>("score"), field<&ScoreQuizze::coins, Int>("coins"),
         field<&ScoreQuizze::canRepeat, Int>("can_repeat"), field<&ScoreQuizze::attempt, Int>("attempt")},
        {whenPresent("questions"), "score", "coins"}};
    return s;
}

const Schema<AttemptsModel> &AttemptsModel::schema()
{
    // mark is optional under RealIfPresent, unlike ScoreQuizze::score, so an attempt without a
    // mark stays apart from one marked 0. Check that it is set before doing sums with it.
    static const Schema<AttemptsModel> s{{field<&AttemptsModel::no, Int>("no"),
                                          field<&AttemptsModel::flaggedCount, Int>("flagged_count"),
                                          field<&AttemptsModel::questionsCount, Int>("questions_count"),
                                          field<&AttemptsModel::answeredQuestions, Int>("answered_questions"),
                                          field<&AttemptsModel::mark, RealIfPresent>("mark")},
                                         {"no", "flagged_count", "questions_count", "answered_questions", "mark"}};
    return s;
}

const Schema<ReviewedQuestion> &ReviewedQuestion::schema()
{
    // The record is a wrapper with a single key. Rec is used here where Question uses RecOrEmpty
    // for its student_answer, so the two nested records do not follow the same rule.
    static const Schema<ReviewedQuestion> s{{field<&ReviewedQuestion::question, Rec<Question>>("question")},
                                            {"question"}};
    return s;
}

const Schema<WeaknessModel> &WeaknessModel::schema()
{
    // color is kept as the bare number and the table states no range for it. By the note in the
    // header a value such as 5 counts as yellow, so code that picks a color needs a default
    // branch.
    static const Schema<WeaknessModel> s{
        {field<&WeaknessModel::id, Int>("id"), field<&WeaknessModel::showOrder, Int>("show_order"),
         field<&WeaknessModel::weaknessCount, Int>("weakness_count"), field<&WeaknessModel::color, Int>("color")},
        {"id", "show_order", "weakness_count", "color"}};
    return s;
}

} // namespace models::quizze
