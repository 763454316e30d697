/*
 * Holds the quiz being authored and the one question form in use, and turns them into requests. A
 * quiz is created or loaded first; its id in m_currentQuizz then goes with the publish and each
 * new question. The loaded questions are kept in m_quizzDetails and in the m_questions model,
 * which have to change together, with m_questionIds beside them for the order. The init methods
 * copy one question into the form; the question saves build a multipart form from it and share
 * saveQuestion(), which publishes or leads on to another question.
 */
#include "teacher/quiz/QuizzTeacherController.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/CourseTeacherController.h"
#include "core/widgets/shared/RichTextDocument.h"
#include "teacher/quiz/QuizzAuthorRules.h"
#include "teacher/quiz/QuizzTeacherLog.h"

#include <QFile>
#include <QMimeDatabase>
#include <QUrlQuery>

using quizzauthor::orOther;

const QString QuizzTeacherController::kQuestionCard = QStringLiteral("QuizzeItem");

namespace {
NetworkService &net() { return locator().get<NetworkService>(); }

QString number(qint64 n) { return QString::number(n); }

// answerKey(2, "is_correct") gives "answer[2][is_correct]".
QString answerKey(int n, const char *field)
{
    return QStringLiteral("answer[%1][%2]").arg(n).arg(QLatin1String(field));
}

// A missing level reads as an empty object, so a reply without `data.id` gives 0 and no error.
qint64 dataId(const ApiReply &reply)
{
    return reply.json().toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("id")).toInteger();
}

// Only a JSON true counts: no reply, a missing "success" or a "success" of 1 is a failure.
bool succeeded(const NetworkService::Result &reply)
{
    return reply && reply->toObject().value(QStringLiteral("success")).toBool();
}
} // namespace

// Holds `saving` up while one of the saves runs; they nest (a save publishes).
class QuizzTeacherController::Saving
{
public:
    explicit Saving(QuizzTeacherController &c) : m_c(&c)
    {
        // A count, not a flag: a question save raises it to 1 and its publish to 2, and only the
        // steps from 0 to 1 and back to 0 are signalled, so the buttons do not wake in between.
        if (m_c->m_saving++ == 0)
            Q_EMIT m_c->savingChanged();
    }
    ~Saving()
    {
        // A waiting coroutine can outlive the controller; the guarded pointer is then null and
        // there is nothing left to count.
        if (m_c && --m_c->m_saving == 0)
            Q_EMIT m_c->savingChanged();
    }
    // A copy would lower the count twice for one raise.
    Saving(const Saving &) = delete;
    Saving &operator=(const Saving &) = delete;

private:
    QPointer<QuizzTeacherController> m_c;
};

QuizzTeacherController::QuizzTeacherController(QObject *parent)
    : Controller(parent), m_questionMath(new MathField(this)), m_correctAnswerMath(new MathField(this)),
      m_restAnswerMath(new MathField(this)),
      m_courseTeacher(ControllerRegistry::instance().findOrNull<CourseTeacherController>()), m_questions(0),
      m_questionLists(new DragDropGroups(this)), m_listAnswer(0)
{
    // Work goes on without it: lectureId() gives 0 and the reload after an update is left out.
    if (!m_courseTeacher)
        qCWarning(lcQuizAuthor) << "quiz made without the course tree's controller: no lecture to return to";
    // The key is made here, not by the server, so it tells rows apart even when an answer has no
    // id yet or two answers read the same. QML gets it as a role to hand back when editing or
    // deleting.
    m_listAnswer.setComputedRoles({QByteArrayLiteral("key")}, [](const RestAnswer &a, QVariantMap &row) {
        row.insert(QStringLiteral("key"), a.key);
    });
}

QuizzTeacherController::~QuizzTeacherController() = default;

QVariantMap QuizzTeacherController::quizzDetailsMap() const
{
    QVariantMap map = m_quizzDetails.toMap();
    // Only the copy loses the questions; m_quizzDetails keeps them.
    map.remove(QStringLiteral("questions"));
    return map;
}

// Empties the question form for a new question. The quiz, its names and m_currentQuizz stay, as
// the new question is saved into that quiz.
void QuizzTeacherController::onInit()
{
    setQuestionEnController({});
    setQuestionArController({});
    setQuestionEquationController({});
    setCorrectAnswerEnController({});
    setCorrectAnswerArController({});
    setCorrectAnswerEquationController({});
    setRestAnswerEnController({});
    setRestAnswerArController({});
    setRestAnswerEquationController({});
    m_questionMath->clear();
    m_correctAnswerMath->clear();
    m_restAnswerMath->clear();
    Q_EMIT editorsReset();
    setImageName({});
    setImagePath({});
    setLoadedImageName({});
    setHasImage(false);
    m_listAnswer.clear();
    // With the edited question and its keys forgotten, a later change of an answer cannot land in
    // the question edited before.
    m_editedQuestion = 0;
    m_editedKeys.clear();
}

int QuizzTeacherController::lectureId() const
{
    return m_courseTeacher ? int(m_courseTeacher->lecture().id.value_or(0)) : 0;
}

void QuizzTeacherController::openLecture()
{
    Router::instance().toNamed(routes::detailsLecture, {{QStringLiteral("id"), lectureId()}});
}

void QuizzTeacherController::openQuestionTypeSheet() { Q_EMIT questionTypeSheetRequested(); }

// ---- the quiz ----

void QuizzTeacherController::setQuizz(QuizzDetails quizz)
{
    m_quizzDetails = std::move(quizz);
    // The model is refreshed before the signal, so a listener that reads both finds the same
    // questions.
    m_questions.refresh(m_quizzDetails.questions);
    Q_EMIT quizzDetailsChanged();
}

void QuizzTeacherController::setQuestionIds(QList<int> ids)
{
    if (m_questionIds == ids)
        return;
    m_questionIds = std::move(ids);
    Q_EMIT questionIdsChanged();
}

QCoro::Task<> QuizzTeacherController::getInitData(int quizzId)
{
    setIsLoading(true);
    QPointer<QuizzTeacherController> self(this);
    // Turns loading off however the coroutine ends, by an early return, the throw below or the
    // last line, unless the controller is gone.
    const auto done = finally([self] {
        if (self)
            self->setIsLoading(false);
    });
    auto request = net().getwithTokenReply(QStringLiteral("teacher/courses/quizz?quizz_id=%1").arg(quizzId));
    const auto reply = co_await std::move(request);
    // The form has not been touched yet, so a failed or refused reply leaves it as it was.
    if (!self || !reply || !reply->succeeded())
        co_return;
    auto read = reply->record<QuizzDetails>();
    // Thrown, not swallowed, so that whoever runs the task gets to report it, as the detached
    // reload in saveQuestion() does to the log.
    if (!read.ok())
        throw models::ReadError(read.error);
    QuizzDetails quizz = std::move(*read.value);
    setCurrentQuizz(int(quizz.id.value_or(0)));
    setNameArController(quizz.nameAr.value_or(QString()));
    setNameEnController(quizz.name);
    // A missing limit shows as an empty input, which is not the same as 0.
    setReplaysController(quizz.canRepeat ? number(*quizz.canRepeat) : QString());
    QList<int> ids;
    // One id for each question in the same order, 0 where it has none, because a reorder moves the
    // same index in both lists.
    for (const Question &q : quizz.questions)
        ids.append(int(q.id.value_or(0)));
    setQuizz(std::move(quizz));
    setQuestionIds(ids);
    // Reads the questions from m_quizzDetails, so it has to follow setQuizz().
    updateContentQuestion();
}

// Shared by create and update, which differ in the path and in what `id` names, the class or the
// quiz. Gives nullopt on failure, and 0 when the reply succeeded without an id. The strings are
// taken by value because the coroutine may still run after the caller's copies are gone.
QCoro::Task<std::optional<qint64>> QuizzTeacherController::sendQuizz(QString path, QString idKey, int id)
{
    BotToastOverride();
    const auto done = finally([] { closeAllLoading(); });
    // The inputs are read before the first wait, so typing during the request does not change what
    // is sent. A name given in one language goes out in both.
    const JsonBody body{{idKey, id},
                        {QStringLiteral("name_en"), orOther(m_nameEnController, m_nameArController)},
                        {QStringLiteral("name_ar"), orOther(m_nameArController, m_nameEnController)},
                        {QStringLiteral("can_repeat"), m_replaysController}};
    auto request = net().postwithtokenReply(path, body);
    const auto reply = co_await std::move(request);
    // From here on the controller is not used, so no check that it still exists is needed.
    if (!reply || !reply->succeeded())
        co_return std::nullopt;
    co_return dataId(*reply);
}

QCoro::Task<> QuizzTeacherController::createQuizz(int classId)
{
    const Saving saving(*this);
    QPointer<QuizzTeacherController> self(this);
    auto send = sendQuizz(QStringLiteral("teacher/courses/quizz/create"), QStringLiteral("class_id"), classId);
    const std::optional<qint64> id = co_await std::move(send);
    if (!self || !id)
        co_return;
    // Set before the sheet opens, since the forms it leads to save their question under this id.
    setCurrentQuizz(int(*id));
    openQuestionTypeSheet();
}

QCoro::Task<> QuizzTeacherController::updateQuizz()
{
    const Saving saving(*this);
    QPointer<QuizzTeacherController> self(this);
    auto send = sendQuizz(QStringLiteral("teacher/courses/quizz/update"), QStringLiteral("quizz_id"), m_currentQuizz);
    const std::optional<qint64> id = co_await std::move(send);
    if (!self || !id)
        co_return;
    // A reply without an id reads as 0; the current id is then kept.
    if (*id)
        setCurrentQuizz(int(*id));
    // Runs beside the page change: a failed reload is only logged, and the lecture opens all the
    // same.
    if (m_courseTeacher)
        detach(m_courseTeacher->lectureDetails(lectureId()), lcQuizAuthor, "lecture reload", Report::Log);
    openLecture();
}

QCoro::Task<bool> QuizzTeacherController::publishQuizz()
{
    const Saving saving(*this);
    QPointer<QuizzTeacherController> self(this);
    auto request =
        net().getwithTokenOnceReply(QStringLiteral("teacher/courses/quizz/publish?quizz_id=%1").arg(m_currentQuizz));
    const auto reply = co_await std::move(request);
    if (!self || !reply || !reply->succeeded())
        co_return false;
    showCustomSnackBar(reply->message, false);
    openLecture();
    co_return true;
}

// ---- question saves ----

bool QuizzTeacherController::addImage(MultipartForm &form, bool sendFile) const
{
    // Without a file to send, the `image` field still goes out, empty. The result is false only
    // for a chosen file that cannot be opened, and the callers then stop before anything is sent.
    if (!sendFile || m_imagePath.isEmpty()) {
        form.addField(QStringLiteral("image"), QString());
        return true;
    }
    // The form would leave out a file it cannot open, and the question would be saved without it.
    QFile file(m_imagePath);
    // Opened only as a test; the form gets the path, not this file.
    if (!file.open(QIODevice::ReadOnly)) {
        showCustomSnackBar(translate(QStringLiteral("The chosen image cannot be read")));
        return false;
    }
    // Judged by the name alone, without reading the content: "a.png" gives "image/png".
    const QByteArray type =
        QMimeDatabase().mimeTypeForFile(m_imagePath, QMimeDatabase::MatchExtension).name().toLatin1();
    form.addFile(QStringLiteral("image"), m_imagePath, quizzauthor::imagePartName(m_imagePath), type);
    return true;
}

void QuizzTeacherController::addQuestionNames(MultipartForm &form) const
{
    form.addField(QStringLiteral("name_en"), orOther(m_questionEnController, m_questionArController));
    form.addField(QStringLiteral("name_ar"), orOther(m_questionArController, m_questionEnController));
}

void QuizzTeacherController::addAnswers(MultipartForm &form, bool withIds) const
{
    const auto add = [&form, withIds](int n, const QString &en, const QString &ar, bool correct, const QString &id,
                                      const QString &equation) {
        form.addField(answerKey(n, "name_en"), orOther(en, ar));
        form.addField(answerKey(n, "name_ar"), orOther(ar, en));
        if (withIds)
            form.addField(answerKey(n, "id"), id);
        form.addField(answerKey(n, "is_correct"), correct ? QStringLiteral("1") : QStringLiteral("0"));
        form.addField(answerKey(n, "equation"), equation);
    };
    // The correct answer is number 0 and the rest follow from 1 in list order, so two rest answers
    // run up to answer[2]. Whatever `correct` a list record holds, it is sent as 0.
    add(0, m_correctAnswerEnController, m_correctAnswerArController, true, number(m_correctAnswerId),
        m_correctAnswerEquationController);
    int n = 1;
    // An answer added in the form has no server id yet and sends an empty one.
    for (const RestAnswer &a : m_listAnswer.records())
        add(n++, a.answer, a.answerAr, false, a.id ? number(*a.id) : QString(), a.equation);
}

QCoro::Task<bool> QuizzTeacherController::sendQuestion(QString path, MultipartForm form)
{
    BotToastOverride();
    const auto done = finally([] { closeAllLoading(); });
    auto request = net().postWithFormData(path, std::move(form));
    const NetworkService::Result reply = co_await std::move(request);
    co_return succeeded(reply);
}

QCoro::Task<> QuizzTeacherController::saveQuestion(QString path, MultipartForm form, bool multipleChoice,
                                                   bool addAnother, int reloadId)
{
    QPointer<QuizzTeacherController> self(this);
    auto send = sendQuestion(std::move(path), std::move(form));
    const bool saved = co_await std::move(send);
    // After a failure the page and the inputs stay, so the user can press again.
    if (!self || !saved)
        co_return;
    if (!addAnother) {
        auto publish = publishQuizz();
        co_await std::move(publish);
        // The published quiz's lecture page stays on top: the step closes its green message instead.
        if (self && multipleChoice)
            Overlay::instance().backStep();
        co_return;
    }
    if (multipleChoice)
        m_listAnswer.clear();
    // The new question reaches the list through this reload, which the next step does not wait
    // for.
    detach(getInitData(reloadId), lcQuizAuthor, "quiz reload", Report::Log);
    // The form is left before the type sheet opens; the other way round this step would act on the
    // sheet.
    Overlay::instance().backStep();
    openQuestionTypeSheet();
}

// The request is filled from the form before the first wait, so the caller may empty its inputs as
// soon as the task is started.
QCoro::Task<> QuizzTeacherController::createMultiAnswerQuestion(bool addAnother)
{
    const Saving saving(*this);
    MultipartForm form;
    // For a new question the image name comes from pickFile(), so it is there only when a file was
    // picked.
    if (!addImage(form, RichTextDocument::hasVisibleText(m_imageName)))
        co_return;
    form.addField(QStringLiteral("quizz_id"), number(m_currentQuizz));
    addQuestionNames(form);
    form.addField(QStringLiteral("multi"), QStringLiteral("1"));
    form.addField(QStringLiteral("equation"), m_questionEquationController);
    addAnswers(form, false);
    auto save = saveQuestion(QStringLiteral("teacher/courses/quizz/question/create"), std::move(form), true, addAnother,
                             m_currentQuizz);
    co_await std::move(save);
}

QCoro::Task<> QuizzTeacherController::updateMultiAnswerQuestion(int questionId, bool addAnother)
{
    const Saving saving(*this);
    // addAnswers() sends the correct answer from its own fields, so one left in the list would go
    // out twice. Going from the last row up keeps the rows still to visit in place: removing row 2
    // does not move rows 1 and 0.
    for (int row = m_listAnswer.count() - 1; row >= 0; --row)
        if (m_listAnswer.at(row).correct == 1)
            m_listAnswer.removeAt(row);
    MultipartForm form;
    // Loading a question empties the path, so a file is sent only if one was picked since then.
    if (!addImage(form, true))
        co_return;
    form.addField(QStringLiteral("quizz_question_id"), number(questionId));
    addQuestionNames(form);
    // The equations go as the create sends them, so a changed one reaches the server.
    form.addField(QStringLiteral("equation"), m_questionEquationController);
    addAnswers(form, true);
    auto save = saveQuestion(QStringLiteral("teacher/courses/quizz/question/update"), std::move(form), true, addAnother,
                             int(m_quizzDetails.id.value_or(0)));
    co_await std::move(save);
}

QCoro::Task<> QuizzTeacherController::createRightRongQuestion(bool addAnother)
{
    const Saving saving(*this);
    MultipartForm form;
    if (!addImage(form, RichTextDocument::hasVisibleText(m_imageName)))
        co_return;
    form.addField(QStringLiteral("quizz_id"), number(m_currentQuizz));
    addQuestionNames(form);
    form.addField(QStringLiteral("multi"), QStringLiteral("0"));
    // No answers are sent for this kind: this field alone carries the choice. Anything but a
    // ticked "Right" becomes "wrong", so the form has to make sure that a box is ticked.
    form.addField(QStringLiteral("correct"), m_isRightCorrect ? QStringLiteral("right") : QStringLiteral("wrong"));
    form.addField(QStringLiteral("equation"), m_questionEquationController);
    auto save = saveQuestion(QStringLiteral("teacher/courses/quizz/question/create"), std::move(form), false,
                             addAnother, m_currentQuizz);
    co_await std::move(save);
}

QCoro::Task<> QuizzTeacherController::updateRightRongQuestion(int questionId, bool addAnother)
{
    const Saving saving(*this);
    MultipartForm form;
    // For a question with an image both names start out equal. They differ after a file of another
    // name is picked, or after a removal, when the path is empty and the field goes out empty.
    if (!addImage(form, m_imageName != m_loadedImageName))
        co_return;
    form.addField(QStringLiteral("quizz_question_id"), number(questionId));
    addQuestionNames(form);
    form.addField(QStringLiteral("correct"), m_isRightCorrect ? QStringLiteral("right") : QStringLiteral("wrong"));
    form.addField(QStringLiteral("equation"), m_questionEquationController);
    auto save = saveQuestion(QStringLiteral("teacher/courses/quizz/question/update"), std::move(form), false,
                             addAnother, int(m_quizzDetails.id.value_or(0)));
    co_await std::move(save);
}

// ---- the form ----

int QuizzTeacherController::questionRow(int questionId) const
{
    // Negative when no question has the id. A question without an id never matches, since an empty
    // optional equals no number.
    return m_questions.indexOf([questionId](const Question &q) { return q.id == questionId; });
}

void QuizzTeacherController::loadQuestionTexts(const Question &question)
{
    // The formula field starts empty; the saved equation is loaded as text only.
    m_questionMath->clear();
    setQuestionEnController(question.question);
    setQuestionArController(question.questionAr);
    setQuestionEquationController(question.equation);
    // hasMedia alone decides whether an image is shown; with no media entry its name stays empty.
    const bool media = question.hasMedia.value_or(false);
    setImageName(media && !question.media.isEmpty() ? quizzauthor::afterLastSlash(question.media.first().name)
                                                    : QString());
    setHasImage(media);
    // A file chosen in an earlier form is not this question's: it would be sent with it.
    setImagePath({});
}

RestAnswer QuizzTeacherController::restAnswer(const Answer &answer)
{
    RestAnswer rest;
    // Copies just the Answer part and leaves the other members as they were made; the key is then
    // set on its own. Each call makes a new key, even for the same answer.
    static_cast<Answer &>(rest) = answer;
    rest.key = nextKey();
    return rest;
}

void QuizzTeacherController::initMultiAnswerQuestion(int questionId)
{
    const int row = questionRow(questionId);
    if (row < 0) {
        qCWarning(lcQuizAuthor) << "no question to edit:" << questionId;
        return;
    }
    const Question &question = m_questions.at(row);
    m_listAnswer.clear();
    loadQuestionTexts(question);
    m_editedQuestion = questionId;
    m_editedKeys.clear();
    QList<RestAnswer> rest;
    for (const Answer &a : question.answers) {
        const RestAnswer keyed = restAnswer(a);
        // Keys are kept for the correct answer too, so m_editedKeys matches question.answers index
        // for index. With A, B (correct) and C under keys 5, 6 and 7, the list shows 5 and 7, and
        // key 7 still leads to index 2 of the answers.
        m_editedKeys.append(keyed.key);
        if (a.correct == 1) {
            setCorrectAnswerArController(a.answerAr);
            setCorrectAnswerEnController(a.answer);
            setCorrectAnswerEquationController(a.equation);
            setCorrectAnswerId(int(a.id.value_or(0)));
        } else {
            rest.append(keyed);
        }
    }
    m_listAnswer.setRecords(rest);
}

void QuizzTeacherController::initRightWrongQuestion(int questionId)
{
    const int row = questionRow(questionId);
    if (row < 0) {
        qCWarning(lcQuizAuthor) << "no question to edit:" << questionId;
        return;
    }
    const Question &question = m_questions.at(row);
    loadQuestionTexts(question);
    const QList<Answer> &answers = question.answers;
    if (answers.size() < 2) {
        // Nothing to read the choice from: neither box is ticked.
        setIsRightCorrect(false);
        setIsWrongCorrect(false);
    } else {
        // The answers are expected as Right, then Wrong. Each text is checked before its flag is
        // used, markup aside, so "<p>Right</p>" passes while "right" does not.
        if (quizzauthor::readsAs(answers.at(0).answer, QLatin1StringView("Right")))
            setIsRightCorrect(answers.at(0).correct == 1);
        if (quizzauthor::readsAs(answers.at(1).answer, QLatin1StringView("Wrong")))
            setIsWrongCorrect(answers.at(1).correct == 1);
    }
    if (question.hasMedia.value_or(false)) {
        const QString name = question.media.isEmpty()
                                 ? QString()
                                 : quizzauthor::afterLastSlash(question.media.first().url.value_or(QString()));
        // Replaces the name set by loadQuestionTexts() with the one from the address, and
        // remembers it so that an update can tell whether the image changed.
        setImageName(name);
        setLoadedImageName(name);
    }
}

QCoro::Task<> QuizzTeacherController::pickFile()
{
    QPointer<QuizzTeacherController> self(this);
    auto pick = ImagePicker::instance().pickFile(ImagePicker::Filter::Image);
    const QString path = co_await std::move(pick);
    // An empty path changes nothing, so an image chosen earlier stays.
    if (!self || path.isEmpty())
        co_return;
    setImagePath(path);
    setImageName(quizzauthor::fileNameOf(path));
    setHasImage(true);
}

void QuizzTeacherController::removeFile()
{
    // m_loadedImageName is kept, so that updating a true/false question notices the removal.
    setHasImage(false);
    setImageName({});
    setImagePath({});
}

// ---- rest answers ----

void QuizzTeacherController::changeEditedAnswers(const std::function<void(QList<Answer> &, QList<qint64> &)> &change)
{
    // Without an edited question `change` is not called and nothing is signalled.
    const int row = questionRow(m_editedQuestion);
    if (row < 0)
        return;
    // `change` has to add or remove at the same index in the answers and in the keys, or later
    // keys would point at the wrong answer. It works on a copy, stored once the update is done.
    QList<qint64> keys = m_editedKeys;
    m_questions.update(row, [&](Question &q) {
        change(q.answers, keys);
        // The question is also held in m_quizzDetails, which a later rebuild or reload of the
        // form's data reads; its answers are kept the same as the model's.
        for (Question &held : m_quizzDetails.questions)
            if (held.id == q.id)
                held.answers = q.answers;
    });
    m_editedKeys = keys;
    Q_EMIT quizzDetailsChanged();
}

void QuizzTeacherController::addAnswerTolistAnswer()
{
    Answer answer;
    answer.answer = orOther(m_restAnswerEnController, m_restAnswerArController);
    answer.answerAr = orOther(m_restAnswerArController, m_restAnswerEnController);
    answer.equation = m_restAnswerEquationController;
    // Added at the end with a fresh key and no id, as the server does not know it yet.
    m_listAnswer.insert(m_listAnswer.count(), restAnswer(answer));
    setRestAnswerEnController({});
    setRestAnswerArController({});
    setRestAnswerEquationController({});
}

void QuizzTeacherController::addAnswerToCurrentQuesstion(int questionId)
{
    // changeEditedAnswers() writes to m_editedQuestion whatever id was asked for, so another id
    // would put the answer into the wrong question.
    if (questionId != m_editedQuestion || questionRow(questionId) < 0) {
        qCWarning(lcQuizAuthor) << "an answer for a question not being edited:" << questionId;
        return;
    }
    Answer answer;
    answer.answer = m_restAnswerEnController;
    answer.answerAr = m_restAnswerArController;
    // Its equation goes with it (the update sends it), or it would be lost.
    answer.equation = m_restAnswerEquationController;
    // One record serves both places, so the row in the list and the answer in the question share a
    // key and later edits and deletions find both.
    const RestAnswer rest = restAnswer(answer);
    changeEditedAnswers([&](QList<Answer> &answers, QList<qint64> &keys) {
        answers.append(answer);
        keys.append(rest.key);
    });
    m_listAnswer.insert(m_listAnswer.count(), rest);
    setRestAnswerEnController({});
    setRestAnswerArController({});
    setRestAnswerEquationController({});
}

void QuizzTeacherController::updateListAnswer(qint64 key, const QString &en, const QString &ar, const QString &equation)
{
    // Found by key because a row number shifts when an answer above it is removed.
    const int row = m_listAnswer.indexOf([key](const RestAnswer &a) { return a.key == key; });
    m_listAnswer.update(row, [&](RestAnswer &a) {
        a.answer = en;
        a.answerAr = ar;
        a.equation = equation;
    });
}

void QuizzTeacherController::updateAnswer(qint64 key, int questionId, const QString &en, const QString &ar,
                                          const QString &equation)
{
    // Keeps an edit meant for another question out of this one. What follows is local; the server
    // gets it when the question is saved.
    if (questionId != m_editedQuestion)
        return;
    changeEditedAnswers([&](QList<Answer> &answers, QList<qint64> &keys) {
        // This is an index among all the answers, the correct one included, and can differ from
        // the row in the list.
        const qsizetype at = keys.indexOf(key);
        if (at < 0 || at >= answers.size())
            return;
        answers[at].answer = en;
        answers[at].answerAr = ar;
        answers[at].equation = equation;
    });
    updateListAnswer(key, en, ar, equation);
}

void QuizzTeacherController::deleteAnswer(qint64 key)
{
    m_listAnswer.removeAt(m_listAnswer.indexOf([key](const RestAnswer &a) { return a.key == key; }));
}

QCoro::Task<> QuizzTeacherController::deleteAnswerFromCurrentQuestion(qint64 key)
{
    const auto rowOf = [this](qint64 k) {
        return m_listAnswer.indexOf([k](const RestAnswer &a) { return a.key == k; });
    };
    const int row = rowOf(key);
    if (row < 0)
        co_return;
    const std::optional<qint64> id = m_listAnswer.at(row).id;
    // An answer without an id was never saved, so it is dropped here with no request.
    if (id) {
        // A refused deletion leaves the answer on the server: the form keeps showing it.
        QPointer<QuizzTeacherController> self(this);
        auto deletion = deleteItem(int(*id), QString(ItemTypeWords::quizzAnswer));
        const bool deleted = co_await std::move(deletion);
        if (!self || !deleted)
            co_return;
    }
    changeEditedAnswers([key](QList<Answer> &answers, QList<qint64> &keys) {
        const qsizetype at = keys.indexOf(key);
        if (at >= 0 && at < answers.size()) {
            // Both lose the same index, so the keys after it still match their answers.
            answers.removeAt(at);
            keys.removeAt(at);
        }
    });
    // The row is looked up again because the list may have changed during the wait: what was row 2
    // can be row 1 by now.
    m_listAnswer.removeAt(rowOf(key));
}

// ---- the question list ----

void QuizzTeacherController::updateContentQuestion()
{
    // One group with a card for each question, in the order of m_quizzDetails, and a blank item at
    // the end: three questions make four items. That is why a reorder counts its cards from the
    // ids and not from the items.
    DragDropGroups::Group group;
    for (const Question &q : m_quizzDetails.questions)
        group.items.append(DragDropGroups::Item{kQuestionCard,
                                                {{QStringLiteral("question"), q.question},
                                                 {QStringLiteral("equation"), q.equation},
                                                 {QStringLiteral("multi"), q.multi.value_or(0)},
                                                 {QStringLiteral("id"), q.id.value_or(0)}},
                                                0});
    group.items.append(DragDropGroups::Item::blank(kBlankHeight));
    m_questionLists->setGroups({group});
}

void QuizzTeacherController::onItemReorderCurrentCourses(int oldItem, int oldGroup, int newItem, int newGroup)
{
    // The blank item stays last: a card dropped on it or after it becomes the last card.
    const int cards = int(m_questionIds.size());
    // Refuses to move the blank item and also returns for an empty list, which std::clamp needs:
    // its upper bound would be -1, below the lower one.
    if (oldItem < 0 || oldItem >= cards)
        return;
    // With three cards the blank is item 3, so a drop at 3 or beyond becomes 2.
    newItem = std::clamp(newItem, 0, cards - 1);
    // The shown list moves first; if it refuses, the ids and questions stay as they were.
    if (!m_questionLists->moveItem(oldItem, oldGroup, newItem, newGroup))
        return;
    QList<int> ids = m_questionIds;
    // The ids in between shift by one: 4, 7, 9 moved from 0 to 2 become 7, 9, 4.
    ids.move(oldItem, newItem);
    setQuestionIds(ids);
    // The questions follow, so a later rebuild of the list (a deletion) keeps this order.
    if (oldItem < m_quizzDetails.questions.size() && newItem < m_quizzDetails.questions.size()) {
        m_quizzDetails.questions.move(oldItem, newItem);
        m_questions.move(oldItem, newItem);
    }
    // Sent in the background with the whole new order; the list on screen does not wait for it.
    detach(showOrder(m_questionIds), lcQuizAuthor, "question order", Report::Log);
}

void QuizzTeacherController::onListReorderCurrentCourses(int oldGroup, int newGroup)
{
    m_questionLists->moveGroup(oldGroup, newGroup);
}

QCoro::Task<> QuizzTeacherController::showOrder(QList<int> ids)
{
    NetworkService::Fields fields{{QStringLiteral("type"), QString(ItemTypeWords::quizzQuestion)}};
    // The position is in the field's name: ids 7 and 9 go as order_array[0] = 7 and order_array[1]
    // = 9.
    for (qsizetype n = 0; n < ids.size(); ++n)
        fields.append({QStringLiteral("order_array[%1]").arg(n), number(ids.at(n))});
    auto request = net().postListwithtokenReply(QStringLiteral("teacher/courses/show_order"), fields);
    co_await std::move(request);
}

QCoro::Task<bool> QuizzTeacherController::deleteItem(int id, QString type)
{
    setIsLoading(true);
    QPointer<QuizzTeacherController> self(this);
    const auto done = finally([self] {
        if (self)
            self->setIsLoading(false);
    });
    QUrlQuery query;
    // QUrlQuery takes care of characters in the type that a URL cannot hold as they are.
    query.addQueryItem(QStringLiteral("type"), type);
    query.addQueryItem(QStringLiteral("id"), number(id));
    auto request =
        net().getwithTokenOnceReply(QStringLiteral("teacher/delete_item?") + query.toString(QUrl::FullyEncoded));
    const auto reply = co_await std::move(request);
    // A refused deletion changes nothing that is shown.
    if (!self || !reply || !reply->succeeded())
        co_return false;
    // Only a question is taken out of the local data here; for an answer,
    // deleteAnswerFromCurrentQuestion() does that once this returns true.
    if (type == ItemTypeWords::quizzQuestion) {
        m_quizzDetails.questions.removeIf([id](const Question &q) { return q.id == id; });
        // questionRow() searches m_questions, so it still finds the row after the line above has
        // removed the question from m_quizzDetails.
        m_questions.removeAt(questionRow(id));
        QList<int> ids = m_questionIds;
        ids.removeAll(id);
        setQuestionIds(ids);
        Q_EMIT quizzDetailsChanged();
        // Rebuilds the cards from m_quizzDetails, so it comes after the removal.
        updateContentQuestion();
    }
    showCustomSnackBar(reply->message, false);
    co_return true;
}

namespace QuizzTeacherControllerBinding {
void dependencies()
{
    // Gives the registry a way to make the controller. This has to run before a question form is
    // built, as the form looks the controller up once, in its constructor.
    ControllerRegistry::instance().lazyPut<QuizzTeacherController>([] { return new QuizzTeacherController; });
}
} // namespace QuizzTeacherControllerBinding
