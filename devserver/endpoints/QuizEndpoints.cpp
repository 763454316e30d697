/*
 * Serves quizzes from a fixed table and keeps what each user did with them in the run's state. A
 * handler finds the quiz, loads the user's Progress (a prepared one when nothing is stored), works
 * on that copy, and saves it if it changed something; the lists, the review and the lecture card
 * only read. The number of the current attempt ties the calls together: questions and answers go
 * to it, and scoring closes it and moves on to a fresh number. Progress refers to questions and
 * answers by id, so the ids in the table, in the prepared attempts and in the refusals must stay
 * in step.
 */
#include "Pictures.h"
#include "Quizzes.h"

#include <QMap>
#include <algorithm>
#include <cmath>

// The student quizzes of the demo lectures, with one attempt state per user
// (the Authorization header, else the guest token) and quiz for this run:
//   9011 (lecture 901) three questions, 90 s: rich text with a list and a link, pictures on the
//        question and its answers, TeX on a question and its answers;
//   9012 (901, not bought), 9013 (901, untimed: no time_in_seconds), 9021 (902, not bought);
//   9014, 9017, 9018 (901, five questions each): 9014 finished at 80 before the run (its weak
//        questions in every colour), 9017 not started and without a description, 9018 at 2 of 5
//        and without can_repeat (sent neither on the card nor with its score);
//   9019 on no lecture card: one question (90191) whose answers are refused;
//   9015 on no lecture card, 120 s, formulas: a question with a picture, text and TeX in it and its
//        answers; one without text whose formulas are untrusted (\href, \includegraphics of this
//        stand-in: "{origin}" becomes its address), unfinished and long, without explanation; one
//        with text only and a picture as its explanation.
// "quizz" gives the current attempt's next question (start=1 a new attempt, attempt=n that
// attempt, skip=1 skips the question on screen first); "quizz/answer" records an answer;
// "quizz_score" closes the attempt (close=1: left early) and scores it, 5 coins on the first
// full pass; "quizz/attempts" and "quizz/weakness" list the attempts and the wrong answers;
// "flag_question" flags or unflags a question of an attempt (90112 is refused);
// "quizz/attempts/details" and "show_question" serve the review of an attempt.
//   9016 on no lecture card, untimed, ten questions: three attempts made before the run (see
//        revisionProgress); its question 90169 is refused by "show_question".
// Explanation videos: 90111 names video 9011 of lecture 901, 90113 a video lecture 901 does not
// have (9019), 90151 a question of no lecture (class_id 0).
namespace devserver {
namespace {
QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

struct Answer
{
    // Text, formula or both: 90151 has "half of it:" followed by a formula, 90113 has formulas
    // only.
    QString en, ar, equation;
    bool withPicture = false;
};

// The table fills this by position, so a new member belongs at the end with a default value, as
// `explanationPicture` has; put elsewhere, it would shift the entries.
struct QuestionDef
{
    // Unique over all quizzes, because flag and showQuestion find the quiz from the question id
    // alone.
    qint64 id;
    QJsonObject text; // HTML
    QString equation;
    bool withPicture;
    QList<Answer> answers;
    int correct;                     // index into answers
    QJsonObject explanation;         // empty: the question has none
    qint64 videoId;                  // 0: no explanation video
    bool explanationPicture = false; // a picture in the explanation, without one on the question
};

// Also filled by position. It holds what is the same for every user; what changes during a run is
// in Progress.
struct QuizDef
{
    int id;
    int lecture; // 0: on no lecture card
    QJsonObject title;
    QJsonObject description; // empty: sent without one
    int bought;
    // The count a user starts with; Progress holds what is left of it.
    int canRepeat; // kNoRepeatCount: sent without one
    int seconds;   // 0: untimed, sent without time_in_seconds
    QList<QuestionDef> questions;
};

// A quiz whose records say nothing of the attempts left.
constexpr int kNoRepeatCount = -1;

// Five short questions of a lecture's quiz, its name in `en` and `ar`; the fourth carries a picture.
QList<QuestionDef> fiveQuestions(qint64 firstId, const QString &en, const QString &ar)
{
    QList<QuestionDef> out;
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        // The ids run on from firstId: 90141 gives 90141 to 90145, and i == 3 is the fourth
        // question, 90144. The right answer is index 0 in each, which the prepared attempts rely
        // on.
        out.append({firstId + i,
                    name(QStringLiteral("<p>%1, question %2: which answer is right?</p>").arg(en, n),
                         QStringLiteral("<p>%1، السؤال %2: أي إجابة صحيحة؟</p>").arg(ar, n)),
                    {},
                    i == 3,
                    {{"The first", "الأولى", {}}, {"The second", "الثانية", {}}, {"The third", "الثالثة", {}}},
                    0,
                    name(QStringLiteral("<p>The first answer is the right one.</p>"),
                         QStringLiteral("<p>الإجابة الأولى هي الصحيحة.</p>")),
                    0});
    }
    return out;
}

// Ten short questions of the revision quiz; the second and the seventh carry a picture.
QList<QuestionDef> revisionQuestions()
{
    QList<QuestionDef> out;
    for (int i = 0; i < 10; ++i) {
        const QString n = QString::number(i + 1);
        // The ids start at 90160, so question 1 is 90160 and question 10 is 90169, the one
        // showQuestion refuses. The prepared attempts in revisionProgress count on index 0 being
        // right.
        out.append({90160 + i,
                    name(QStringLiteral("<p>Revision question %1: which answer is right?</p>").arg(n),
                         QStringLiteral("<p>سؤال المراجعة %1: أي إجابة صحيحة؟</p>").arg(n)),
                    {},
                    i == 1 || i == 6,
                    {{"The first", "الأولى", {}}, {"The second", "الثانية", {}}, {"The third", "الثالثة", {}}},
                    0,
                    name(QStringLiteral("<p>The first answer is the right one.</p>"),
                         QStringLiteral("<p>الإجابة الأولى هي الصحيحة.</p>")),
                    0});
    }
    return out;
}

// Built on the first call and shared from then on. Callers keep pointers into the list, so it must
// stay constant and be returned by reference.
const QList<QuizDef> &quizzes()
{
    static const QList<QuizDef> all{
        {9011,
         901,
         name("Quick check", "اختبار سريع"),
         name("Three questions on this lecture.\r\nThe last attempt counts.",
              "ثلاثة أسئلة عن هذه المحاضرة.\r\nتحتسب المحاولة الأخيرة."),
         1,
         3,
         90,
         {{90111,
           name("<p>Which of these is a <b>vector</b>?</p><ul><li>it has a size</li><li>it has a direction</li></ul>"
                "<p>More on <a href=\"https://example.com/vectors\">vectors</a>.</p>",
                "<p>أي مما يلي كمية <b>متجهة</b>؟</p><ul><li>لها مقدار</li><li>لها اتجاه</li></ul>"
                "<p>المزيد عن <a href=\"https://example.com/vectors\">المتجهات</a>.</p>"),
           {},
           false,
           {{"Displacement", "الإزاحة", {}}, {"Speed", "السرعة", {}}, {"Mass", "الكتلة", {}}, {"Time", "الزمن", {}}},
           0,
           name("<p>Displacement has a size <b>and</b> a direction.</p>", "<p>للإزاحة مقدار <b>و</b>اتجاه.</p>"),
           9011},
          {90112,
           name("<p>Which picture shows a body at rest?</p>", "<p>أي صورة تبين جسما ساكنا؟</p>"),
           {},
           true,
           {{"The first", "الأولى", {}, true}, {"The second", "الثانية", {}, true}, {"The third", "الثالثة", {}, true}},
           1,
           name("<p>Its position does not change.</p>", "<p>لا يتغير موضعه.</p>"),
           0},
          {90113,
           name("<p>The average velocity is</p>", "<p>السرعة المتوسطة هي</p>"),
           QStringLiteral("\\bar{v} = ?"),
           false,
           {{"", "", QStringLiteral("\\frac{\\Delta x}{\\Delta t}")},
            {"", "", QStringLiteral("\\sqrt{x^2+1}")},
            {"", "", QStringLiteral("\\alpha t^2")},
            {"", "", QStringLiteral("\\frac{a}{b}")}},
           0,
           name("<p>Displacement over time: \\(\\frac{\\Delta x}{\\Delta t}\\).</p>",
                "<p>الإزاحة على الزمن: \\(\\frac{\\Delta x}{\\Delta t}\\).</p>"),
           9019}}},
        {9012,
         901,
         name("Chapter test", "اختبار الفصل"),
         name("Two questions.", "سؤالان."),
         0,
         1,
         600,
         {{90121,
           name("<p>Is speed a vector?</p>", "<p>هل السرعة القياسية متجهة؟</p>"),
           {},
           false,
           {{"Yes", "نعم", {}}, {"No", "لا", {}}},
           1,
           name("<p>Speed has no direction.</p>", "<p>ليس للسرعة القياسية اتجاه.</p>"),
           0}}},
        {9013,
         901,
         name("Practice", "تدريب"),
         name("Take your time: this one has no clock.", "خذ وقتك: لا وقت لهذا الاختبار."),
         1,
         5,
         0,
         {{90131,
           name("<p>A body falls freely. Its acceleration is</p>", "<p>يسقط جسم سقوطا حرا. تسارعه</p>"),
           {},
           false,
           {{"constant", "ثابت", {}}, {"growing", "متزايد", {}}},
           0,
           name("<p>It is g all the way down.</p>", "<p>يساوي g طوال السقوط.</p>"),
           0},
          {90132,
           name("<p>Which unit measures force?</p>", "<p>ما وحدة قياس القوة؟</p>"),
           {},
           false,
           {{"newton", "نيوتن", {}}, {"joule", "جول", {}}, {"watt", "واط", {}}},
           0,
           name("<p>The newton: kg·m/s².</p>", "<p>النيوتن: كغ·م/ث².</p>"),
           0}}},
        {9014, 901, name("Momentum", "الزخم"),
         name("<p>Five questions on <b>momentum</b>.</p>", "<p>خمسة أسئلة عن <b>الزخم</b>.</p>"), 1, 3, 300,
         fiveQuestions(90141, QStringLiteral("Momentum"), QStringLiteral("الزخم"))},
        {9017,
         901,
         name("Newton's laws", "قوانين نيوتن"),
         {},
         1,
         2,
         300,
         fiveQuestions(90171, QStringLiteral("Newton's laws"), QStringLiteral("قوانين نيوتن"))},
        {9018, 901,
         name("Work and energy: a longer review of the whole chapter before the test",
              "الشغل والطاقة: مراجعة أطول للفصل كله قبل الاختبار"),
         name("Five questions, as many attempts as you like.", "خمسة أسئلة، وما شئت من المحاولات."), 1, kNoRepeatCount,
         0, fiveQuestions(90181, QStringLiteral("Work and energy"), QStringLiteral("الشغل والطاقة"))},
        {9021,
         902,
         name("Quick check", "اختبار سريع"),
         name("One question.", "سؤال واحد."),
         0,
         2,
         120,
         {{90211,
           name("<p>At which angle does a projectile go farthest?</p>", "<p>عند أي زاوية يصل المقذوف أبعد مدى؟</p>"),
           {},
           false,
           {{"45°", "45°", {}}, {"90°", "90°", {}}},
           0,
           name("<p>45° without air.</p>", "<p>45° دون هواء.</p>"),
           0}}},
        {9015,
         0,
         name("Formulas", "معادلات"),
         name("Three questions with formulas.", "ثلاثة أسئلة فيها معادلات."),
         1,
         3,
         120,
         {{90151,
           name("<p>A body of mass <b>m</b> moves at speed <b>v</b>. Its kinetic energy is</p>",
                "<p>جسم كتلته <b>m</b> يتحرك بسرعة <b>v</b>. طاقته الحركية</p>"),
           QStringLiteral("E_k = \\,?"),
           true,
           {{"half of it:", "نصفها:", QStringLiteral("\\frac{1}{2} m v^2")},
            {"", "", QStringLiteral("m v^2")},
            {"twice:", "ضعفها:", QStringLiteral("2 m v^2")},
            {"", "", QStringLiteral("\\sqrt{m v}")}},
           0,
           name("<p>The work done to bring it to speed v.</p>", "<p>الشغل المبذول لإيصاله إلى السرعة v.</p>"),
           9012},
          {90152,
           name("", ""),
           QStringLiteral("\\href{{origin}/x}{x} + 1"),
           false,
           {{"", "", QStringLiteral("\\includegraphics[height=1em]{{origin}/public/api/pictures/course/7.png}")},
            {"", "", QStringLiteral("\\frac{1}{")},
            {"", "",
             QStringLiteral(
                 "f(x) = a_0 + a_1 x + a_2 x^2 + a_3 x^3 + a_4 x^4 + a_5 x^5 + a_6 x^6 + a_7 x^7 + "
                 "a_8 x^8 + a_9 x^9 + a_{10} x^{10} + a_{11} x^{11} + a_{12} x^{12} + a_{13} x^{13} + a_{14} x^{14} + "
                 "a_{15} x^{15} + a_{16} x^{16} + a_{17} x^{17} + a_{18} x^{18} + a_{19} x^{19} + a_{20} x^{20}")},
            {"", "", QStringLiteral("\\frac{a}{b}")}},
           3,
           {},
           0},
          {90153,
           name("<p>Which quantity has no unit?</p>", "<p>أي كمية ليس لها وحدة؟</p>"),
           {},
           false,
           {{"the refractive index", "معامل الانكسار", {}}, {"the speed of light", "سرعة الضوء", {}}},
           0,
           {},
           0,
           true}}},
        {9016,
         0,
         name("Revision", "مراجعة الفصل"),
         name("Ten questions, three attempts already made.", "عشرة أسئلة، وثلاث محاولات سابقة."),
         1,
         2,
         0,
         revisionQuestions()},
        {9019,
         0,
         name("Closed quiz", "اختبار مغلق"),
         name("Its answers are refused.", "إجاباته مرفوضة."),
         1,
         1,
         60,
         {{90191,
           name("<p>This question takes no answers.</p>", "<p>هذا السؤال لا يقبل إجابات.</p>"),
           {},
           false,
           {{"A", "أ", {}}, {"B", "ب", {}}},
           0,
           name("<p>-</p>", "<p>-</p>"),
           0}}},
    };
    return all;
}

// Null for an unknown id, which includes the 0 that a missing or non-numeric query value turns
// into.
const QuizDef *quizById(int id)
{
    for (const QuizDef &q : quizzes())
        if (q.id == id)
            return &q;
    return nullptr;
}

// Answer ids come from the question's id and the position: the first answer of 90111 is 901111,
// its fourth 901114. Up to ten answers fit before the ids would run into those of the next
// question. Reordering the answers in the table changes what a stored id means.
qint64 answerId(const QuestionDef &q, int index) { return q.id * 10 + index + 1; }

// ---- one user's progress on one quiz, kept in the run's state ----

struct Attempt
{
    // An answer given again replaces the earlier one, so the size is the number of questions
    // answered.
    QMap<qint64, qint64> answers; // question -> answer
    // Passed over without an answer; answering such a question takes it off this list.
    QList<qint64> skipped;
    QList<qint64> flagged;
    bool closed = false;
    // Percent with at most one decimal, 0 until the attempt is scored.
    double mark = 0;

    // Flags do not count: an attempt with nothing but flags is still unused, and start=1 resets it
    // in place instead of opening another number.
    bool touched() const { return closed || !answers.isEmpty() || !skipped.isEmpty(); }
};

struct Progress
{
    // Attempt numbers start at 1. The number can be ahead of the map: after scoring it names an
    // attempt that has no entry yet.
    int current = 1;
    QMap<int, Attempt> attempts;
    // Attempts left, or kNoRepeatCount for a quiz that does not count them.
    int canRepeat = 0;
    // Set by the first full score and not cleared again, so that the coins are paid once.
    bool passed = false;
    // Added up over all attempts; a later right answer does not lower it.
    QMap<qint64, int> wrong; // question -> wrong answers
    // Empty until a quiz is scored, which keeps "no mark yet" apart from a mark of 0 in the stored
    // record.
    std::optional<double> lastMark;
};

// The revision quiz starts every run with three attempts: 1 finished at 80 (the third question
// answered with its third answer, the third and fifth flagged), 2 finished at 66.5 (the seventh
// answered with an answer the question no longer has), 3 at 3 of 10 and resumable.
constexpr int kRevisionQuiz = 9016;
// Matches no answer, since the ids made by answerId for this table have six digits.
constexpr qint64 kStaleAnswer = 999;

// The lecture's five-question quizzes: 9014 finished at 80 (its fourth question wrong) after
// mistakes in runs before, 9018 at 2 of 5 (the second wrong).
Progress lectureQuizProgress(const QuizDef &quiz)
{
    // A quiz without a branch below starts plain: attempt 1, nothing answered, its full count of
    // repeats.
    Progress p;
    p.canRepeat = quiz.canRepeat;
    const auto &qs = quiz.questions;
    if (quiz.id == 9014) {
        Attempt done;
        // Four of five right, with 90144 given its second answer, 901442. That fits the mark of 80
        // set below, which is written by hand and must be changed together with the answers.
        for (int i = 0; i < qs.size(); ++i)
            done.answers.insert(qs.at(i).id, answerId(qs.at(i), i == 3 ? 1 : 0));
        done.closed = true;
        done.mark = 80;
        p.attempts = {{1, done}};
        // Attempt 1 is closed, so the user stands before attempt 2, and one of the three repeats
        // is used up.
        p.current = 2;
        p.canRepeat = quiz.canRepeat - 1;
        p.lastMark = 80;
        // The counts 3, 2, 1 and 1 make the weakness list show red, blue and yellow, and the
        // fourth question, which has a picture, without a colour.
        p.wrong = {{qs.at(0).id, 3}, {qs.at(1).id, 2}, {qs.at(2).id, 1}, {qs.at(3).id, 1}};
    } else if (quiz.id == 9018) {
        Attempt started;
        // 90181 is right, and 90182 got its third answer, 901823. The attempt stays open, so the
        // next question served is the third.
        started.answers = {{qs.at(0).id, answerId(qs.at(0), 0)}, {qs.at(1).id, answerId(qs.at(1), 2)}};
        p.attempts = {{1, started}};
        p.wrong = {{qs.at(1).id, 1}};
    }
    return p;
}

Progress revisionProgress(const QuizDef &quiz)
{
    Progress p;
    p.canRepeat = quiz.canRepeat;
    // The third attempt is the current one and is left open with three answers, so a plain "quizz"
    // call goes on with the fourth question, 90163.
    p.current = 3;
    const auto &qs = quiz.questions;
    Attempt first, second, third;
    for (int i = 0; i < qs.size(); ++i) {
        const bool wrong = i == 2 || i == 5;
        // The third and sixth questions get their third answer, the other eight the right one: 8
        // of 10 is the 80 set below.
        first.answers.insert(qs.at(i).id, answerId(qs.at(i), wrong ? 2 : 0));
        // The seventh question, 90166, holds an id that none of its answers has, which
        // attemptDetails reports as 2.
        second.answers.insert(qs.at(i).id, i == 6 ? kStaleAnswer : answerId(qs.at(i), i < 3 ? 1 : 0));
    }
    first.flagged = {qs.at(2).id, qs.at(4).id};
    first.closed = second.closed = true;
    first.mark = 80;
    second.mark = 66.5;
    for (int i = 0; i < 3; ++i)
        third.answers.insert(qs.at(i).id, answerId(qs.at(i), i == 1 ? 1 : 0));
    third.flagged = {qs.at(1).id};
    p.attempts = {{1, first}, {2, second}, {3, third}};
    p.wrong = {{qs.at(2).id, 1}, {qs.at(5).id, 1}, {qs.at(0).id, 1}, {qs.at(1).id, 2}};
    p.lastMark = 66.5;
    return p;
}

// The whole header serves as the user's key, so signing in switches to a separate progress. The
// "guest " prefix keeps guest tokens apart from Authorization values, and requests with neither
// header share one guest record.
QString owner(const Request &r)
{
    const QByteArray auth = r.header("Authorization");
    if (!auth.isEmpty())
        return QString::fromUtf8(auth);
    return QStringLiteral("guest ") + QString::fromUtf8(r.header("guest"));
}

QString stateKey(const Request &r, int quizId) { return owner(r) + QLatin1Char('#') + QString::number(quizId); }

// Returns a copy: a change lasts only once save is called with it.
Progress load(DevServer &s, const Request &r, const QuizDef &quiz)
{
    Progress p;
    p.canRepeat = quiz.canRepeat;
    const QJsonObject o = s.state().value("quizzes").toObject().value(stateKey(r, quiz.id)).toObject();
    // Nothing stored yet. The prepared progress is not written here, so reading calls build the
    // same one again until some call saves.
    if (o.isEmpty())
        return quiz.id == kRevisionQuiz ? revisionProgress(quiz) : lectureQuizProgress(quiz);
    p.current = o.value("current").toInt(1);
    p.canRepeat = o.value("can_repeat").toInt();
    p.passed = o.value("passed").toBool();
    // Tested by key, because a stored mark of 0 is a real mark.
    if (o.contains("last_mark"))
        p.lastMark = o.value("last_mark").toDouble();
    const QJsonObject wrong = o.value("wrong").toObject();
    // JSON object keys are text, so ids and attempt numbers are turned back into numbers here and
    // in the loops below.
    for (auto it = wrong.begin(); it != wrong.end(); ++it)
        p.wrong.insert(it.key().toLongLong(), it.value().toInt());
    const QJsonObject attempts = o.value("attempts").toObject();
    for (auto it = attempts.begin(); it != attempts.end(); ++it) {
        const QJsonObject a = it.value().toObject();
        Attempt at;
        const QJsonObject answers = a.value("answers").toObject();
        for (auto ans = answers.begin(); ans != answers.end(); ++ans)
            at.answers.insert(ans.key().toLongLong(), ans.value().toInteger());
        for (const QJsonValue &v : a.value("skipped").toArray())
            at.skipped.append(v.toInteger());
        for (const QJsonValue &v : a.value("flagged").toArray())
            at.flagged.append(v.toInteger());
        at.closed = a.value("closed").toBool();
        at.mark = a.value("mark").toDouble();
        // The map sorts by number, whereas JSON keys sort as text with "10" before "2".
        // lastAttempt and the loops that look for the latest attempt need the numeric order.
        p.attempts.insert(it.key().toInt(), at);
    }
    return p;
}

// Writes the full record of this user and quiz in place of the old one. A field added to Attempt
// or Progress must be written here and read in load, or it is lost between two requests.
void save(DevServer &s, const Request &r, const QuizDef &quiz, const Progress &p)
{
    QJsonObject attempts;
    for (auto it = p.attempts.begin(); it != p.attempts.end(); ++it) {
        QJsonObject answers;
        for (auto ans = it->answers.begin(); ans != it->answers.end(); ++ans)
            answers.insert(QString::number(ans.key()), ans.value());
        QJsonArray skipped, flagged;
        for (qint64 q : it->skipped)
            skipped.append(q);
        for (qint64 q : it->flagged)
            flagged.append(q);
        attempts.insert(QString::number(it.key()), QJsonObject{{"answers", answers},
                                                               {"skipped", skipped},
                                                               {"flagged", flagged},
                                                               {"closed", it->closed},
                                                               {"mark", it->mark}});
    }
    QJsonObject wrong;
    for (auto it = p.wrong.begin(); it != p.wrong.end(); ++it)
        wrong.insert(QString::number(it.key()), it.value());
    QJsonObject o{{"current", p.current},
                  {"can_repeat", p.canRepeat},
                  {"passed", p.passed},
                  {"wrong", wrong},
                  {"attempts", attempts}};
    if (p.lastMark)
        o.insert("last_mark", *p.lastMark);
    // Qt's JSON objects are values: the object of all users is taken out, gets this one record,
    // and is put back, which leaves the other records as they were.
    QJsonObject all = s.state().value("quizzes").toObject();
    all.insert(stateKey(r, quiz.id), o);
    s.state().insert("quizzes", all);
}

int lastAttempt(const Progress &p)
{
    // `current` can lie below the highest number once attempt=n has gone back to an older one:
    // with attempts 1 to 3 and current 1 this gives 3, so the next new attempt is 4 and overwrites
    // none. The empty map is handled first because lastKey needs an entry.
    return p.attempts.isEmpty() ? p.current : std::max(p.current, p.attempts.lastKey());
}

// ---- replies ----

// A formula naming this stand-in: "{origin}" becomes "http://host:port".
QString withOrigin(const Request &r, QString tex)
{
    // `tex` is a copy, so the table keeps its placeholder. Only the inner braces belong to it: in
    // \href{{origin}/x}{x} the outer pair stays for TeX.
    return tex.replace(QStringLiteral("{origin}"), QStringLiteral("http://") + r.host);
}

// One question as the quiz and the review both send it. `index` must be a valid position in the
// quiz; `attempt` only supplies the student's answer.
QJsonObject questionRecord(const Request &r, const QuizDef &quiz, int index, const Attempt &attempt, bool flagged)
{
    const QuestionDef &q = quiz.questions.at(index);
    QJsonArray answers;
    for (int i = 0; i < q.answers.size(); ++i) {
        const Answer &a = q.answers.at(i);
        QJsonObject answer{{"id", answerId(q, i)},       {"quizz_id", quiz.id},
                           {"quizz_question_id", q.id},  {"equation", withOrigin(r, a.equation)},
                           {"answer", name(a.en, a.ar)}, {"correct", i == q.correct ? 1 : 0}};
        // The answer's id picks the picture, so each answer has a different one from its question.
        if (a.withPicture)
            answer.insert("image", pictureUrl(r, QStringLiteral("course"), answerId(q, i)));
        answers.append(answer);
    }
    // `show_order` and `current_question` count from 1. `has_next` goes by position alone:
    // question 4 of 5 has a next one even when the fifth is already answered.
    QJsonObject out{{"id", q.id},
                    {"quizz_id", quiz.id},
                    {"quizz_name", pick(r, quiz.title)},
                    {"question", q.text},
                    {"equation", withOrigin(r, q.equation)},
                    {"multi", 0},
                    {"show_order", index + 1},
                    {"class_id", quiz.lecture},
                    {"is_flagged", flagged ? 1 : 0},
                    {"answers", answers},
                    {"has_next", index + 1 < quiz.questions.size()},
                    {"has_media", false},
                    {"current_question", index + 1},
                    {"total_question", int(quiz.questions.size())}};
    // The record always has it; a question without an explanation sends empty texts.
    out.insert("correct_answer_text", q.explanation.isEmpty() ? name("", "") : q.explanation);
    if (q.withPicture) {
        out.insert("image", pictureUrl(r, QStringLiteral("course"), q.id));
        // The id after the question's own, so that the explanation shows another picture than the
        // question.
        out.insert("correct_answer_image", pictureUrl(r, QStringLiteral("course"), q.id + 1));
    } else if (q.explanationPicture) {
        out.insert("correct_answer_image", pictureUrl(r, QStringLiteral("course"), q.id + 1));
    }
    if (q.videoId != 0)
        out.insert("video_id", q.videoId);
    // Left out when unanswered. The stored id is sent as it is, even if it fits no answer: 999 for
    // question 90166 in the second revision attempt.
    if (attempt.answers.contains(q.id))
        out.insert("student_answer_id", attempt.answers.value(q.id));
    return out;
}

// The first question of the attempt neither answered nor skipped; the last one when none is left.
int nextIndex(const QuizDef &quiz, const Attempt &a)
{
    // Goes by quiz order, so gaps come first: with questions 1 and 3 answered this gives index 1,
    // the second question.
    for (int i = 0; i < quiz.questions.size(); ++i) {
        const qint64 id = quiz.questions.at(i).id;
        if (!a.answers.contains(id) && !a.skipped.contains(id))
            return i;
    }
    // Needs a quiz with at least one question, otherwise this is -1.
    return int(quiz.questions.size()) - 1;
}

const QuizDef *quizOf(const Request &r) { return quizById(r.query.queryItemValue("quizz_id").toInt()); }

Reply notFound(const Request &r) { return fail(pick(r, name("Quiz not found", "الاختبار غير موجود"))); }

// Handles one of skip, start and attempt, in that order of precedence; with none of them it sends
// the current attempt's open question again. Whatever was asked, the attempt is stored before the
// reply.
Reply question(DevServer &s, const Request &r)
{
    const QuizDef *quiz = quizOf(r);
    if (!quiz)
        return notFound(r);
    Progress p = load(s, r, *quiz);
    const auto q = r.query;
    if (q.queryItemValue("skip") == QLatin1String("1")) {
        Attempt &a = p.attempts[p.current];
        // The question on screen is not sent along: it is worked out again from the stored
        // attempt, which gives the same question as the last reply if nothing was answered or
        // skipped since.
        const int shown = nextIndex(*quiz, a);
        const qint64 id = quiz->questions.at(shown).id;
        // With nothing left open nextIndex falls back to the last question, which may be answered
        // or skipped already and must not be added then.
        if (!a.answers.contains(id) && !a.skipped.contains(id))
            a.skipped.append(id);
    } else if (q.queryItemValue("start") == QLatin1String("1")) {
        // A used attempt is closed and a new number opened; an unused one is started over under
        // its own number. After scoring attempt 1 the user stands at an untouched 2, so start=1
        // gives 2 and not 3.
        if (p.attempts.value(p.current).touched()) {
            p.attempts[p.current].closed = true;
            p.current = lastAttempt(p) + 1;
        }
        p.attempts[p.current] = Attempt{};
    } else if (q.hasQueryItem("attempt")) {
        const int n = q.queryItemValue("attempt").toInt();
        // Also catches a value that is no number, as toInt makes it 0.
        if (n < 1)
            return fail(pick(r, name("No such attempt", "لا توجد هذه المحاولة")));
        p.current = n;
    }
    // Read only now, since the branches above may have changed p.current. A number without an
    // entry gives an empty attempt, and storing it makes it appear in "quizz/attempts".
    const Attempt a = p.attempts.value(p.current);
    p.attempts[p.current] = a;
    save(s, r, *quiz, p);
    const int index = nextIndex(*quiz, a);
    return ok(questionRecord(r, *quiz, index, a, a.flagged.contains(quiz->questions.at(index).id)));
}

Reply answer(DevServer &s, const Request &r)
{
    const QuizDef *quiz = quizOf(r);
    if (!quiz)
        return notFound(r);
    const qint64 questionId = r.query.queryItemValue("question_id").toLongLong();
    const qint64 answer = r.query.queryItemValue("answer_id").toLongLong();
    const auto def = std::find_if(quiz->questions.begin(), quiz->questions.end(),
                                  [questionId](const QuestionDef &q) { return q.id == questionId; });
    if (def == quiz->questions.end())
        return fail(pick(r, name("Question not found", "السؤال غير موجود")));
    if (questionId == 90191)
        return fail(pick(r, name("This question no longer takes answers", "هذا السؤال لم يعد يقبل إجابات")));
    // The answer must belong to this question: 901121 is valid for 90112 but refused for 90111.
    int index = -1;
    for (int i = 0; i < def->answers.size(); ++i)
        if (answerId(*def, i) == answer)
            index = i;
    if (index < 0)
        return fail(pick(r, name("Choose one of the answers", "اختر إحدى الإجابات")));
    Progress p = load(s, r, *quiz);
    const int attempt = r.query.queryItemValue("attempt").toInt();
    // A missing, zero or negative attempt means the current one. The entry is created if there is
    // none.
    Attempt &a = p.attempts[attempt > 0 ? attempt : p.current];
    a.answers.insert(questionId, answer);
    // Without this a question skipped first and answered later would stand in both lists.
    a.skipped.removeAll(questionId);
    // Each wrong submission counts, also a second one for the same question in the same attempt.
    if (index != def->correct)
        p.wrong[questionId] += 1;
    save(s, r, *quiz, p);
    return ok(QJsonObject{{"correct", index == def->correct}});
}

Reply score(DevServer &s, const Request &r)
{
    const QuizDef *quiz = quizOf(r);
    if (!quiz)
        return notFound(r);
    Progress p = load(s, r, *quiz);
    Attempt &a = p.attempts[p.current];
    int right = 0;
    QJsonArray questions;
    for (int i = 0; i < quiz->questions.size(); ++i) {
        // `correct` is added only for an answered question, so a row without it means no answer.
        // The row id joins attempt and position: attempt 3, index 2 gives 700302. attemptDetails
        // uses the same formula, and the two must stay alike.
        const QuestionDef &q = quiz->questions.at(i);
        // Its own id, as the attempt's details give it: the question is `question_id`.
        QJsonObject row{{"id", 700000 + p.current * 100 + i},
                        {"no", i},
                        {"question_id", q.id},
                        {"show_order", i + 1},
                        {"has_media", false},
                        {"is_flagged", a.flagged.contains(q.id) ? 1 : 0}};
        if (a.answers.contains(q.id)) {
            const bool isRight = a.answers.value(q.id) == answerId(q, q.correct);
            right += isRight;
            row.insert("correct", isRight ? 1 : 0);
        }
        questions.append(row);
    }
    // Percent rounded to one decimal: 2 of 3 right gives 1000 * 2 / 3 = 666.7, rounded to 667, so
    // 66.7. Unanswered questions count as not right. The max keeps a quiz without questions from
    // dividing by zero.
    const double mark = std::round(1000.0 * right / std::max<qsizetype>(quiz->questions.size(), 1)) / 10.0;
    int coins = 0;
    if (right == quiz->questions.size() && !p.passed) {
        coins = 5;
        p.passed = true;
    }
    a.closed = true;
    a.mark = mark;
    p.lastMark = mark;
    // Stops at 0. A quiz without a count is left out, because the max would turn its -1 into a
    // real count of 0.
    if (quiz->canRepeat != kNoRepeatCount)
        p.canRepeat = std::max(0, p.canRepeat - 1);
    // Only after the rows and the mark are done, since both belong to the old number. The
    // `attempt` in the reply is therefore the next attempt, not the one just scored.
    p.current = lastAttempt(p) + 1;
    save(s, r, *quiz, p);
    QJsonObject out{{"questions", questions}, {"score", mark}, {"coins", coins}, {"attempt", p.current}};
    if (quiz->canRepeat != kNoRepeatCount)
        out.insert("can_repeat", p.canRepeat);
    return ok(out);
}

// Flags or unflags a question within an attempt; 90112 cannot be flagged.
Reply flag(DevServer &s, const Request &r)
{
    // No quiz is named in this request; it is found through the question id, which is why these
    // must be unique.
    const qint64 questionId = r.query.queryItemValue("question_id").toLongLong();
    const QuizDef *quiz = nullptr;
    for (const QuizDef &q : quizzes())
        for (const QuestionDef &d : q.questions)
            if (d.id == questionId)
                quiz = &q;
    if (!quiz)
        return fail(pick(r, name("Question not found", "السؤال غير موجود")));
    if (questionId == 90112)
        return fail(pick(r, name("This question cannot be flagged", "لا يمكن تعليم هذا السؤال")));
    Progress p = load(s, r, *quiz);
    const int attempt = r.query.queryItemValue("attempt").toInt();
    Attempt &a = p.attempts[attempt > 0 ? attempt : p.current];
    // Each call turns the flag over, so the same request sent twice leaves things as they were.
    const bool flagged = !a.flagged.contains(questionId);
    if (flagged)
        a.flagged.append(questionId);
    else
        a.flagged.removeAll(questionId);
    save(s, r, *quiz, p);
    return ok(QJsonObject{{"is_flagged", flagged ? 1 : 0}});
}

Reply attempts(DevServer &s, const Request &r)
{
    const QuizDef *quiz = quizOf(r);
    if (!quiz)
        return notFound(r);
    const Progress p = load(s, r, *quiz);
    QJsonArray rows;
    // Runs in order of attempt number. An attempt that was opened but not answered is listed too,
    // with 0 answers and mark 0; the number that scoring moves to is missing until a later call
    // creates its entry.
    for (auto it = p.attempts.begin(); it != p.attempts.end(); ++it)
        rows.append(QJsonObject{{"no", it.key()},
                                {"flagged_count", int(it->flagged.size())},
                                {"questions_count", int(quiz->questions.size())},
                                {"answered_questions", int(it->answers.size())},
                                {"mark", it->mark}});
    return ok(rows);
}

// One row per question of an attempt: `correct` 1 right, 0 wrong, 2 answered with an answer
// the question no longer has, none when not answered; `no` from 0; its own `id`.
Reply attemptDetails(DevServer &s, const Request &r)
{
    const QuizDef *quiz = quizOf(r);
    if (!quiz)
        return notFound(r);
    const Progress p = load(s, r, *quiz);
    const int n = r.query.queryItemValue("attempt").toInt();
    // Checked before reading, so an unknown number is refused instead of being shown as an empty
    // attempt.
    if (!p.attempts.contains(n))
        return fail(pick(r, name("No such attempt", "لا توجد هذه المحاولة")));
    // value() returns a copy, which the const reference keeps alive to the end of the function.
    const Attempt &a = p.attempts.value(n);
    QJsonArray rows;
    for (int i = 0; i < quiz->questions.size(); ++i) {
        const QuestionDef &q = quiz->questions.at(i);
        QJsonObject row{{"id", 700000 + n * 100 + i}, {"no", i},
                        {"question_id", q.id},        {"show_order", i + 1},
                        {"has_media", q.withPicture}, {"is_flagged", a.flagged.contains(q.id) ? 1 : 0}};
        if (q.withPicture)
            row.insert("media", QJsonArray{QJsonObject{{"id", q.id},
                                                       {"name", QStringLiteral("question-%1.png").arg(q.id)},
                                                       {"url", pictureUrl(r, QStringLiteral("course"), q.id)}}});
        if (a.answers.contains(q.id)) {
            const qint64 given = a.answers.value(q.id);
            // Looks for the given id among the question's present answers. If none has it, right
            // or wrong cannot be told, and the row gets 2.
            bool known = false;
            for (int k = 0; k < q.answers.size(); ++k)
                known = known || answerId(q, k) == given;
            row.insert("correct", !known ? 2 : given == answerId(q, q.correct) ? 1 : 0);
        }
        rows.append(row);
    }
    return ok(rows);
}

// A question under review with the student's answer of the given attempt (else of the latest
// attempt that answered it); the revision quiz's last question was taken out of the quiz.
Reply showQuestion(DevServer &s, const Request &r)
{
    const qint64 id = r.query.queryItemValue("question_id").toLongLong();
    for (const QuizDef &quiz : quizzes())
        for (int i = 0; i < quiz.questions.size(); ++i) {
            if (quiz.questions.at(i).id != id)
                continue;
            // Refused here only: the question is still served and scored with its quiz.
            if (id == 90169)
                return fail(pick(r, name("This question was taken out of the quiz", "حذف هذا السؤال من الاختبار")));
            const Progress p = load(s, r, quiz);
            Attempt shown;
            if (r.query.hasQueryItem("attempt")) {
                // An attempt that does not exist gives an empty one, so the question comes without
                // a student answer and unflagged.
                shown = p.attempts.value(r.query.queryItemValue("attempt").toInt());
            } else {
                // Runs from the oldest to the newest without stopping, so the latest match
                // remains. In the prepared revision quiz 90165 is answered in attempts 1 and 2 and
                // shows the answer of 2, while 90160 shows that of 3.
                for (auto it = p.attempts.begin(); it != p.attempts.end(); ++it)
                    if (it->answers.contains(id))
                        shown = *it;
            }
            return ok(QJsonObject{
                {"question", questionRecord(r, quiz, i, shown, shown.flagged.contains(id))}});
        }
    return fail(pick(r, name("Question not found", "السؤال غير موجود")));
}

Reply weakness(DevServer &s, const Request &r)
{
    const QuizDef *quiz = quizOf(r);
    if (!quiz)
        return notFound(r);
    const Progress p = load(s, r, *quiz);
    QList<QPair<int, int>> byCount; // wrong answers, question index
    // A question without mistakes has no entry, reads as 0 and is left out.
    for (int i = 0; i < quiz->questions.size(); ++i)
        if (const int n = p.wrong.value(quiz->questions.at(i).id); n > 0)
            byCount.append({n, i});
    // Most mistakes first; the stable sort keeps quiz order among equals. For the prepared 9014
    // with 3, 2, 1 and 1 the third question stays before the fourth.
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QJsonArray rows;
    for (const auto &[count, index] : byCount) {
        QJsonObject row{{"id", quiz->questions.at(index).id}, {"show_order", index + 1}, {"weakness_count", count}};
        // Most mistakes red, two blue, one yellow; a question with a picture comes without a colour.
        if (!quiz->questions.at(index).withPicture)
            row.insert("color", count >= 3 ? 1 : count == 2 ? 2 : 3);
        rows.append(row);
    }
    return ok(rows);
}
} // namespace

// What a lecture shows of a quiz for this user; an empty object for an unknown id. It only reads,
// so showing a card does not start an attempt.
QJsonObject quizCard(DevServer &s, const Request &r, int quizId)
{
    const QuizDef *quiz = quizById(quizId);
    if (!quiz)
        return {};
    const Progress p = load(s, r, *quiz);
    const int total = int(quiz->questions.size());
    // The attempt under way; before the next one starts, the last one when it was finished.
    int answered = int(p.attempts.value(p.current).answers.size());
    // Before a new attempt the card speaks of the last closed one below it: all questions if it
    // was complete, else 0. The prepared 9014 stands at an untouched attempt 2 and shows 5 of 5
    // from attempt 1, while 9018 is under way and shows 2 of 5. The loop goes upwards, so the
    // highest closed number decides.
    if (!p.attempts.value(p.current).touched()) {
        for (auto it = p.attempts.begin(); it != p.attempts.end(); ++it)
            if (it.key() < p.current && it->closed)
                answered = it->answers.size() == total ? total : 0;
    }
    QJsonObject card{{"id", quiz->id},
                     {"name", quiz->title},
                     {"is_purchased", quiz->bought},
                     {"attempt", p.current},
                     {"total_questions", total},
                     {"answered_questions", answered},
                     {"mark", p.lastMark.value_or(0.0)}};
    // Description, repeats and time are left out rather than sent empty, so a missing key is how
    // the card says there is none.
    if (!quiz->description.isEmpty())
        card.insert("description", quiz->description);
    if (quiz->canRepeat != kNoRepeatCount)
        card.insert("can_repeat", p.canRepeat);
    if (quiz->seconds > 0)
        card.insert("time_in_seconds", quiz->seconds);
    return card;
}

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("quizz"), question},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("quizz/answer"), answer},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("quizz_score"), score},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("quizz/attempts"), attempts},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("quizz/attempts/details"), attemptDetails},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("show_question"), showQuestion},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("quizz/weakness"), weakness},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("flag_question"), flag}, )
}
