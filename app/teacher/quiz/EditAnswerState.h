#pragma once

#include "core/state/Property.h"
#include "core/widgets/shared/RichTextDocument.h"
#include "teacher/quiz/MathField.h"
#include "teacher/quiz/QuizzTeacherController.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The edit sheet of one rest answer: its three inputs, filled from the answer
// when it is given, two editors that copy their HTML into the text inputs,
// and a formula of its own. Only "Save" writes into the quiz controller.
class EditAnswerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A row of `listAnswer` (its `key` finds it again).
    Q_PROPERTY(QVariantMap answer READ answer WRITE setAnswer NOTIFY answerChanged)
    PEXA_PROPERTY(QString, answerEn, setAnswerEn);
    PEXA_PROPERTY(QString, answerAr, setAnswerAr);
    PEXA_PROPERTY(QString, equation, setEquation);
    Q_PROPERTY(MathField *math READ math CONSTANT)
    Q_PROPERTY(RichTextDocument *enEditor READ enEditor CONSTANT)
    Q_PROPERTY(RichTextDocument *arEditor READ arEditor CONSTANT)

public:
    explicit EditAnswerState(QObject *parent = nullptr);

    QVariantMap answer() const { return m_answer; }
    void setAnswer(const QVariantMap &answer);
    MathField *math() const { return m_math; }
    RichTextDocument *enEditor() const { return m_en; }
    RichTextDocument *arEditor() const { return m_ar; }

    // The formula sheet over this one, writing into `equation`.
    Q_INVOKABLE void insertMath();
    // Into the saved question's answers as well with `fromUpdate`; the back step follows.
    Q_INVOKABLE void save(bool fromUpdate);

Q_SIGNALS:
    void answerChanged();

private:
    QVariantMap m_answer;
    MathField *m_math;
    RichTextDocument *m_en;
    RichTextDocument *m_ar;
    QPointer<QuizzTeacherController> m_quiz;
};
