#pragma once

#include "core/router/RouteTable.h"
#include "teacher/quiz/MathField.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// The addresses of the quiz authoring module's sheets, each written once.
namespace QuizzPages {
inline const QString kModule = QStringLiteral("Pexa.Teacher.Quiz");
inline const QString kInsertMath = RouteTable::address(kModule, "InsertQuestionMath");
inline const QString kQuestionType = RouteTable::address(kModule, "QuizzeTypeBottomSheet");
inline const QString kEditAnswer = RouteTable::address(kModule, "EditAnswerBottomSheet");
}

// Opens the quiz forms' sheets over the page. The formula sheet edits `math`
// in place and writes its TeX into `equation`'s property `property` on
// Insert; `closed` runs once it has gone, by Insert or dismissed.
class QuizzSheets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static QuizzSheets &instance();
    static QuizzSheets *create(QQmlEngine *, QJSEngine *);

    static int openInsertMath(MathField *math, QObject *equation, const QString &property,
                              std::function<void()> closed = {});
    // From QML: the same; `insertMathClosed(id)` tells the opener that it has gone.
    Q_INVOKABLE int insertMath(MathField *math, QObject *equation, const QString &property = QStringLiteral("text"));

    // The question-type sheet; each of its buttons closes it and opens a new form of its kind.
    Q_INVOKABLE int openQuestionType();
    Q_INVOKABLE void newQuestion(bool multipleChoice);
    // The edit sheet of one rest answer (a row of `listAnswer`) at `index`.
    Q_INVOKABLE int editAnswer(const QVariantMap &answer, int index, bool fromUpdate);
    // A rest answer's delete control: from the saved question too with `fromUpdate`.
    Q_INVOKABLE void deleteAnswer(qint64 key, bool fromUpdate);

Q_SIGNALS:
    void insertMathClosed(int dialogId);

private:
    QuizzSheets() = default;
};
