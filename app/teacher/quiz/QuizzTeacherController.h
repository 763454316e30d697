#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/widgets/shared/DragDropGroups.h"
#include "models/teacher/QuizzTeacherModels.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/quiz/MathField.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <QtQml/qqmlregistration.h>

class MultipartForm;

// One of the rest answers (the answers besides the correct one) with the key
// the forms find it by: a number of its own from a counter, never repeated
// and apart from the server's ids, so two answers with the same text (or
// none) stay two, and one added to a saved question can be edited too.
struct RestAnswer : models::teacher_quiz::Answer
{
    qint64 key = 0;
};

// The quiz a teacher writes for a lecture: its names and replays, the
// questions with their order, and the inputs of the question form that is
// open, shared by the quiz page, its sheets and both question forms.
// Texts of questions and answers are the editors' HTML; equations are TeX.
// Every emptiness check and name fallback reads the visible text.
class QuizzTeacherController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the quiz route's binding")

    // ---- the inputs ----
    PEXA_PROPERTY(QString, nameEnController, setNameEnController);
    PEXA_PROPERTY(QString, nameArController, setNameArController);
    PEXA_PROPERTY(QString, replaysController, setReplaysController);
    PEXA_PROPERTY(QString, questionEnController, setQuestionEnController);
    PEXA_PROPERTY(QString, questionArController, setQuestionArController);
    PEXA_PROPERTY(QString, questionEquationController, setQuestionEquationController);
    PEXA_PROPERTY(QString, correctAnswerEnController, setCorrectAnswerEnController);
    PEXA_PROPERTY(QString, correctAnswerArController, setCorrectAnswerArController);
    PEXA_PROPERTY(QString, correctAnswerEquationController, setCorrectAnswerEquationController);
    PEXA_PROPERTY(QString, restAnswerEnController, setRestAnswerEnController);
    PEXA_PROPERTY(QString, restAnswerArController, setRestAnswerArController);
    PEXA_PROPERTY(QString, restAnswerEquationController, setRestAnswerEquationController);
    // The formulas of the three equations, edited in place by the formula sheet.
    Q_PROPERTY(MathField *questionMath READ questionMath CONSTANT)
    Q_PROPERTY(MathField *correctAnswerMath READ correctAnswerMath CONSTANT)
    Q_PROPERTY(MathField *restAnswerMath READ restAnswerMath CONSTANT)

    // ---- the quiz ----
    Q_PROPERTY(CourseTeacherController *courseTeacherController READ courseTeacherController CONSTANT)
    // The quiz as last loaded, without its questions, which are `questions`.
    Q_PROPERTY(QVariantMap quizzDetails READ quizzDetailsMap NOTIFY quizzDetailsChanged)
    Q_PROPERTY(RecordListModel *questions READ questionsModel CONSTANT)
    PEXA_PROPERTY(int, currentQuizz, setCurrentQuizz) = 0;
    // The draggable question list: one group of question cards and a blank item after them.
    Q_PROPERTY(DragDropGroups *questionLists READ questionLists CONSTANT)
    Q_PROPERTY(QList<int> questionIds READ questionIds NOTIFY questionIdsChanged)
    // The rest answers of the open form; rows carry `key` besides the answer's fields.
    Q_PROPERTY(RecordListModel *listAnswer READ listAnswerModel CONSTANT)

    // ---- the image and the choices ----
    PEXA_PROPERTY(bool, hasImage, setHasImage) = false;
    PEXA_PROPERTY(QString, imageName, setImageName);
    // A file chosen in the open form; empty when none was.
    PEXA_PROPERTY(QString, imagePath, setImagePath);
    PEXA_PROPERTY(QString, loadedImageName, setLoadedImageName);
    PEXA_PROPERTY(int, correctAnswerId, setCorrectAnswerId) = 0;
    PEXA_PROPERTY(bool, isRightCorrect, setIsRightCorrect) = false;
    PEXA_PROPERTY(bool, isWrongCorrect, setIsWrongCorrect) = false;
    // A quiz load or a deletion runs; true until the first load ends.
    PEXA_PROPERTY(bool, isLoading, setIsLoading) = true;
    // A create, update, publish or question save runs.
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    using QuizzDetails = models::teacher_quiz::QuizzDetails;
    using Question = models::teacher_quiz::Question;
    using Answer = models::teacher_quiz::Answer;

    static constexpr qreal kBlankHeight = 300;
    // The card kind of a question in `questionLists`.
    static const QString kQuestionCard;

    // Takes the registered CourseTeacherController: it must be there first.
    explicit QuizzTeacherController(QObject *parent = nullptr);
    ~QuizzTeacherController() override;

    // Resets the question form: its inputs, formulas, editors, image and rest
    // answers. The quiz, its names, the order and the true/false choice stay.
    Q_INVOKABLE void onInit() override;

    // ---- requests (the pages' states await them); a transport failure is thrown after the clean-up ----
    QCoro::Task<> getInitData(int quizzId);
    QCoro::Task<> createQuizz(int classId);
    QCoro::Task<> updateQuizz();
    // True when the server published it.
    QCoro::Task<bool> publishQuizz();
    // A save goes on only when the server took it: a refused one keeps the form.
    QCoro::Task<> createMultiAnswerQuestion(bool addAnother);
    QCoro::Task<> updateMultiAnswerQuestion(int questionId, bool addAnother);
    QCoro::Task<> createRightRongQuestion(bool addAnother);
    QCoro::Task<> updateRightRongQuestion(int questionId, bool addAnother);
    QCoro::Task<> showOrder(QList<int> ids);
    // True when the server deleted it.
    QCoro::Task<bool> deleteItem(int id, QString type);
    QCoro::Task<> pickFile();

    // ---- the form ----
    Q_INVOKABLE void initMultiAnswerQuestion(int questionId);
    Q_INVOKABLE void initRightWrongQuestion(int questionId);
    Q_INVOKABLE void removeFile();
    // Rest answers, found by their key.
    Q_INVOKABLE void addAnswerTolistAnswer();
    Q_INVOKABLE void addAnswerToCurrentQuesstion(int questionId);
    Q_INVOKABLE void updateListAnswer(qint64 key, const QString &en, const QString &ar, const QString &equation);
    Q_INVOKABLE void updateAnswer(qint64 key, int questionId, const QString &en, const QString &ar,
                                  const QString &equation);
    Q_INVOKABLE void deleteAnswer(qint64 key);
    // A saved answer goes once the server deleted it; one not saved yet goes at once.
    QCoro::Task<> deleteAnswerFromCurrentQuestion(qint64 key);

    // ---- the question list ----
    Q_INVOKABLE void updateContentQuestion();
    // A card dragged: it moves, and so do its id and its question; the order goes to the server.
    Q_INVOKABLE void onItemReorderCurrentCourses(int oldItem, int oldGroup, int newItem, int newGroup);
    Q_INVOKABLE void onListReorderCurrentCourses(int oldGroup, int newGroup);

    MathField *questionMath() const { return m_questionMath; }
    MathField *correctAnswerMath() const { return m_correctAnswerMath; }
    MathField *restAnswerMath() const { return m_restAnswerMath; }
    CourseTeacherController *courseTeacherController() const { return m_courseTeacher; }
    const QuizzDetails &quizzDetails() const { return m_quizzDetails; }
    QVariantMap quizzDetailsMap() const;
    RecordList<Question> &questions() { return m_questions; }
    RecordListModel *questionsModel() { return &m_questions; }
    DragDropGroups *questionLists() const { return m_questionLists; }
    QList<int> questionIds() const { return m_questionIds; }
    RecordList<RestAnswer> &listAnswer() { return m_listAnswer; }
    RecordListModel *listAnswerModel() { return &m_listAnswer; }
    bool saving() const { return m_saving > 0; }

Q_SIGNALS:
    void quizzDetailsChanged();
    void questionIdsChanged();
    void savingChanged();
    // The six rich-text editors of the forms empty themselves.
    void editorsReset();
    // The question-type sheet is to open (the quiz page shows it).
    void questionTypeSheetRequested();

private:
    class Saving;

    int lectureId() const;
    // Sends the quiz's names (each falling back on the other) and replays after `idKey`; the
    // reply's id (0 when it has none) once saved.
    QCoro::Task<std::optional<qint64>> sendQuizz(QString path, QString idKey, int id);
    void addQuestionNames(MultipartForm &form) const;
    // The correct answer as answer 0, then the rest; with their ids for an update.
    void addAnswers(MultipartForm &form, bool withIds) const;
    void openLecture();
    void openQuestionTypeSheet();
    // `image`: the chosen file when `sendFile` and one is chosen, else an empty
    // text. False, with a red message, when the chosen file cannot be read.
    bool addImage(MultipartForm &form, bool sendFile) const;
    QCoro::Task<bool> sendQuestion(QString path, MultipartForm form);
    // Sends a question's form; once saved, publishes the quiz or (`addAnother`) reloads quiz
    // `reloadId` and asks for the next question's type.
    QCoro::Task<> saveQuestion(QString path, MultipartForm form, bool multipleChoice, bool addAnother, int reloadId);
    void setQuizz(QuizzDetails quizz);
    void setQuestionIds(QList<int> ids);
    void loadQuestionTexts(const Question &question);
    int questionRow(int questionId) const;
    // The edited question's answers changed: its record in both places.
    void changeEditedAnswers(const std::function<void(QList<Answer> &, QList<qint64> &)> &change);
    RestAnswer restAnswer(const Answer &answer);
    qint64 nextKey() { return ++m_lastKey; }

    MathField *m_questionMath;
    MathField *m_correctAnswerMath;
    MathField *m_restAnswerMath;
    QPointer<CourseTeacherController> m_courseTeacher;
    QuizzDetails m_quizzDetails;
    RecordList<Question> m_questions;
    DragDropGroups *m_questionLists;
    QList<int> m_questionIds;
    RecordList<RestAnswer> m_listAnswer;
    int m_saving = 0;
    qint64 m_lastKey = 0;
    // The saved question a form edits, with the keys of its answers in their order.
    int m_editedQuestion = 0;
    QList<qint64> m_editedKeys;
};

namespace QuizzTeacherControllerBinding {
// One QuizzTeacherController for the route, made at its first lookup.
void dependencies();
} // namespace QuizzTeacherControllerBinding
