/*
 * Follows a MathField while it is edited and shows its formula once TexCheck has accepted it. A
 * change or submit of the field starts a check that runs on its own, and numbered tickets keep a
 * late verdict from overwriting a newer one. insert() copies the formula into the named property
 * of the equation object and then closes the sheet, without waiting for a check.
 */
#include "teacher/quiz/InsertQuestionMathState.h"

#include "core/state/Detached.h"
#include "core/utils/TexCheck.h"
#include "core/widgets/Overlay.h"
#include "teacher/quiz/QuizzTeacherLog.h"

#include <QCoro/QCoroTask>

InsertQuestionMathState::InsertQuestionMathState(QObject *parent) : QObject(parent)
{
    // KaTeX loads while the sheet comes up, not at the first key.
    TexCheck::instance().warmUp();
}

void InsertQuestionMathState::setMathController(MathField *field)
{
    if (m_field == field)
        return;
    // The former field belongs to someone else and may live on, so its signals are cut off;
    // otherwise its edits would still start checks here.
    if (m_field)
        disconnect(m_field, nullptr, this, nullptr);
    m_field = field;
    if (m_field) {
        connect(m_field, &MathField::changed, this, &InsertQuestionMathState::refresh);
        connect(m_field, &MathField::submitted, this, &InsertQuestionMathState::refresh);
    }
    // What the sheet opens on: the formula as it stands.
    const QString shown = m_field ? m_field->tex() : QString();
    // The opening formula is shown without a check, so the preview isn't blank until the first
    // verdict.
    if (shown != m_preview) {
        m_preview = shown;
        Q_EMIT previewTexChanged();
    }
    Q_EMIT mathControllerChanged();
}

void InsertQuestionMathState::setEquationController(QObject *equation)
{
    if (m_equation == equation)
        return;
    m_equation = equation;
    Q_EMIT equationChanged();
}

void InsertQuestionMathState::refresh()
{
    if (!m_field)
        return;
    // Both texts are taken now, together with the ticket, because the field may have changed by
    // the time the verdict arrives.
    const quint64 ticket = ++m_asked;
    const QString plain = m_field->plainTex();
    const QString shown = m_field->tex();
    QPointer<InsertQuestionMathState> self(this);
    // The lambda captures nothing and takes its arguments by value: the closure is gone once
    // refresh() returns, while the coroutine's own copies last across the co_await.
    auto check = [](QPointer<InsertQuestionMathState> self, quint64 ticket, QString plain,
                    QString shown) -> QCoro::Task<> {
        auto task = TexCheck::instance().check(plain);
        const TexCheck::Verdict verdict = co_await std::move(task);
        // Only a newer verdict counts: the preview is never set back to an older formula.
        if (!self || ticket < self->m_applied)
            co_return;
        // A failed verdict counts as well. If check 2 fails before check 1 succeeds, ticket 1 is
        // below 2 and is dropped, so the preview keeps what it had.
        self->m_applied = ticket;
        if (!verdict.ok) {
            qCDebug(lcQuizAuthor).noquote() << "formula not previewed:" << verdict.error;
            co_return;
        }
        if (self->m_preview != shown) {
            self->m_preview = shown;
            Q_EMIT self->previewTexChanged();
        }
    };
    detach(check(self, ticket, plain, shown), lcQuizAuthor, "formula check", Report::Log);
}

void InsertQuestionMathState::insert()
{
    // tex() gives "\Box" for an empty formula, so that case is turned into an empty text. Empty
    // slots in a started formula do go in as "\Box".
    const QString tex = !m_field || m_field->isEmpty() ? QString() : m_field->tex();
    if (m_equation && !m_equation->setProperty(m_property.toUtf8().constData(), tex))
        qCWarning(lcQuizAuthor).noquote() << "formula sheet: no equation input named" << m_property;
    Overlay &overlay = Overlay::instance();
    // A dialogId of 0 means none was set, which leaves the general back step as the way out.
    if (overlay.barPending() || m_dialogId == 0)
        overlay.backStep();
    else
        overlay.close(m_dialogId);
}
