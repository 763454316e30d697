/*
 * Opens the quiz module's sheets as dialogs on the overlay, giving back each dialog's id, and
 * carries out what their buttons ask for. C++ callers learn through a callback that the formula
 * sheet has closed, QML through a signal with the id. The actions look the quiz controller up at
 * the time of the call and do without it when there is none.
 */
#include "teacher/quiz/QuizzSheets.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "teacher/quiz/QuizzTeacherController.h"
#include "teacher/quiz/QuizzTeacherLog.h"

#include <QPointer>
#include <QQmlEngine>

QuizzSheets &QuizzSheets::instance()
{
    // Never deleted, so no reference to it can dangle while the program shuts down.
    static auto *one = new QuizzSheets;
    return *one;
}

QuizzSheets *QuizzSheets::create(QQmlEngine *, QJSEngine *)
{
    QuizzSheets *one = &instance();
    // Otherwise the QML engine would own the object and delete it with itself, leaving instance()
    // with a dead pointer.
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

int QuizzSheets::openInsertMath(MathField *math, QObject *equation, const QString &property,
                                std::function<void()> closed)
{
    const QVariantMap properties{{QStringLiteral("mathController"), QVariant::fromValue<QObject *>(math)},
                                 {QStringLiteral("equationController"), QVariant::fromValue(equation)},
                                 {QStringLiteral("equationProperty"), property}};
    DialogRequest request{
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), QuizzPages::kInsertMath}, {QStringLiteral("childProperties"), properties}},
        false,
        {},
        {}};
    if (closed)
        request.onClosed = [closed = std::move(closed)](int) { closed(); };
    return Overlay::instance().openDialog(std::move(request));
}

int QuizzSheets::insertMath(MathField *math, QObject *equation, const QString &property)
{
    // The callback needs the id, which is known only once the dialog is open, so both share this
    // int.
    auto id = std::make_shared<int>(0);
    QPointer<QuizzSheets> self(this);
    *id = openInsertMath(math, equation, property, [self, id] {
        if (self)
            Q_EMIT self->insertMathClosed(*id);
    });
    return *id;
}

namespace {
int openSheet(const QString &source, const QVariantMap &properties)
{
    return Overlay::instance().openDialog(
        DialogRequest{QStringLiteral("WindowsDialog"),
                      {{QStringLiteral("childSource"), source}, {QStringLiteral("childProperties"), properties}},
                      false,
                      {},
                      {}});
}
} // namespace

int QuizzSheets::openQuestionType() { return openSheet(QuizzPages::kQuestionType, {}); }

void QuizzSheets::newQuestion(bool multipleChoice)
{
    // The type sheet is closed first, while it is still on top.
    Overlay::instance().backStep();
    // The reset comes before the route: a new form fills its editors from the controller as it is
    // built and would start with the last question's texts.
    if (auto *quiz = ControllerRegistry::instance().findOrNull<QuizzTeacherController>())
        quiz->onInit();
    Router::instance().toNamed(multipleChoice ? routes::chooseTheAnswerQuestion : routes::rightAndWrongQuestion);
}

int QuizzSheets::editAnswer(const QVariantMap &answer, int index, bool fromUpdate)
{
    return openSheet(QuizzPages::kEditAnswer, {{QStringLiteral("answer"), answer},
                                               {QStringLiteral("index"), index},
                                               {QStringLiteral("fromUpdate"), fromUpdate}});
}

void QuizzSheets::deleteAnswer(qint64 key, bool fromUpdate)
{
    auto *quiz = ControllerRegistry::instance().findOrNull<QuizzTeacherController>();
    if (!quiz)
        return;
    // In edit mode the server may have to agree first, so this runs as a task; a new question has
    // only the local list.
    if (fromUpdate)
        detach(quiz->deleteAnswerFromCurrentQuestion(key), lcQuizAuthor, "answer delete", Report::Message);
    else
        quiz->deleteAnswer(key);
}
