#pragma once

#include "student/quizzes/QuizzeController.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The quiz page's decisions: how an answer card looks, when the explanation
// shows, the app bar's height, the Done/Next button and the flag icon. The
// page maps each look to its theme colours.
class QuizRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using State = QuizzeController::QuizzState;

    // Blank: white, dark border and text (nothing chosen yet); Plain: the
    // same with the default text colour; Chosen: dark blue; Right: green;
    // Wrong: red. The last three glow in their own colour, with white text.
    enum CardLook { Blank, Plain, Chosen, Right, Wrong };
    Q_ENUM(CardLook)
    enum Badge { NoBadge, CorrectBadge, WrongBadge };
    Q_ENUM(Badge)
    // A lecture's quiz card, in the order its state is decided.
    enum CardState { CardDone, CardNotBought, CardInProgress, CardNotStarted };
    Q_ENUM(CardState)
    // The card name's colour: green (done and bought), dark blue, orange (in progress).
    enum CardTone { ToneDone, TonePlain, ToneStarted };
    Q_ENUM(CardTone)
    // What the card's trailing end holds.
    enum CardEnd { EndNothing, EndMark, EndRing };
    Q_ENUM(CardEnd)

    static QuizRules &instance();
    static QuizRules *create(QQmlEngine *, QJSEngine *);

    // A card at `position` with the answer's `correct` (1: the right answer);
    // `selectedIndex` -2 is no stored answer.
    Q_INVOKABLE static int cardLook(QuizzeController::QuizzState state, int selectedIndex, int position, int correct);
    Q_INVOKABLE static int badge(QuizzeController::QuizzState state, int selectedIndex, int position, int correct);
    Q_INVOKABLE static bool glows(int look) { return look == Chosen || look == Right || look == Wrong; }
    // A tap selects on the quiz page only, and not once the answer is reviewed.
    Q_INVOKABLE static bool canSelect(bool inQuiz, QuizzeController::QuizzState state);

    // The explanation box exists with a text in the UI language or a picture;
    // the quiz page shows it in review only, the review pages always.
    Q_INVOKABLE static bool explanationPresent(const QString &text, bool hasImage);
    Q_INVOKABLE static bool explanationShown(bool inQuiz, QuizzeController::QuizzState state, const QString &text,
                                             bool hasImage);

    // Timed: w/11 in English, w/10.5 otherwise; untimed: w/16.
    Q_INVOKABLE static double appBarHeight(double w, qint64 timeInSeconds, const QString &language);
    // The translation key of the button: "Done", then "Next" in review.
    Q_INVOKABLE static QString doneKey(QuizzeController::QuizzState state);
    // Muted while nothing is chosen (initial), the strong blue otherwise.
    Q_INVOKABLE static bool doneMuted(QuizzeController::QuizzState state) { return state == State::initial; }
    Q_INVOKABLE static double doneRadius(bool largeScreen) { return largeScreen ? 15 : 20; }

    Q_INVOKABLE static QString flagIcon(qint64 isFlagged);
    // What a screen reader says for an answer card: its text without markup,
    // else its formula, else "answer" and its number.
    Q_INVOKABLE static QString answerName(const QString &html, const QString &equation, int position);
    // "3/10" from the server's numbers of the shown question.
    Q_INVOKABLE static QString counterText(const QVariant &current, const QVariant &total);

    // ---- attempts and their review ----
    // "Attempt 3" in English, "محاولة رقم 3" otherwise (built, not translated); no
    // number for a row without one.
    Q_INVOKABLE static QString attemptTitle(const QVariant &no, const QString &language);
    // Every question answered (a missing count is 0).
    Q_INVOKABLE static bool attemptFinished(const QVariant &questionsCount, const QVariant &answeredQuestions);
    // The mark with one decimal and "%": 80 "80.0%".
    Q_INVOKABLE static QString markText(const QVariant &mark);
    // The ring's fill, 0 to 1 (0 without questions).
    Q_INVOKABLE static double ringFraction(const QVariant &answeredQuestions, const QVariant &questionsCount);
    // The weak question's icon by its colour: 1 red, 2 blue, anything else yellow.
    Q_INVOKABLE static QString weaknessIcon(const QVariant &color);
    // "Question 4" in English, "سؤال رقم 4" otherwise (built, not translated).
    Q_INVOKABLE static QString weaknessTitle(const QVariant &showOrder, const QString &language);

    // ---- the quiz card and the score ----
    // The card of a lecture's quiz (its record as a map): `state` (CardState),
    // `tone` (CardTone), `check` (the green mark), `end` (CardEnd), `mark`
    // ("80.0%"), `ring` (0 to 1) and `label` ("2/5").
    Q_INVOKABLE static QVariantMap cardState(const QVariantMap &quiz);
    // The score with one decimal: 66.666 "66.7".
    Q_INVOKABLE static QString scoreText(double score);
    // Views of the given widths in rows that wrap within `band`, each row centred,
    // the first view at the reading side: `places` (a point per view) and `height`.
    Q_INVOKABLE static QVariantMap centredRows(const QVariantList &widths, double band, double spacing,
                                               double rowHeight, double rowSpacing, bool rightToLeft);

private:
    QuizRules() = default;
};
