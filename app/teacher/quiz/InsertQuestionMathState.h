#pragma once

#include "teacher/quiz/MathField.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The formula sheet's state: the opener's formula, edited in place, and its
// text input of the same equation (an object and the name of its text
// property), which changes only on Insert. The preview follows the formula
// while KaTeX reads it and keeps the last one it read otherwise.
class InsertQuestionMathState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MathField *mathController READ mathController WRITE setMathController NOTIFY mathControllerChanged)
    Q_PROPERTY(QObject *equationController READ equationController WRITE setEquationController NOTIFY equationChanged)
    Q_PROPERTY(QString equationProperty MEMBER m_property NOTIFY equationChanged)
    Q_PROPERTY(int dialogId MEMBER m_dialogId NOTIFY dialogIdChanged)
    // The previewed TeX, "\Box" in empty slots (the empty formula is "\Box").
    Q_PROPERTY(QString previewTex READ previewTex NOTIFY previewTexChanged)

public:
    explicit InsertQuestionMathState(QObject *parent = nullptr);

    MathField *mathController() const { return m_field; }
    void setMathController(MathField *field);
    QObject *equationController() const { return m_equation; }
    void setEquationController(QObject *equation);
    QString previewTex() const { return m_preview; }

    // The formula's TeX into the equation input ("" for the empty formula),
    // then the back step: a message bar showing is closed, and the sheet stays.
    Q_INVOKABLE void insert();

Q_SIGNALS:
    void mathControllerChanged();
    void equationChanged();
    void dialogIdChanged();
    void previewTexChanged();

private:
    void refresh();

    QPointer<MathField> m_field;
    QPointer<QObject> m_equation;
    QString m_property = QStringLiteral("text");
    int m_dialogId = 0;
    QString m_preview;
    quint64 m_asked = 0;   // checks started
    quint64 m_applied = 0; // the latest check whose verdict is in
};
