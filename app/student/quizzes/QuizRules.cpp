/*
 * Turns plain values from the quiz records into what the pages draw: looks, badges, texts, icon
 * paths and positions. The functions are static and keep no state, so the same input gives the
 * same result for QML and for C++ callers such as QuizzScreenState. Missing numbers are allowed
 * throughout and mostly count as 0 or as an empty text. cardState() builds a whole lecture card
 * from one map and uses markText() and ringFraction() for its parts.
 */
#include "student/quizzes/QuizRules.h"

#include "core/utils/RichText.h"
#include "core/utils/Translation.h"

#include <QPointF>
#include <QQmlEngine>
#include <QTextDocumentFragment>

QuizRules &QuizRules::instance()
{
    // Held by pointer and not deleted, so no static destructor runs on it at exit.
    static QuizRules *one = new QuizRules;
    return *one;
}

QuizRules *QuizRules::create(QQmlEngine *, QJSEngine *)
{
    QuizRules *one = &instance();
    // The engine would otherwise own the object that create() returns and delete it with itself,
    // leaving instance() with a dangling pointer.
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
        // The right answer is tested before the selection, so it turns Right whether or not it was
        // chosen. With card 2 chosen and card 0 correct, card 0 is Right, card 2 Wrong and the
        // rest Plain.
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
    // A missing number leaves its side blank instead of showing 0: no current and a total of 10
    // read "/10".
    const auto number = [](const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); };
    return number(current) + QLatin1Char('/') + number(total);
}

QString QuizRules::answerName(const QString &html, const QString &equation, int position)
{
    // simplified() also empties a text of blanks and line breaks only, so such markup falls
    // through to the equation.
    const QString text = QTextDocumentFragment::fromHtml(RichText::fromServerHtml(html)).toPlainText().simplified();
    if (!text.isEmpty())
        return text;
    if (!equation.trimmed().isEmpty())
        return equation.trimmed();
    // Positions count from 0 and the spoken number from 1.
    return translate(QStringLiteral("answer")) + QLatin1Char(' ') + QString::number(position + 1);
}

namespace {
qint64 count(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toLongLong() : 0; }
} // namespace

namespace {
// A word and the number after a blank; the word alone without a number.
QString numbered(const QString &word, const QVariant &n)
{
    if (!n.isValid() || n.isNull())
        return word;
    return word + QLatin1Char(' ') + QString::number(n.toLongLong());
}
} // namespace

QString QuizRules::attemptTitle(const QVariant &no, const QString &language)
{
    return numbered(language == QLatin1String("en") ? QStringLiteral("Attempt") : QStringLiteral("محاولة رقم"), no);
}

QString QuizRules::weaknessTitle(const QVariant &showOrder, const QString &language)
{
    return numbered(language == QLatin1String("en") ? QStringLiteral("Question") : QStringLiteral("سؤال رقم"),
                    showOrder);
}

bool QuizRules::attemptFinished(const QVariant &questionsCount, const QVariant &answeredQuestions)
{
    // Two missing counts are 0 and 0, so such an attempt is finished too.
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
    // Clamped because the two counts come separately: 2 of 5 gives 0.4, and 7 of 5 gives 1 rather
    // than an overfull ring.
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

QVariantMap QuizRules::cardState(const QVariantMap &quiz)
{
    const QVariant answered = quiz.value(QStringLiteral("answered_questions"));
    const QVariant total = quiz.value(QStringLiteral("total_questions"));
    const QVariant purchased = quiz.value(QStringLiteral("is_purchased"));
    // A quiz that does not say is bought, as the start dialog's tap takes it.
    const bool bought = !purchased.isValid() || purchased.isNull() || purchased.toLongLong() != 0;
    const auto present = [](const QVariant &v) { return v.isValid() && !v.isNull(); };

    // The first match decides. 5 of 5 is done even when the quiz is not bought, and 2 of 5 not
    // bought is CardNotBought, not in progress. With only one count present the quiz cannot be
    // done; a missing answered count then ends as not started if the quiz is bought.
    CardState state = CardNotStarted;
    // Both counts missing are equal too.
    if (present(answered) == present(total) && (!present(answered) || answered.toLongLong() == total.toLongLong()))
        state = CardDone;
    else if (!bought)
        state = CardNotBought;
    else if (count(answered) != 0)
        state = CardInProgress;

    // A finished quiz that is not bought keeps the plain tone, though its check and mark still
    // show.
    CardTone tone = TonePlain;
    if (state == CardDone && bought)
        tone = ToneDone;
    else if (state == CardInProgress)
        tone = ToneStarted;

    // A quiz not yet started gets the ring as well, empty and labelled "0/5"; the label is blank
    // beside a mark or nothing.
    const CardEnd end = state == CardDone ? EndMark : state == CardNotBought ? EndNothing : EndRing;
    const bool started = state == CardInProgress;
    return {{QStringLiteral("state"), int(state)},
            {QStringLiteral("tone"), int(tone)},
            {QStringLiteral("check"), state == CardDone},
            {QStringLiteral("end"), int(end)},
            {QStringLiteral("mark"), end == EndMark ? markText(quiz.value(QStringLiteral("mark"))) : QString()},
            {QStringLiteral("ring"), started ? ringFraction(answered, total) : 0.0},
            {QStringLiteral("label"), end == EndRing ? QString::number(started ? count(answered) : 0) + QLatin1Char('/')
                                                           + QString::number(count(total))
                                                     : QString()}};
}

QString QuizRules::scoreText(double score) { return QString::number(score, 'f', 1); }

QVariantMap QuizRules::centredRows(const QVariantList &widths, double band, double spacing, double rowHeight,
                                   double rowSpacing, bool rightToLeft)
{
    // Rows of views, greedily: a view wider than the band stands alone.
    QList<QList<int>> rows;
    double used = 0;
    for (int i = 0; i < widths.size(); ++i) {
        const double width = widths.at(i).toDouble();
        // With band 100, spacing 10 and widths 40, 40, 30 the first two use 40 + 10 + 40 = 90; the
        // third would need 130 and starts a new row.
        if (rows.isEmpty() || (!rows.last().isEmpty() && used + spacing + width > band)) {
            rows.append(QList<int>{});
            used = 0;
        } else if (!rows.last().isEmpty()) {
            used += spacing;
        }
        rows.last().append(i);
        used += width;
    }
    QVariantList places(widths.size());
    for (int r = 0; r < rows.size(); ++r) {
        // Starting one spacing below zero leaves n views with n - 1 gaps: -10 + 50 + 50 = 90 for
        // two views of 40.
        double rowWidth = -spacing;
        for (int i : rows.at(r))
            rowWidth += widths.at(i).toDouble() + spacing;
        // A row wider than the band gets a negative x and sticks out equally on both sides.
        double x = (band - rowWidth) / 2;
        for (int i : rows.at(r)) {
            const double width = widths.at(i).toDouble();
            // Right to left mirrors each place within the band: in a band of 100 the two views of
            // 40 stand at 5 and 55, or at 55 and 5 when mirrored.
            places[i] = QPointF(rightToLeft ? band - x - width : x, r * (rowHeight + rowSpacing));
            x += width + spacing;
        }
    }
    // Without rows the gap term would be negative, so the height is 0 then; two rows of 30 with a
    // gap of 8 give 68.
    const double height = rows.isEmpty() ? 0 : rows.size() * rowHeight + (rows.size() - 1) * rowSpacing;
    return {{QStringLiteral("places"), places}, {QStringLiteral("height"), height}};
}
