#pragma once

#include "teacher/quiz/QuizzTeacherController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The quiz page: its mode (edit once a quiz id is known), the bar's title and
// crumbs, the main button and what the question rows open.
class NewQuizzesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QuizzTeacherController *controller READ controller CONSTANT)
    // The route's arguments, taken once when the page is built.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY modeChanged)
    // Set after the first layout: edit mode for a quiz id given, or once "Next" created one.
    Q_PROPERTY(bool fromUpdate READ fromUpdate NOTIFY modeChanged)
    Q_PROPERTY(int quizzId READ quizzId NOTIFY modeChanged)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    Q_PROPERTY(QStringList crumbLabels READ crumbLabels NOTIFY shownChanged)
    Q_PROPERTY(QVariantList crumbTargets READ crumbTargets NOTIFY shownChanged)
    Q_PROPERTY(int courseId READ courseId NOTIFY shownChanged)

public:
    explicit NewQuizzesState(QObject *parent = nullptr);

    QuizzTeacherController *controller() const { return m_controller; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    bool fromUpdate() const { return m_fromUpdate; }
    int quizzId() const { return m_quizzId; }
    QString title() const;
    QStringList crumbLabels() const;
    QVariantList crumbTargets() const;
    int courseId() const;

    // After the first layout: edit mode loads the quiz, create mode empties the three inputs.
    Q_INVOKABLE void start();
    // "Save" or "Next"; nothing while a save runs.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void openTypeSheet();
    // A question row: its form in edit mode.
    Q_INVOKABLE void openQuestion(int id, int multi);
    Q_INVOKABLE void deleteQuestion(int id);

    // The create-mode check: the message when both names are empty, else "".
    static QString missingNameMessage(const QString &nameEn, const QString &nameAr, const QString &storedLang);

Q_SIGNALS:
    void modeChanged();
    void shownChanged();

private:
    QCoro::Task<> create();
    int lectureId() const;

    QPointer<QuizzTeacherController> m_controller;
    QVariantMap m_arguments;
    bool m_fromUpdate = false;
    int m_quizzId = 0;
};
