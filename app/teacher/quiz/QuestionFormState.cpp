/*
 * Sits between the question pages' editors and the quiz controller, which holds the texts. Each
 * editor is tied to one named controller property, so what is typed lands there and a save passes
 * no texts along. A press on a save button goes through save(), then through the form's own
 * submit(), which checks the controller's values and hands one of its save coroutines to start().
 * The route's arguments have to be set before that, as they decide between creating and updating a
 * question.
 */
#include "teacher/quiz/QuestionFormState.h"

#include "core/router/RouteNames.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "teacher/quiz/QuizzSheets.h"
#include "teacher/quiz/QuizzTeacherLog.h"

QuestionFormState::QuestionFormState(const QString &title, QObject *parent)
    : QObject(parent), m_quiz(ControllerRegistry::instance().findOrNull<QuizzTeacherController>()), m_title(title)
{
    // The form can still be built: its editors then stand alone, and the actions that need the
    // controller return at once.
    if (!m_quiz)
        qCWarning(lcQuizAuthor) << "a question form without the quiz controller";
    m_questionEn = follow("questionEnController");
    m_questionAr = follow("questionArController");
    if (m_quiz) {
        // The crumbs are computed on each read, so each thing they read from has to raise
        // shownChanged: the name typed for a new quiz, the loaded quiz, the created quiz's id and
        // the lecture.
        connect(m_quiz, &QuizzTeacherController::nameEnControllerChanged, this, &QuestionFormState::shownChanged);
        connect(m_quiz, &QuizzTeacherController::quizzDetailsChanged, this, &QuestionFormState::shownChanged);
        connect(m_quiz, &QuizzTeacherController::currentQuizzChanged, this, &QuestionFormState::shownChanged);
        if (CourseTeacherController *course = m_quiz->courseTeacherController())
            connect(course, &CourseTeacherController::updated, this, &QuestionFormState::shownChanged);
    }
    connect(&constans(), &Constans::teacherCourseIdChanged, this, &QuestionFormState::shownChanged);
    // Edit mode decides which quiz name the crumbs show, so new arguments change them too.
    connect(this, &QuestionFormState::argumentsChanged, this, &QuestionFormState::shownChanged);
}

void QuestionFormState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    // Only a true `fromUpdate` edits; absent or anything else is a new question.
    const QVariant update = arguments.value(QStringLiteral("fromUpdate"));
    // The type is tested as well because QVariant converts freely: the number 1 or the text "yes"
    // would also give true and put the form in edit mode.
    m_fromUpdate = update.typeId() == QMetaType::Bool && update.toBool();
    m_questionId = arguments.value(QStringLiteral("id")).toInt();
    Q_EMIT argumentsChanged();
}

RichTextDocument *QuestionFormState::follow(const char *property)
{
    auto *editor = new RichTextDocument(this);
    if (!m_quiz)
        return editor;
    // The held text goes in before the connect below, so a change signalled while filling does not
    // write the editor's own markup back over it.
    const QString held = m_quiz->property(property).toString();
    if (!held.isEmpty())
        editor->setHtml(held);
    // The lambda outlives this call, so it keeps a guarded pointer and its own copy of the name.
    QPointer<QuizzTeacherController> quiz = m_quiz;
    const QByteArray name(property);
    // An editor emptied stores an empty text, not the markup it still writes.
    connect(editor, &RichTextDocument::contentChanged, this, [quiz, editor, name] {
        // The name has to match a declared property exactly: given an unknown one, setProperty
        // would quietly make a dynamic property and the save would miss the text.
        if (quiz)
            quiz->setProperty(name.constData(), editor->isEmpty() ? QString() : editor->html());
    });
    // The editor does not listen to its property, so emptying that alone would leave the old text
    // on screen.
    connect(m_quiz, &QuizzTeacherController::editorsReset, editor, &RichTextDocument::clear);
    return editor;
}

QStringList QuestionFormState::crumbLabels() const
{
    CourseTeacherController *course = m_quiz ? m_quiz->courseTeacherController() : nullptr;
    const models::teacher::Lectures lecture = course ? course->lecture() : models::teacher::Lectures{};
    QString quizName;
    if (m_quiz)
        quizName = m_fromUpdate ? m_quiz->quizzDetails().name : m_quiz->nameEnController();
    return {lecture.name.translated(), quizName, translate(m_title)};
}

QVariantList QuestionFormState::crumbTargets() const
{
    // The quiz the form writes into: the loaded one, else the one created on this visit.
    int quizId = 0;
    if (m_quiz)
        quizId = int(m_quiz->quizzDetails().id.value_or(m_quiz->currentQuizz()));
    // These stay empty while no quiz id is known, so the crumb opens a new quiz; with id 12 they
    // carry `fromUpdate` true and 12.
    QVariantMap arguments;
    if (quizId > 0)
        arguments = {{QStringLiteral("fromUpdate"), true}, {QStringLiteral("id"), quizId}};
    const QVariantMap quiz{{QStringLiteral("page"), QString(routes::newQuizzes)},
                           {QStringLiteral("arguments"), arguments}};
    return {QString(routes::detailsLecture), quiz, QString()};
}

int QuestionFormState::courseId() const { return constans().teacherCourseId(); }

void QuestionFormState::tapImageZone()
{
    if (!m_quiz)
        return;
    // hasImage decides, not the path: an image loaded with the question has no local path.
    // Removing it changes only the form until the next save.
    if (m_quiz->hasImage())
        m_quiz->removeFile();
    else
        detach(m_quiz->pickFile(), lcQuizAuthor, "question image pick", Report::Message);
}

void QuestionFormState::insertMath(int equation)
{
    if (!m_quiz)
        return;
    // The formula field and the property have to be a matching pair; any value other than the two
    // answers means the question.
    MathField *math = m_quiz->questionMath();
    QString property = QStringLiteral("questionEquationController");
    if (equation == CorrectAnswerEquation) {
        math = m_quiz->correctAnswerMath();
        property = QStringLiteral("correctAnswerEquationController");
    } else if (equation == RestAnswerEquation) {
        math = m_quiz->restAnswerMath();
        property = QStringLiteral("restAnswerEquationController");
    }
    // Insert writes the equation input, whose change redraws the control.
    QuizzSheets::openInsertMath(math, m_quiz, property);
}

void QuestionFormState::save(bool addAnother)
{
    // The overlay lets taps through: a second press while saving would save twice.
    if (!m_quiz || m_quiz->saving())
        return;
    // submit() and its helpers use m_quiz unchecked and rely on the test above. A QCoro task runs
    // at once up to its first wait, so saving() is already true when a started save returns here.
    submit(addAnother);
}

// One language is enough, because the save fills the missing name from the other one.
bool QuestionFormState::questionGiven() const
{
    return shows(m_quiz->questionEnController()) || shows(m_quiz->questionArController())
           || given(m_quiz->questionEquationController());
}

void QuestionFormState::start(QCoro::Task<> save)
{
    detach(std::move(save), lcQuizAuthor, "question save", Report::Message);
}

// ---- the multiple-choice form ----

ChooseTheAnswerState::ChooseTheAnswerState(QObject *parent)
    : QuestionFormState(QStringLiteral("Choose the Answer"), parent)
{
    // follow() needs m_quiz, which the base constructor has looked up by now.
    m_correctEn = follow("correctAnswerEnController");
    m_correctAr = follow("correctAnswerArController");
    m_restEn = follow("restAnswerEnController");
    m_restAr = follow("restAnswerArController");
}

bool ChooseTheAnswerState::restTyped(bool withEquation) const
{
    // With only the equation "x^2" typed, this is true for `withEquation` and false without it.
    return shows(m_quiz->restAnswerEnController()) || shows(m_quiz->restAnswerArController())
           || (withEquation && given(m_quiz->restAnswerEquationController()));
}

void ChooseTheAnswerState::clearRestEditors()
{
    m_restEn->clear();
    m_restAr->clear();
}

void ChooseTheAnswerState::moveRestAnswer()
{
    // The controller takes the answer from its own properties, which the editors write to, so
    // clearing the editors first would lose it.
    m_quiz->addAnswerTolistAnswer();
    // The answer now shows as a row of the list; left in the editors too it would look typed twice.
    clearRestEditors();
}

void ChooseTheAnswerState::newAnswer()
{
    if (!m_quiz)
        return;
    if (!restTyped(true)) {
        showCustomSnackBar(translate(QStringLiteral("Must fill Answer fields")));
        return;
    }
    // Neither way sends anything: the answer goes to the server with the next save. Edit mode also
    // adds it to the loaded question, while a new question has only the list.
    if (fromUpdate())
        m_quiz->addAnswerToCurrentQuesstion(questionId());
    else
        m_quiz->addAnswerTolistAnswer();
    clearRestEditors();
}

void ChooseTheAnswerState::submit(bool addAnother)
{
    if (fromUpdate()) {
        // A typed answer goes with the question; the saved texts are not checked.
        if (restTyped(true))
            moveRestAnswer();
        // The typed answer is in the list by now, so one press both adds and saves it; a new
        // question with an empty list takes two.
        start(m_quiz->updateMultiAnswerQuestion(questionId(), addAnother));
        return;
    }
    if (!questionGiven()) {
        showCustomSnackBar(translate(QStringLiteral("Name question field is required")));
        return;
    }
    // "New Question" takes a correct answer given only as an equation; "Save & publish" does not.
    if (!shows(m_quiz->correctAnswerEnController()) && !shows(m_quiz->correctAnswerArController())
        && !(addAnother && given(m_quiz->correctAnswerEquationController()))) {
        showCustomSnackBar(translate(QStringLiteral("Correct Answer field is required")));
        return;
    }
    if (m_quiz->listAnswer().count() > 0) {
        // What is still typed in the rest inputs is not part of the question.
        start(m_quiz->createMultiAnswerQuestion(addAnother));
        if (!addAnother)
            clearRestEditors();
        return;
    }
    // As with the correct answer, an equation alone is enough only for "New Question".
    if (!restTyped(addAnother)) {
        showCustomSnackBar(translate(QStringLiteral("Enter at least one rest answer ")));
        return;
    }
    // The first press only moves the typed answer into the list; the next one saves.
    moveRestAnswer();
}

// ---- the true/false form ----

RightAndWrongState::RightAndWrongState(QObject *parent) : QuestionFormState(QStringLiteral("Right And Wrong"), parent)
{}

// The other box is cleared on unticking too, so never both but possibly neither is ticked, which
// submit() refuses.
void RightAndWrongState::setRight(bool checked)
{
    if (!m_quiz)
        return;
    m_quiz->setIsRightCorrect(checked);
    m_quiz->setIsWrongCorrect(false);
}

void RightAndWrongState::setWrong(bool checked)
{
    if (!m_quiz)
        return;
    m_quiz->setIsWrongCorrect(checked);
    m_quiz->setIsRightCorrect(false);
}

void RightAndWrongState::submit(bool addAnother)
{
    // Both boxes are read here because the save sends only the state of the right one.
    const bool chosen = m_quiz->isRightCorrect() || m_quiz->isWrongCorrect();
    if (fromUpdate()) {
        // Without a choice the save would silently make the answer "wrong".
        if (!chosen) {
            showCustomSnackBar(translate(QStringLiteral("The correct answer must be chosen")));
            return;
        }
        start(m_quiz->updateRightRongQuestion(questionId(), addAnother));
        return;
    }
    if (!questionGiven()) {
        showCustomSnackBar(translate(QStringLiteral("Name question field is required")));
        return;
    }
    if (!chosen) {
        showCustomSnackBar(translate(QStringLiteral("The correct answer must be chosen")));
        return;
    }
    start(m_quiz->createRightRongQuestion(addAnother));
}
