#pragma once

#include "core/widgets/shared/RichTextDocument.h"
#include "teacher/quiz/QuizzTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What both question forms share: the route's arguments (only `fromUpdate`
// true edits), the bar's crumbs, the image zone, the formula sheet and the
// two save buttons, which do nothing while a save runs. The texts live in the
// quiz controller; the editors only show them and copy their HTML into them.
class QuestionFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the state of one of the question forms")
    Q_PROPERTY(QuizzTeacherController *controller READ controller CONSTANT)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool fromUpdate READ fromUpdate NOTIFY argumentsChanged)
    Q_PROPERTY(int questionId READ questionId NOTIFY argumentsChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY shownChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY shownChanged)
    Q_PROPERTY(int courseId READ courseId NOTIFY shownChanged)
    Q_PROPERTY(RichTextDocument *questionEnEditor READ questionEnEditor CONSTANT)
    Q_PROPERTY(RichTextDocument *questionArEditor READ questionArEditor CONSTANT)

public:
    // The items with an equation: the question, the correct answer, the rest answer being typed.
    enum Equation { QuestionEquation = 0, CorrectAnswerEquation = 1, RestAnswerEquation = 2 };
    Q_ENUM(Equation)

    QuizzTeacherController *controller() const { return m_quiz; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool fromUpdate() const { return m_fromUpdate; }
    int questionId() const { return m_questionId; }
    QString title() const { return m_title; }
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    int courseId() const;
    RichTextDocument *questionEnEditor() const { return m_questionEn; }
    RichTextDocument *questionArEditor() const { return m_questionAr; }

    // No image: the picker; an image: it goes at once.
    Q_INVOKABLE void tapImageZone();
    // The formula sheet for the item's formula and equation text.
    Q_INVOKABLE void insertMath(int equation);
    // "New Question" (`addAnother`) or "Save & publish"; nothing while a save runs.
    Q_INVOKABLE void save(bool addAnother);

Q_SIGNALS:
    void argumentsChanged();
    void shownChanged();

protected:
    QuestionFormState(const QString &title, QObject *parent);

    // The checks of the form and the save they lead to; the save is started, not waited for.
    virtual void submit(bool addAnother) = 0;
    // Runs a save of the controller, its failure told once.
    void start(QCoro::Task<> save);
    // `editor` starts from the input `property` of the controller when it holds
    // something, copies its HTML into it on every change and empties itself
    // when the controller resets the form.
    RichTextDocument *follow(const char *property);
    // The question has a text in one of the languages, or an equation.
    bool questionGiven() const;
    static bool shows(const QString &html) { return RichTextDocument::hasVisibleText(html); }
    static bool given(const QString &equation) { return !equation.trimmed().isEmpty(); }

    QPointer<QuizzTeacherController> m_quiz;

private:
    QString m_title;
    QVariantMap m_arguments;
    bool m_fromUpdate = false;
    int m_questionId = 0;
    RichTextDocument *m_questionEn;
    RichTextDocument *m_questionAr;
};

// The multiple-choice form: the question, the correct answer and the rest
// answers, each with its equation; its six editors are the page's.
class ChooseTheAnswerState : public QuestionFormState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RichTextDocument *correctAnswerEnEditor READ correctAnswerEnEditor CONSTANT)
    Q_PROPERTY(RichTextDocument *correctAnswerArEditor READ correctAnswerArEditor CONSTANT)
    Q_PROPERTY(RichTextDocument *restAnswerEnEditor READ restAnswerEnEditor CONSTANT)
    Q_PROPERTY(RichTextDocument *restAnswerArEditor READ restAnswerArEditor CONSTANT)

public:
    explicit ChooseTheAnswerState(QObject *parent = nullptr);

    RichTextDocument *correctAnswerEnEditor() const { return m_correctEn; }
    RichTextDocument *correctAnswerArEditor() const { return m_correctAr; }
    RichTextDocument *restAnswerEnEditor() const { return m_restEn; }
    RichTextDocument *restAnswerArEditor() const { return m_restAr; }

    // "New Answer": the typed rest answer into the list (and the saved question when editing).
    Q_INVOKABLE void newAnswer();

protected:
    void submit(bool addAnother) override;

private:
    bool restTyped(bool withEquation) const;
    // The typed rest answer moved into the list; the editors emptied with it.
    void moveRestAnswer();
    void clearRestEditors();

    RichTextDocument *m_correctEn;
    RichTextDocument *m_correctAr;
    RichTextDocument *m_restEn;
    RichTextDocument *m_restAr;
};

// The true/false form: the question with its equation and which of "Right"
// and "Wrong" is correct.
class RightAndWrongState : public QuestionFormState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RightAndWrongState(QObject *parent = nullptr);

    // A box ticked or unticked: it takes its new state, the other is unticked.
    Q_INVOKABLE void setRight(bool checked);
    Q_INVOKABLE void setWrong(bool checked);

protected:
    void submit(bool addAnother) override;
};
