#include "student/quizzes/QuizRules.h"

#include "core/utils/RichText.h"
#include "core/utils/Translation.h"

#include <QQmlEngine>
#include <QTextDocumentFragment>

QuizRules &QuizRules::instance()
{
    static QuizRules *one = new QuizRules;
    return *one;
}

QuizRules *QuizRules::create(QQmlEngine *, QJSEngine *)
{
    QuizRules *one = &instance();
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

int QuizRules::cardLook(QuizzeController::QuizzState state, int selectedIndex, int position, int correct)
{
    const bool selected = position == selectedIndex;
    const bool right = correct == 1;
    switch (state) {
    case State::initial: return Blank;
    case State::answered: return selected ? Chosen : Plain;
    case State::review:
        if (right)
            return Right;
        return selected ? Wrong : Plain;
    }
    return Blank;
}

int QuizRules::badge(QuizzeController::QuizzState state, int selectedIndex, int position, int correct)
{
    if (state != State::review)
        return NoBadge;
    if (correct == 1)
        return CorrectBadge;
    return position == selectedIndex ? WrongBadge : NoBadge;
}

bool QuizRules::canSelect(bool inQuiz, QuizzeController::QuizzState state) { return inQuiz && state != State::review; }

bool QuizRules::explanationPresent(const QString &text, bool hasImage) { return hasImage || !text.trimmed().isEmpty(); }

bool QuizRules::explanationShown(bool inQuiz, QuizzeController::QuizzState state, const QString &text, bool hasImage)
{
    return explanationPresent(text, hasImage) && (!inQuiz || state == State::review);
}

double QuizRules::appBarHeight(double w, qint64 timeInSeconds, const QString &language)
{
    if (timeInSeconds == 0)
        return w / 16;
    return language == QLatin1String("en") ? w / 11 : w / 10.5;
}

QString QuizRules::doneKey(QuizzeController::QuizzState state)
{
    return state == State::review ? QStringLiteral("Next") : QStringLiteral("Done");
}

QString QuizRules::flagIcon(qint64 isFlagged)
{
    return isFlagged != 0 ? QStringLiteral("assets/images/flagged_question.svg")
                          : QStringLiteral("assets/images/flag.svg");
}

QString QuizRules::counterText(const QVariant &current, const QVariant &total)
{
    const auto number = [](const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); };
    return number(current) + QLatin1Char('/') + number(total);
}

QString QuizRules::answerName(const QString &html, const QString &equation, int position)
{
    const QString text = QTextDocumentFragment::fromHtml(RichText::fromServerHtml(html)).toPlainText().simplified();
    if (!text.isEmpty())
        return text;
    if (!equation.trimmed().isEmpty())
        return equation.trimmed();
    return translate(QStringLiteral("answer")) + QLatin1Char(' ') + QString::number(position + 1);
}

namespace {
qint64 count(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toLongLong() : 0; }
} // namespace

QString QuizRules::attemptTitle(const QVariant &no, const QString &language)
{
    const QString word = language == QLatin1String("en") ? QStringLiteral("Attempt") : QStringLiteral("محاولة رقم");
    if (!no.isValid() || no.isNull())
        return word;
    return word + QLatin1Char(' ') + QString::number(no.toLongLong());
}

bool QuizRules::attemptFinished(const QVariant &questionsCount, const QVariant &answeredQuestions)
{
    return count(questionsCount) == count(answeredQuestions);
}

QString QuizRules::markText(const QVariant &mark)
{
    const double value = mark.isValid() && !mark.isNull() ? mark.toDouble() : 0.0;
    return QString::number(value, 'f', 1) + QLatin1Char('%');
}

double QuizRules::ringFraction(const QVariant &answeredQuestions, const QVariant &questionsCount)
{
    const qint64 total = count(questionsCount);
    if (total <= 0)
        return 0;
    return qBound(0.0, double(count(answeredQuestions)) / double(total), 1.0);
}

QString QuizRules::weaknessIcon(const QVariant &color)
{
    switch (count(color)) {
    case 1: return QStringLiteral("assets/images/weakness_red.svg");
    case 2: return QStringLiteral("assets/images/weakness_blue.svg");
    default: return QStringLiteral("assets/images/weakness_yellow.svg");
    }
}
