/*
 * Keeps a run's quizzes as one JSON object, keyed by the quiz id as text, and lets signed-in
 * teachers read and edit them. A handler that edits takes a copy with quizzes(), changes copies of
 * the quiz, its questions and their answers, writes these back from the inside out and ends with
 * store(); a refusal returns before that and leaves the stored quizzes unchanged. Creating and
 * updating a question share saveQuestion, which finds or makes the question and has applyQuestion
 * fill it from the form. Picture addresses stay in the state as a mark that shown() replaces for
 * the reply.
 */
#include "DevServer.h"
#include "Pictures.h"
#include "RunState.h"
#include "TeacherTree.h"

#include <QRegularExpression>

// The teacher's quiz authoring, for the demo teacher (any signed-in teacher):
//   quiz 5012 of lecture 5001 holds 60 true/false questions, each with an equation;
//   quiz 5011 of the demo lecture 5001, four questions: 5111 multiple choice with HTML texts, a
//   fraction in the question and its correct answer, an answer without equation; 5112 true/false
//   ("Right" correct) with a square root and a picture in `media`; 5113 `multi` 2 (multiple choice)
//   with a cube root; 5114 true/false with "Wrong" correct and no picture.
// "teacher/courses/quizz" gives a quiz; "quizz/create" and "quizz/update" take JSON (class_id or
// quizz_id, name_en, name_ar, can_repeat as a text of digits; a pair of empty names is refused);
// "quizz/publish" publishes; "quizz/question/create" and "quizz/question/update" read the
// multipart form part by part and keep the question for the run, so a reload shows it.
// "teacher/courses/show_order" orders a quiz's questions ("QuizzQuestion"), "teacher/delete_item"
// deletes a question or an answer ("QuizzQuestion", "QuizzAnswer"; the other words go to the
// course tree, TeacherTree.h); question 5114 and answer
// 51133 are refused. All of it lives in the run's state ("teacherQuizzes"), so a reset forgets it.
namespace devserver {
namespace {
// Key of the run's state that holds all the quizzes together; quizzes() and store() are its two
// users.
const QString kQuizzes = QStringLiteral("teacherQuizzes");
// deleteItem compares this id before it searches, so the refusal comes first whatever the quizzes
// hold by then.
constexpr qint64 kRefusedQuestion = 5114;
// The same early test for an answer; it is the third one of question 5113.
constexpr qint64 kRefusedAnswer = 51133;

// Puts a message in the request's language into an envelope. Success is the default, so a refusal
// must pass false as the last argument.
Reply said(const Request &r, const QString &en, const QString &ar, bool success = true)
{
    return envelope(success, pick(r, QJsonObject{{"en", en}, {"ar", ar}}));
}

// Builds an answer both for the demo quizzes and for questions saved from a form. `correct` is 0
// or 1, and the fixed dates keep the replies the same from run to run.
QJsonObject answer(qint64 id, qint64 question, const QString &en, const QString &ar, int correct,
                   const QString &equation = {})
{
    QJsonObject a{{"id", id},
                  {"quizz_id", 5011},
                  {"quizz_question_id", question},
                  {"answer", en},
                  {"answer_ar", ar},
                  {"correct", correct},
                  {"created_at", "2026-09-01T08:00:00.000000Z"},
                  {"updated_at", "2026-09-01T08:00:00.000000Z"},
                  {"deleted_at", QJsonValue::Null}};
    // Without an equation the key is left out altogether, while question() writes its equation
    // even when empty.
    if (!equation.isEmpty())
        a.insert(QStringLiteral("equation"), equation);
    return a;
}

// Common shape of a question. saveQuestion also starts a new one from it, with empty texts and no
// answers, for applyQuestion to fill. A `multi` of 0 means true/false; other values mean that the
// answers come as a list.
QJsonObject question(qint64 id, int multi, int order, const QString &en, const QString &ar, const QString &equation,
                     const QJsonArray &answers)
{
    return {{"id", id},
            {"quizz_id", 5011},
            {"question", en},
            {"question_ar", ar},
            {"equation", equation},
            {"multi", multi},
            {"show_order", order},
            {"has_media", false},
            {"media", QJsonArray{}},
            {"answers", answers},
            {"created_at", "2026-09-01T08:00:00.000000Z"},
            {"updated_at", "2026-09-01T08:00:00.000000Z"},
            {"deleted_at", QJsonValue::Null}};
}

QJsonObject demoQuiz()
{
    // Built ahead of the array, because the picture has to be put into the object before the array
    // takes its copy.
    QJsonObject withPicture =
        question(5112, 0, 2, QStringLiteral("<p>The square root of nine is <i>three</i>.</p>"),
                 QStringLiteral("<p>الجذر التربيعي للعدد تسعة هو <i>ثلاثة</i>.</p>"), QStringLiteral("\\sqrt{9} = 3"),
                 {answer(51121, 5112, "Right", QStringLiteral("صح"), 1),
                  answer(51122, 5112, "Wrong", QStringLiteral("خطأ"), 0)});
    withPicture.insert(QStringLiteral("has_media"), true);
    // The address is filled in per request ("{picture}"): it names this stand-in.
    withPicture.insert(
        QStringLiteral("media"),
        QJsonArray{QJsonObject{{"id", 91120}, {"name", "questions/5112/roots.png"}, {"url", "{picture}"}}});
    // Nothing in these handlers sorts by `show_order`: the questions go out in array order, so
    // here the two are written to agree, 1 to 4.
    const QJsonArray questions{
        question(5111, 1, 1, QStringLiteral("<p>What is <b>half</b> of one?</p>"),
                 QStringLiteral("<p>ما هو <b>نصف</b> الواحد؟</p>"), QStringLiteral("\\frac{1}{2} \\times 1"),
                 {answer(51111, 5111, "<p>One half</p>", QStringLiteral("<p>نصف</p>"), 1, "\\frac{1}{2}"),
                  answer(51112, 5111, "<p>Two</p>", QStringLiteral("<p>اثنان</p>"), 0, "2"),
                  answer(51113, 5111, "<p>One</p>", QStringLiteral("<p>واحد</p>"), 0)}),
        withPicture,
        question(5113, 2, 3, QStringLiteral("<p>Which is the cube root of 27?</p>"),
                 QStringLiteral("<p>ما هو الجذر التكعيبي للعدد 27؟</p>"), QStringLiteral("\\sqrt[3]{27}"),
                 {answer(51131, 5113, "<p>Three</p>", QStringLiteral("<p>ثلاثة</p>"), 1, "3"),
                  answer(51132, 5113, "<p>Nine</p>", QStringLiteral("<p>تسعة</p>"), 0, "9"),
                  answer(51133, 5113, "<p>Twenty-seven</p>", QStringLiteral("<p>سبعة وعشرون</p>"), 0, "27")}),
        question(5114, 0, 4, QStringLiteral("<p>One is greater than two.</p>"),
                 QStringLiteral("<p>الواحد أكبر من الاثنين.</p>"), QStringLiteral("1 > 2"),
                 {answer(51141, 5114, "Right", QStringLiteral("صح"), 0),
                  answer(51142, 5114, "Wrong", QStringLiteral("خطأ"), 1)}),
    };
    // `active` starts false, and publish is what turns it true. `can_repeat` is a number here,
    // though the save handlers receive it as text.
    return {{"id", 5011},
            {"name", "Fractions and roots"},
            {"name_ar", QStringLiteral("الكسور والجذور")},
            {"can_repeat", 3},
            {"class_id", 5001},
            {"active", false},
            {"created_at", "2026-09-01T08:00:00.000000Z"},
            {"updated_at", "2026-09-01T08:00:00.000000Z"},
            {"questions", questions}};
}

// Quiz 5012 of lecture 5001: 60 true/false questions, each with its own equation (the benchmark's).
QJsonObject longQuiz()
{
    QJsonArray questions;
    for (int i = 1; i <= 60; ++i) {
        // Ids are derived from the position so that they do not meet those of quiz 5011. Question
        // 1 is 52001 with answers 520011 and 520012; question 60 is 52060 with answers 520601 and
        // 520602.
        const qint64 id = 52000 + i;
        // Each arg() fills the lowest marker still open, so the order of the calls matters. For i
        // = 3 the equation becomes \frac{3}{x+4} = \sqrt{9}.
        questions.append(question(id, 0, i, QStringLiteral("<p>Question %1: is it true?</p>").arg(i),
                                  QStringLiteral("<p>السؤال %1: هل هذا صحيح؟</p>").arg(i),
                                  QStringLiteral("\\frac{%1}{x+%2} = \\sqrt{%3}").arg(i).arg(i + 1).arg(i * i),
                                  {answer(id * 10 + 1, id, "Right", QStringLiteral("صح"), 1),
                                   answer(id * 10 + 2, id, "Wrong", QStringLiteral("خطأ"), 0)}));
    }
    return {{"id", 5012},
            {"name", "Sixty formulas"},
            {"name_ar", QStringLiteral("ستون معادلة")},
            {"can_repeat", 1},
            {"class_id", 5001},
            {"active", false},
            {"created_at", "2026-09-01T08:00:00.000000Z"},
            {"updated_at", "2026-09-01T08:00:00.000000Z"},
            {"questions", questions}};
}

// The quizzes of this run by id, the demo quizzes among them (the endpoints change a copy and store it).
QJsonObject quizzes(DevServer &s)
{
    // The demo quizzes are put in only while the key is missing. Later calls must not do it again,
    // or edits and deletions made in the run would be undone.
    if (!s.state().contains(kQuizzes))
        s.state().insert(kQuizzes, QJsonObject{{"5011", demoQuiz()}, {"5012", longQuiz()}});
    // Returns a copy, so a change counts only once store() has put it back.
    return s.state().value(kQuizzes).toObject();
}
// Replaces all quizzes at once: pass the full object from quizzes(), not a single quiz.
void store(DevServer &s, const QJsonObject &all) { s.state().insert(kQuizzes, all); }

// Gives one more than the highest id found among quizzes, questions and answers together, and at
// least first + 1. With the demo data untouched the highest is answer 520602, so the result is
// 520603. Ids of pictures are not looked at. The result depends only on `all`: a second call
// before the new item is put in gives the same number.
qint64 nextId(const QJsonObject &all, qint64 first)
{
    qint64 top = first;
    const auto consider = [&top](qint64 id) { top = std::max(top, id); };
    for (const QJsonValue &q : all) {
        consider(q.toObject().value(QStringLiteral("id")).toInteger());
        for (const QJsonValue &qu : q.toObject().value(QStringLiteral("questions")).toArray()) {
            consider(qu.toObject().value(QStringLiteral("id")).toInteger());
            for (const QJsonValue &a : qu.toObject().value(QStringLiteral("answers")).toArray())
                consider(a.toObject().value(QStringLiteral("id")).toInteger());
        }
    }
    return top + 1;
}

// Goes by the role and not by an id, so it accepts any teacher. A visitor has no `role_id`, which
// reads as 0 and is refused.
bool isTeacher(DevServer &s, const Request &r) { return run::user(s, r).value(QStringLiteral("role_id")).toInt() == 2; }
// Answers with status 403 and a fixed word instead of a message in two languages.
Reply notTeacher() { return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 403); }

// Serves to tell whether a text from an editor is really empty; what gets stored is the HTML as
// sent. "<p>&nbsp;</p>" first loses its tags, then becomes one space, and trimming leaves nothing.
QString plainOf(const QString &html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString plain = html;
    plain.remove(tags);
    plain.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return plain.trimmed();
}

// The quiz as a reply: its picture addresses point here.
QJsonObject shown(const Request &r, QJsonObject quiz)
{
    // Objects and arrays taken from JSON are copies, so each level is written back into the one
    // above it: address into medium, media into question, questions into quiz. The quiz came by
    // value, so the state keeps its mark.
    QJsonArray questions = quiz.value(QStringLiteral("questions")).toArray();
    for (auto q = questions.begin(); q != questions.end(); ++q) {
        QJsonObject o = q->toObject();
        QJsonArray media = o.value(QStringLiteral("media")).toArray();
        for (auto m = media.begin(); m != media.end(); ++m) {
            QJsonObject mo = m->toObject();
            // Only the mark is replaced; another address is left alone. The question's id decides
            // which picture is shown.
            if (mo.value(QStringLiteral("url")).toString() == QLatin1String("{picture}"))
                mo.insert(QStringLiteral("url"),
                          pictureUrl(r, QStringLiteral("course"), o.value(QStringLiteral("id")).toInteger()));
            *m = mo;
        }
        o.insert(QStringLiteral("media"), media);
        *q = o;
    }
    quiz.insert(QStringLiteral("questions"), questions);
    return quiz;
}

Reply getQuiz(DevServer &s, const Request &r)
{
    if (!isTeacher(s, r))
        return notTeacher();
    const QJsonObject all = quizzes(s);
    // The id is used as it stands in the query, as text, since the quizzes are keyed by text.
    const QString id = r.query.queryItemValue(QStringLiteral("quizz_id"));
    if (!all.contains(id))
        return said(r, "The quiz was not found", QStringLiteral("الاختبار غير موجود"), false);
    // Goes through shown() because the stored quiz holds the mark where the picture's address
    // belongs.
    return ok(shown(r, all.value(id).toObject()));
}

// The JSON of a quiz save, checked: the names as a pair of texts of which one at least is
// given, and `can_repeat` a text of digits (or empty). The failure's reply, or nothing.
std::optional<Reply> refusedQuizBody(const Request &r, const QJsonObject &body)
{
    // Compares only the start, so a type followed by a charset passes too. Errors in the form of
    // the request get a plain text and 422; errors a user can make get a message in his language.
    if (!r.header("Content-Type").startsWith("application/json"))
        return fail(QStringLiteral("the body is not JSON"), 422);
    const QJsonValue en = body.value(QStringLiteral("name_en")), ar = body.value(QStringLiteral("name_ar"));
    // A missing key is not a string either, so both names and `can_repeat` must be present even
    // when they are empty.
    if (!en.isString() || !ar.isString() || !body.value(QStringLiteral("can_repeat")).isString())
        return fail(QStringLiteral("name_en, name_ar and can_repeat are texts"), 422);
    // One name is enough. Markup without text, such as "<p></p>", counts as empty.
    if (plainOf(en.toString()).isEmpty() && plainOf(ar.toString()).isEmpty())
        return said(r, "The name field is required", QStringLiteral("حقل الاسم مطلوب"), false);
    // The star lets an empty text through, which applyNames then stores as null.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    if (!digits.match(body.value(QStringLiteral("can_repeat")).toString()).hasMatch())
        return said(r, "The number of replays must be a number", QStringLiteral("عدد المحاولات يجب أن يكون رقما"),
                    false);
    return std::nullopt;
}

// Expects a body that refusedQuizBody has let through, as it does no checks of its own. Both names
// are overwritten, so a name sent empty clears the old one.
void applyNames(QJsonObject &quiz, const QJsonObject &body)
{
    quiz.insert(QStringLiteral("name"), body.value(QStringLiteral("name_en")).toString());
    quiz.insert(QStringLiteral("name_ar"), body.value(QStringLiteral("name_ar")).toString());
    const QString repeat = body.value(QStringLiteral("can_repeat")).toString();
    // "3" is stored as the number 3 and an empty text as null, which keeps "not given" apart from
    // 0.
    quiz.insert(QStringLiteral("can_repeat"), repeat.isEmpty() ? QJsonValue(QJsonValue::Null) : repeat.toInt());
}

Reply createQuiz(DevServer &s, const Request &r)
{
    if (!isTeacher(s, r))
        return notTeacher();
    const QJsonObject body = r.jsonBody();
    if (auto refused = refusedQuizBody(r, body))
        return *refused;
    // Qt keeps JSON numbers as doubles, so this accepts 5001 and refuses the text "5001" or a
    // missing key.
    if (!body.value(QStringLiteral("class_id")).isDouble())
        return fail(QStringLiteral("class_id is a number"), 422);
    QJsonObject all = quizzes(s);
    // The floor of 5021 counts only when the ids in use are lower; with the demo data untouched
    // nextId already gives 520603. The template argument is needed because std::max cannot settle
    // on one type for a qint64 and an int.
    const qint64 id = std::max<qint64>(nextId(all, 5011), 5021);
    QJsonObject quiz{{"id", id},
                     {"class_id", body.value(QStringLiteral("class_id"))},
                     {"active", false},
                     {"created_at", "2026-09-02T08:00:00.000000Z"},
                     {"updated_at", "2026-09-02T08:00:00.000000Z"},
                     {"questions", QJsonArray{}}};
    applyNames(quiz, body);
    // The key must be the id written as text, since the other handlers find the quiz by it.
    all.insert(QString::number(id), quiz);
    store(s, all);
    // Needs no shown(), as a new quiz has no questions and so no picture to fill in.
    return ok(quiz, pick(r, QJsonObject{{"en", "The quiz was created"}, {"ar", QStringLiteral("تم إنشاء الاختبار")}}));
}

Reply updateQuiz(DevServer &s, const Request &r)
{
    if (!isTeacher(s, r))
        return notTeacher();
    const QJsonObject body = r.jsonBody();
    if (auto refused = refusedQuizBody(r, body))
        return *refused;
    QJsonObject all = quizzes(s);
    // Here the id is a JSON number and is turned into the text key. A missing or textual
    // `quizz_id` reads as 0, which is no quiz's key, and ends in the refusal below.
    const QString id = QString::number(body.value(QStringLiteral("quizz_id")).toInteger());
    if (!all.contains(id))
        return said(r, "The quiz was not found", QStringLiteral("الاختبار غير موجود"), false);
    QJsonObject quiz = all.value(id).toObject();
    // Changes just the names and `can_repeat`; questions and the published mark are kept from the
    // copy.
    applyNames(quiz, body);
    all.insert(id, quiz);
    store(s, all);
    return ok(QJsonObject{{"id", quiz.value(QStringLiteral("id"))}},
              pick(r, QJsonObject{{"en", "The quiz was updated"}, {"ar", QStringLiteral("تم تعديل الاختبار")}}));
}

Reply publish(DevServer &s, const Request &r)
{
    if (!isTeacher(s, r))
        return notTeacher();
    QJsonObject all = quizzes(s);
    const QString id = r.query.queryItemValue(QStringLiteral("quizz_id"));
    if (!all.contains(id))
        return said(r, "The quiz was not found", QStringLiteral("الاختبار غير موجود"), false);
    QJsonObject quiz = all.value(id).toObject();
    // Publishing a quiz twice gives the same state and the same reply.
    quiz.insert(QStringLiteral("active"), true);
    all.insert(id, quiz);
    store(s, all);
    return said(r, "The quiz was published", QStringLiteral("تم نشر الاختبار"));
}

// The quiz holding question `id`, by its key in `all`; empty when none does.
QString quizOfQuestion(const QJsonObject &all, qint64 id, int *row = nullptr)
{
    // Searches through the quizzes in turn and stops at the first match. `*row` is written only on
    // a match, so the caller must look at the key before using it. The row is a position in the
    // question array and holds only until that array changes.
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonArray questions = it->toObject().value(QStringLiteral("questions")).toArray();
        for (int i = 0; i < questions.size(); ++i)
            if (questions.at(i).toObject().value(QStringLiteral("id")).toInteger() == id) {
                if (row)
                    *row = i;
                return it.key();
            }
    }
    return {};
}

// The form's answers "answer[n][...]" for n = 0, 1, … while "answer[n][name_en]" is there.
QList<QHash<QString, QString>> formAnswers(const QHash<QString, QString> &f)
{
    QList<QHash<QString, QString>> out;
    // The count ends at the first gap: with answer[0] and answer[2] sent, only the first is read.
    // The key just has to be there, so an answer made of a formula alone must still send an empty
    // `name_en`.
    for (int n = 0; f.contains(QStringLiteral("answer[%1][name_en]").arg(n)); ++n) {
        QHash<QString, QString> a;
        for (const char *key : {"name_en", "name_ar", "is_correct", "equation", "id"})
            if (f.contains(QStringLiteral("answer[%1][%2]").arg(n).arg(QLatin1String(key))))
                a.insert(QLatin1String(key), f.value(QStringLiteral("answer[%1][%2]").arg(n).arg(QLatin1String(key))));
        out.append(a);
    }
    return out;
}

// The question's texts, image and answers from the form. A reason when the form is wrong.
QString applyQuestion(const Request &r, QJsonObject &all, QJsonObject &q, const QHash<QString, QString> &f,
                      const QList<Request::Part> &parts)
{
    // A question or an answer may be given as a formula alone.
    if (plainOf(f.value(QStringLiteral("name_en"))).isEmpty() && plainOf(f.value(QStringLiteral("name_ar"))).isEmpty()
        && f.value(QStringLiteral("equation")).trimmed().isEmpty())
        return pick(r,
                    QJsonObject{{"en", "The question field is required"}, {"ar", QStringLiteral("حقل السؤال مطلوب")}});
    // From here on the question is changed, even if a reason is returned further down. That does
    // no harm because `q` is the caller's copy, which it drops on a failure.
    q.insert(QStringLiteral("question"), f.value(QStringLiteral("name_en")));
    q.insert(QStringLiteral("question_ar"), f.value(QStringLiteral("name_ar")));
    // A form without the field keeps the old equation, while an empty field clears it.
    if (f.contains(QStringLiteral("equation")))
        q.insert(QStringLiteral("equation"), f.value(QStringLiteral("equation")));
    // Without an `image` file the loop changes nothing, so an update keeps the picture the
    // question had.
    for (const Request::Part &p : parts) {
        if (p.name != QLatin1String("image") || !p.isFile)
            continue;
        if (p.bytes <= 0)
            return QStringLiteral("the image is empty");
        // Only the file's name is kept, as in "questions/5112/roots.png"; the bytes are not
        // stored.
        const QString name = QStringLiteral("questions/%1/%2").arg(q.value("id").toInteger()).arg(p.fileName);
        q.insert(QStringLiteral("has_media"), true);
        // The array is replaced and not added to, so a question has one picture at most. The
        // address is the mark that shown() fills in.
        q.insert(QStringLiteral("media"),
                 QJsonArray{QJsonObject{{"id", nextId(all, 91200)}, {"name", name}, {"url", "{picture}"}}});
    }
    const qint64 question = q.value(QStringLiteral("id")).toInteger();
    const QJsonArray old = q.value(QStringLiteral("answers")).toArray();
    QJsonArray answers;
    // Goes by the question's own `multi` and not by the form, so an update cannot turn one kind
    // into the other. The value 2 is treated like 1.
    if (q.value(QStringLiteral("multi")).toInt() == 0) {
        const QString correct = f.value(QStringLiteral("correct"));
        if (correct != QLatin1String("right") && correct != QLatin1String("wrong"))
            return QStringLiteral("correct is right or wrong");
        // Keeps the ids of the answers already there, by position, so that editing a question does
        // not renumber them. The fallback serves a new question, which has none yet.
        const auto idOf = [&old](int i, qint64 fallback) {
            return i < old.size() ? old.at(i).toObject().value(QStringLiteral("id")).toInteger() : fallback;
        };
        // The second answer takes first + 1, because asking nextId again would return the same
        // number while the first answer is not yet in `all`.
        const qint64 first = nextId(all, 51000);
        // The texts are fixed and the order matters: position 0 is "Right" and position 1 is
        // "Wrong", matching the ids looked up above. The comparisons become 1 and 0.
        answers = {
            answer(idOf(0, first), question, "Right", QStringLiteral("صح"), correct == QLatin1String("right")),
            answer(idOf(1, first + 1), question, "Wrong", QStringLiteral("خطأ"), correct == QLatin1String("wrong"))};
    } else {
        const auto sent = formAnswers(f);
        if (sent.isEmpty())
            return QStringLiteral("a multiple-choice question needs its answers");
        // Counted on locally for the same reason: `all` does not change while the list is being
        // built.
        qint64 next = nextId(all, 51000);
        for (const auto &a : sent) {
            if (plainOf(a.value(QStringLiteral("name_en"))).isEmpty()
                && plainOf(a.value(QStringLiteral("name_ar"))).isEmpty()
                && a.value(QStringLiteral("equation")).trimmed().isEmpty())
                return pick(r, QJsonObject{{"en", "The answer field is required"},
                                           {"ar", QStringLiteral("حقل الإجابة مطلوب")}});
            // A missing or unreadable id gives 0 and so marks a new answer; a positive one is
            // kept, which lets an update hold on to the answer's identity.
            const qint64 id = a.value(QStringLiteral("id")).toLongLong();
            answers.append(answer(id > 0 ? id : next++, question, a.value(QStringLiteral("name_en")),
                                  a.value(QStringLiteral("name_ar")), a.value(QStringLiteral("is_correct")).toInt(),
                                  a.value(QStringLiteral("equation"))));
        }
    }
    // The list replaces the old one, so an answer that the form leaves out is gone after the save.
    q.insert(QStringLiteral("answers"), answers);
    // An empty text means success; saveQuestion takes anything else as the reason to refuse.
    return {};
}

Reply saveQuestion(DevServer &s, const Request &r, bool update)
{
    if (!isTeacher(s, r))
        return notTeacher();
    if (!r.isMultipart())
        return fail(QStringLiteral("the form is not multipart"), 422);
    const QList<Request::Part> parts = r.multipartParts();
    // The text fields are gathered by name for lookups, while the parts are passed on as well,
    // since the image is found only there.
    QHash<QString, QString> f;
    for (const Request::Part &p : parts)
        if (!p.isFile)
            f.insert(p.name, QString::fromUtf8(p.value));
    QJsonObject all = quizzes(s);
    QString quizKey;
    int row = -1;
    QJsonObject q;
    if (update) {
        // An update finds its quiz through the question's id and does not read `quizz_id` from the
        // form.
        const qint64 id = f.value(QStringLiteral("quizz_question_id")).toLongLong();
        quizKey = quizOfQuestion(all, id, &row);
        if (quizKey.isEmpty())
            return said(r, "The question was not found", QStringLiteral("السؤال غير موجود"), false);
        // Starts from the stored question, so the fields that the form does not touch, such as
        // `multi` and `show_order`, survive the update.
        q = all.value(quizKey).toObject().value(QStringLiteral("questions")).toArray().at(row).toObject();
    } else {
        quizKey = f.value(QStringLiteral("quizz_id"));
        if (!all.contains(quizKey))
            return said(r, "The quiz was not found", QStringLiteral("الاختبار غير موجود"), false);
        const QString multi = f.value(QStringLiteral("multi"));
        // Only these two kinds can be created; the demo question with `multi` 2 exists through the
        // seed alone.
        if (multi != QLatin1String("0") && multi != QLatin1String("1"))
            return fail(QStringLiteral("multi is 0 or 1"), 422);
        // The new question goes to the end: in a quiz of four it gets `show_order` 5.
        const int count = int(all.value(quizKey).toObject().value(QStringLiteral("questions")).toArray().size());
        q = question(nextId(all, 5111), multi.toInt(), count + 1, {}, {}, {}, {});
        // question() writes the demo quiz's number, so the real one has to be put over it.
        q.insert(QStringLiteral("quizz_id"), quizKey.toLongLong());
    }
    // Comes before the quiz is touched, so that a refused form leaves nothing half saved.
    if (const QString reason = applyQuestion(r, all, q, f, parts); !reason.isEmpty())
        return fail(reason);
    QJsonObject quiz = all.value(quizKey).toObject();
    QJsonArray questions = quiz.value(QStringLiteral("questions")).toArray();
    // `row` still fits, because `all` has not changed since quizOfQuestion found it. For a new
    // question it is -1 and is not used.
    if (update)
        questions.replace(row, q);
    else
        questions.append(q);
    quiz.insert(QStringLiteral("questions"), questions);
    all.insert(quizKey, quiz);
    store(s, all);
    // shown() works on a whole quiz, so the question is wrapped in one with nothing else in it and
    // taken out again, with its picture address filled in.
    return ok(shown(r, QJsonObject{{"questions", QJsonArray{q}}}).value(QStringLiteral("questions")).toArray().first(),
              pick(r, update
                          ? QJsonObject{{"en", "The question was updated"}, {"ar", QStringLiteral("تم تعديل السؤال")}}
                          : QJsonObject{{"en", "The question was added"}, {"ar", QStringLiteral("تمت إضافة السؤال")}}));
}

Reply showOrder(DevServer &s, const Request &r)
{
    // The course tree's lists are ordered there.
    if (r.formFields().value(QStringLiteral("type")) != QLatin1String("QuizzQuestion"))
        return teachertree::showOrder(s, r);
    if (!isTeacher(s, r))
        return notTeacher();
    const QHash<QString, QString> f = r.formFields();
    if (f.value(QStringLiteral("type")) != QLatin1String("QuizzQuestion"))
        return said(r, "This kind of item cannot be ordered here", QStringLiteral("لا يمكن ترتيب هذا النوع هنا"),
                    false);
    QList<qint64> ids;
    // Reads order_array[0], order_array[1] and so on up to the first number missing.
    for (int n = 0; f.contains(QStringLiteral("order_array[%1]").arg(n)); ++n)
        ids.append(f.value(QStringLiteral("order_array[%1]").arg(n)).toLongLong());
    // An empty order counts as done, and the quizzes are not even read.
    if (ids.isEmpty())
        return said(r, "Nothing to order", QStringLiteral("لا شيء للترتيب"));
    QJsonObject all = quizzes(s);
    // The first id decides which quiz is meant; the others must belong to it.
    const QString quizKey = quizOfQuestion(all, ids.first());
    QJsonObject quiz = all.value(quizKey).toObject();
    const QJsonArray questions = quiz.value(QStringLiteral("questions")).toArray();
    // The form has to name the full list. Three ids for a quiz of four are refused, since the
    // question left out would otherwise be lost.
    if (quizKey.isEmpty() || ids.size() != questions.size())
        return said(r, "The order does not name the quiz's questions",
                    QStringLiteral("الترتيب لا يطابق أسئلة الاختبار"), false);
    QJsonArray ordered;
    // Walks through the ids in the order sent and numbers the questions anew. With 5113, 5111,
    // 5112, 5114 question 5113 gets 1 and 5111 gets 2. An id of another quiz adds nothing.
    for (const qint64 id : ids)
        for (const QJsonValue &q : questions)
            if (q.toObject().value(QStringLiteral("id")).toInteger() == id) {
                QJsonObject o = q.toObject();
                o.insert(QStringLiteral("show_order"), int(ordered.size()) + 1);
                ordered.append(o);
            }
    // Catches that case: the list came out shorter than the quiz, and storing it would drop a
    // question.
    if (ordered.size() != questions.size())
        return said(r, "The order does not name the quiz's questions",
                    QStringLiteral("الترتيب لا يطابق أسئلة الاختبار"), false);
    // Stores the array in its new order together with the new numbers, as a read gives the
    // questions in array order.
    quiz.insert(QStringLiteral("questions"), ordered);
    all.insert(quizKey, quiz);
    store(s, all);
    return said(r, "The order was saved", QStringLiteral("تم حفظ الترتيب"));
}

Reply deleteItem(DevServer &s, const Request &r)
{
    // The request is a GET, so type and id come from the query and not from a form.
    const QString type = r.query.queryItemValue(QStringLiteral("type"));
    // The course tree's items are deleted there.
    if (type != QLatin1String("QuizzQuestion") && type != QLatin1String("QuizzAnswer"))
        return teachertree::deleteItem(s, r);
    if (!isTeacher(s, r))
        return notTeacher();
    const qint64 id = r.query.queryItemValue(QStringLiteral("id")).toLongLong();
    QJsonObject all = quizzes(s);
    if (type == QLatin1String("QuizzQuestion")) {
        if (id == kRefusedQuestion)
            return said(r, "Students have answered this question: it cannot be deleted",
                        QStringLiteral("أجاب الطلاب عن هذا السؤال: لا يمكن حذفه"), false);
        int row = -1;
        // Fills `row` as well; it is used only after the key has been found not to be empty.
        const QString quizKey = quizOfQuestion(all, id, &row);
        if (quizKey.isEmpty())
            return said(r, "The question was not found", QStringLiteral("السؤال غير موجود"), false);
        QJsonObject quiz = all.value(quizKey).toObject();
        QJsonArray questions = quiz.value(QStringLiteral("questions")).toArray();
        // The answers need no step of their own, as they are stored inside the question and go
        // with it.
        questions.removeAt(row);
        quiz.insert(QStringLiteral("questions"), questions);
        all.insert(quizKey, quiz);
        store(s, all);
        return said(r, "The question was deleted", QStringLiteral("تم حذف السؤال"));
    }
    if (type == QLatin1String("QuizzAnswer")) {
        if (id == kRefusedAnswer)
            return said(r, "Students have chosen this answer: it cannot be deleted",
                        QStringLiteral("اختار الطلاب هذه الإجابة: لا يمكن حذفها"), false);
        // An answer's id does not tell where it belongs, so the quizzes and their questions are
        // searched until it turns up.
        for (auto it = all.begin(); it != all.end(); ++it) {
            QJsonObject quiz = it->toObject();
            QJsonArray questions = quiz.value(QStringLiteral("questions")).toArray();
            for (auto q = questions.begin(); q != questions.end(); ++q) {
                QJsonObject o = q->toObject();
                QJsonArray answers = o.value(QStringLiteral("answers")).toArray();
                for (int i = 0; i < answers.size(); ++i) {
                    if (answers.at(i).toObject().value(QStringLiteral("id")).toInteger() != id)
                        continue;
                    // Removing inside the loop is fine here because the function returns without
                    // taking another step. The same holds for the insert into `all` below, which
                    // may make the iterators over it invalid.
                    answers.removeAt(i);
                    o.insert(QStringLiteral("answers"), answers);
                    *q = o;
                    // Must follow the write through `q`, which puts the shortened answers into
                    // `questions`; the other way round the quiz would get the old list.
                    quiz.insert(QStringLiteral("questions"), questions);
                    all.insert(it.key(), quiz);
                    store(s, all);
                    return said(r, "The answer was deleted", QStringLiteral("تم حذف الإجابة"));
                }
            }
        }
        return said(r, "The answer was not found", QStringLiteral("الإجابة غير موجودة"), false);
    }
    return said(r, "This kind of item cannot be deleted here", QStringLiteral("لا يمكن حذف هذا النوع هنا"), false);
}
} // namespace

// Publishing and deleting are GETs and read the query. The two question routes share saveQuestion
// and differ only in the flag that their lambdas pass.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/courses/quizz"), getQuiz},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/courses/quizz/create"), createQuiz},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/courses/quizz/update"), updateQuiz},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/courses/quizz/publish"), publish},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/courses/quizz/question/create"),
                             [](DevServer &s, const Request &r) { return saveQuestion(s, r, false); }},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/courses/quizz/question/update"),
                             [](DevServer &s, const Request &r) { return saveQuestion(s, r, true); }},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/courses/show_order"), showOrder},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/delete_item"), deleteItem}, )
} // namespace devserver
