#include "teacher/quiz/EditAnswerState.h"

#include "core/state/ControllerRegistry.h"
#include "core/widgets/Overlay.h"
#include "teacher/quiz/QuizzSheets.h"

EditAnswerState::EditAnswerState(QObject *parent)
    : QObject(parent), m_math(new MathField(this)), m_en(new RichTextDocument(this)), m_ar(new RichTextDocument(this))
{
    m_quiz = ControllerRegistry::instance().findOrNull<QuizzTeacherController>();
    // An editor emptied stores an empty text, not the markup it still writes.
    connect(m_en, &RichTextDocument::contentChanged, this,
            [this] { setAnswerEn(m_en->isEmpty() ? QString() : m_en->html()); });
    connect(m_ar, &RichTextDocument::contentChanged, this,
            [this] { setAnswerAr(m_ar->isEmpty() ? QString() : m_ar->html()); });
}

void EditAnswerState::setAnswer(const QVariantMap &answer)
{
    m_answer = answer;
    const QString en = answer.value(QStringLiteral("answer")).toString();
    const QString ar = answer.value(QStringLiteral("answer_ar")).toString();
    // An editor starts empty for an empty input, and its first HTML then is what it shows.
    if (!en.isEmpty())
        m_en->setHtml(en);
    if (!ar.isEmpty())
        m_ar->setHtml(ar);
    setAnswerEn(en.isEmpty() ? QString() : m_en->html());
    setAnswerAr(ar.isEmpty() ? QString() : m_ar->html());
    setEquation(answer.value(QStringLiteral("equation")).toString());
    Q_EMIT answerChanged();
}

void EditAnswerState::insertMath()
{
    // Its Insert writes `equation`, whose change redraws what shows it.
    QuizzSheets::openInsertMath(m_math, this, QStringLiteral("equation"));
}

void EditAnswerState::save(bool fromUpdate)
{
    const qint64 key = m_answer.value(QStringLiteral("key")).toLongLong();
    if (m_quiz) {
        if (fromUpdate)
            m_quiz->updateAnswer(key, m_answer.value(QStringLiteral("quizz_question_id")).toInt(), m_answerEn,
                                 m_answerAr, m_equation);
        else
            m_quiz->updateListAnswer(key, m_answerEn, m_answerAr, m_equation);
    }
    Overlay::instance().backStep();
}
