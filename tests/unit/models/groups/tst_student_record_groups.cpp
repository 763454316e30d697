// Wallet, billing, quiz, chat, search and notification groups: a valid fixture
// each, then one change at a time and what reading makes of it.
#include "../RecordTable.h"

#include "models/BillingModels.h"
#include "models/ChatModels.h"
#include "models/NotificationModels.h"
#include "models/QuizModels.h"
#include "models/SearchModels.h"
#include "models/WalletModels.h"

using namespace record_table;

namespace {

// Pairs a fixture file name with the function that reads it and writes the result back as JSON.
// The same string opens the file and looks up the reader, so a row naming a file that has no entry
// here throws std::out_of_range from `at()`. An entry added here also gets a "valid" row and a
// read-back row by itself.
const Readers &readers()
{
    namespace m = models;
    // Built on the first call and shared afterwards. The map sorts by file name, so rows generated
    // from it run in that order, not in the order listed. A QList reader takes a payload that is
    // an array at the top, which is why its error paths begin with an index, as in "[0].id".
    static const Readers all{
        {"wallet_balance.json", reader<m::wallet::WalletBalance>()},
        {"wallet_coins.json", reader<m::wallet::WalletCoins>()},
        {"my_coins.json", reader<m::wallet::Mycoins>()},
        {"my_coupons.json", reader<QList<m::wallet::MyCoupons>>()},
        {"separated_coupons.json", reader<m::wallet::MySeparatedCoupons>()},
        {"orders.json", reader<QList<m::billing::Billing>>()},
        {"debts.json", reader<QList<m::billing::DebtData>>()},
        {"order_details.json", reader<m::billing::BillingDetails>()},
        {"quiz_question.json", reader<m::quizze::Question>()},
        {"quiz_score.json", reader<m::quizze::ScoreQuizze>()},
        {"quiz_attempts.json", reader<QList<m::quizze::AttemptsModel>>()},
        {"quiz_weakness.json", reader<QList<m::quizze::WeaknessModel>>()},
        {"chat.json", reader<m::chat::Chat>()},
        {"chat_courses.json", reader<QList<m::chat::ChatCourse>>()},
        {"chat_lectures.json", reader<QList<m::chat::ChatLecture>>()},
        {"all_chat.json", reader<m::chat::AllChat>()},
        {"search.json", reader<m::search::Search>()},
        {"subscriptions.json", reader<m::search::SubscriptionsModel>()},
        {"notifications.json", reader<m::notification::Notification>()},
        {"teacher_details.json", reader<m::notification::TeachersDetails>()},
        {"second_categories.json", reader<QList<m::notification::SecondCategory>>()},
    };
    return all;
}

// MODELS_DATA has to be a string literal, since QStringLiteral accepts nothing else. The fixture
// path is built as folder, slash, name, so no trailing slash is needed.
const QString kData = QStringLiteral(MODELS_DATA);

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in `_data` first, to fill the
// table for the slot of the same name. Two tests here are table driven over the fixtures; the last
// two build records in code and need no file.
class TestStudentRecordGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A row gives file, pointer, new value, failing key path, pointer to check and expected JSON.
    // With a failing path the read must fail there and nothing else is looked at; without one it
    // must succeed, and an empty check pointer ends the row at that. For example "/cart_count"
    // with "\"2\"" puts the text 2 in place of the count, and the error must start with
    // "cart_count:".
    void mutations_data()
    {
        // The columns must exist before the first row, and the values of a row are matched to them
        // by position.
        addColumns();
        // One row per reader with the other five columns blank: the untouched fixture has to read.
        // If such a row fails, failures in the mutated rows of that file say little about the
        // mutation itself.
        for (const auto &[file, r] : readers())
            QTest::newRow(qPrintable(QStringLiteral("valid ") + file)) << file << ""
                                                                       << ""
                                                                       << ""
                                                                       << ""
                                                                       << "";

        // Wallet, coins and coupons
        row("balance: no history", "wallet_balance.json", "/balance_history", kDrop, "", "/balance_history", kAbsent);
        // Null counts the same as a missing key here: in both cases the key is left out of the
        // output.
        row("balance: history null", "wallet_balance.json", "/balance_history", "null", "", "/balance_history",
            kAbsent);
        // An empty list is not the same as no list: it is kept and written as [].
        row("balance: empty history", "wallet_balance.json", "/balance_history", "[]", "", "/balance_history", "[]");
        row("balance: count as text", "wallet_balance.json", "/cart_count", "\"2\"", "cart_count");
        // The balance is refused as a number, whereas the coin rate in my_coins.json takes one and
        // turns it into text.
        row("balance: balance as number", "wallet_balance.json", "/current_balance", "12.5", "current_balance");
        row("coins: no task list", "wallet_coins.json", "/coins_list", kDrop, "coins_list");
        row("coins: task list null", "wallet_coins.json", "/coins_list", "null", "coins_list");
        row("coins: task list not an object", "wallet_coins.json", "/coins_list", "[]", "coins_list");
        // Replaces the whole task object. Tasks that were not sent stay out of the output, while a
        // sent task without "completed" gets that key as null. The comparison covers the complete
        // object, so an extra task key would fail it.
        row("coins: only two tasks", "wallet_coins.json", "/coins_list",
            R"({"share":{"coins":5},"profile":{"coins":1}})", "", "/coins_list",
            R"({"share":{"coins":5,"completed":null},"profile":{"coins":1,"completed":null}})");
        row("coins: no history", "wallet_coins.json", "/coins_history", kDrop, "", "/coins_history", kAbsent);
        // The error path joins nested keys with dots. The colon added by the check means the path
        // must end exactly there; an error naming just "coins_list" would not pass.
        row("coins: task coins as text", "wallet_coins.json", "/coins_list/quizz/coins", "\"20\"",
            "coins_list.quizz.coins");
        // A number becomes text with the same digits, 0.25 to "0.25"; a missing or null rate
        // becomes the text "0.0".
        row("my coins: rate as number", "my_coins.json", "/coin_to_dinar", "0.25", "", "/coin_to_dinar", "\"0.25\"");
        row("my coins: no rate", "my_coins.json", "/coin_to_dinar", kDrop, "", "/coin_to_dinar", "\"0.0\"");
        row("my coins: rate null", "my_coins.json", "/coin_to_dinar", "null", "", "/coin_to_dinar", "\"0.0\"");
        // The students of an own coupon are checked on reading but not written back, so a bad
        // entry still fails the read even though the output never shows the list.
        row("coupons: students not written", "my_coupons.json", "", "", "", "/0/students", kAbsent);
        row("coupons: left not written", "my_coupons.json", "", "", "", "/0/students_left", kAbsent);
        row("coupons: students null", "my_coupons.json", "/0/students", "null", "");
        row("coupons: student not an object", "my_coupons.json", "/0/students/0", "\"Sara\"", "[0].students[0]");
        row("coupons: id as text", "my_coupons.json", "/0/id", "\"3\"", "[0].id");
        row("my coupons: no own coupons", "separated_coupons.json", "/coupons", kDrop, "", "/coupons", kAbsent);
        row("my coupons: friends null", "separated_coupons.json", "/friends_coupons", "null", "", "/friends_coupons",
            kAbsent);
        // Missing keys of a friend's coupon get defaults that differ by field: 0 for the cart
        // count, empty text for the students number, [] for the students. Unlike with own coupons,
        // the students are written.
        row("friends coupon: no cart count", "separated_coupons.json", "/friends_coupons/0/cart_count", kDrop, "",
            "/friends_coupons/0/cart_count", "0");
        row("friends coupon: no students number", "separated_coupons.json", "/friends_coupons/0/students_number", kDrop,
            "", "/friends_coupons/0/students_number", "\"\"");
        row("friends coupon: no students", "separated_coupons.json", "/friends_coupons/0/students", kDrop, "",
            "/friends_coupons/0/students", "[]");
        // The flag is refused as a JSON boolean, the reverse of the order's is_canceled, which is
        // refused as 1.
        row("friends coupon: withdrawn as yes/no", "separated_coupons.json",
            "/friends_coupons/0/students/0/is_withdrawn", "false", "friends_coupons[0].students[0].is_withdrawn");

        // Student billing
        row("order: date only, local midnight", "orders.json", "", "", "", "/0/date", "\"2024-10-05T00:00:00.000\"");
        // A time marked Z keeps its mark and its milliseconds, while a date without a zone is
        // written without Z, as local time.
        row("order: UTC date", "orders.json", "/0/date", "\"2024-10-05T08:15:00.250Z\"", "", "/0/date",
            "\"2024-10-05T08:15:00.250Z\"");
        // An offset is converted and not kept: 10:00 at +03:00 is written as 07:00 in UTC.
        row("order: zoned date held in UTC", "orders.json", "/0/date", "\"2024-10-05T10:00:00+03:00\"", "", "/0/date",
            "\"2024-10-05T07:00:00.000Z\"");
        // Chosen so that the conversion crosses midnight: 01:00 on the 8th at +03:00 is 22:00 on
        // the 7th in UTC, so the day changes too.
        row("due: zoned due date held in UTC", "debts.json", "/0/due_date", "\"2024-10-08T01:00:00+03:00\"", "",
            "/0/due_date", "\"2024-10-07T22:00:00.000Z\"");
        // An order's date is required, and a missing, null or unreadable one fails the entire
        // list. The invoice date in order_details.json is optional and is written as null.
        row("order: no date", "orders.json", "/0/date", kDrop, "[0].date");
        row("order: date null", "orders.json", "/0/date", "null", "[0].date");
        row("order: date not a date", "orders.json", "/0/date", "\"05/10/2024\"", "[0].date");
        row("order: flag as 1", "orders.json", "/0/is_canceled", "1", "[0].is_canceled");
        row("order: teacher null", "orders.json", "/0/teacher_full_name", "null", "", "/0/teacher_full_name", "null");
        row("order: name a number", "orders.json", "/0/name", "7", "", "/0/name", "\"7\"");
        row("order: delivery as text", "orders.json", "/0/delivery_status", "\"1\"", "[0].delivery_status");
        row("due: invoice number a number", "debts.json", "", "", "", "/0/payment_id", "\"12\"");
        // The expected value is the four-letter text "null", not JSON null, so the inner quotes
        // matter. A numeric invoice number likewise comes out as text, 12 as "12".
        row("due: no invoice number", "debts.json", "/0/payment_id", kDrop, "", "/0/payment_id", "\"null\"");
        row("due: due date with blank", "debts.json", "", "", "", "/0/due_date", "\"2024-10-08T12:30:00.000\"");
        row("due: no due date", "debts.json", "/0/due_date", kDrop, "[0].due_date");
        row("due: overdue, no days left", "debts.json", "/0/days_left_message", kDrop, "", "/0/days_left_message",
            "null");
        // Payments, contents and the lists tested inside contents are required, so null or a
        // missing key fails instead of giving an empty list. An empty list is accepted, as the row
        // that empties the courses shows.
        row("details: no payments", "order_details.json", "/payments", kDrop, "payments");
        row("details: no contents", "order_details.json", "/contents", "null", "contents");
        row("details: no active classes", "order_details.json", "/contents/active_classes", kDrop,
            "contents.active_classes");
        row("details: lectures null", "order_details.json", "/contents/lectures", "null", "contents.lectures");
        // Empties one list and checks another, so an item that ended up in the wrong list would
        // show.
        row("details: contents written in order", "order_details.json", "/contents/courses", "[]", "",
            "/contents/active_classes/0/course_name/en", "\"Calculus\"");
        row("details: invoice without date", "order_details.json", "/payments/0/date", kDrop, "", "/payments/0/date",
            "null");
        row("details: invoice date in UTC", "order_details.json", "", "", "", "/payments/0/date",
            "\"2024-10-05T08:00:00.000Z\"");
        row("details: invoice number a number", "order_details.json", "", "", "", "/payments/0/id", "\"501\"");
        row("details: payment id as text", "order_details.json", "/payments/0/payment_id", "\"77\"",
            "payments[0].payment_id");
        // A missing translated name is still written as an object, with both languages null, so
        // code reading the output finds the "ar" and "en" keys.
        row("details: item without name", "order_details.json", "/contents/courses/0/name", kDrop, "",
            "/contents/courses/0/name", R"({"ar":null,"en":null})");

        // Student quiz
        row("question: no equation", "quiz_question.json", "/equation", kDrop, "", "/equation", "\"\"");
        row("question: no body", "quiz_question.json", "/question", kDrop, "question");
        row("question: body a text", "quiz_question.json", "/question", "\"What?\"", "question");
        row("question: explanation null", "quiz_question.json", "/correct_answer_text", "null", "correct_answer_text");
        row("question: answer without text", "quiz_question.json", "/answers/0/answer", kDrop, "answers[0].answer");
        row("question: answer without equation", "quiz_question.json", "/answers/0/equation", kDrop, "",
            "/answers/0/equation", "\"\"");
        // A question without a stored answer still writes the answer object, with its keys all
        // null. A null answer does the same, which the next row checks through its id.
        row("question: no stored answer", "quiz_question.json", "/student_answer", kDrop, "", "/student_answer",
            R"({"id":null,"quizz_question_id":null,"quizz_answer_id":null,"quizz_id":null,"student_id":null,)"
            R"("correct":null,"repeated":null,"created_at":null,"updated_at":null})");
        row("question: stored answer null", "quiz_question.json", "/student_answer", "null", "", "/student_answer/id",
            "null");
        // Missing answers leave the key out, while an empty list stays []. Null media is treated
        // like a missing list.
        row("question: no answers", "quiz_question.json", "/answers", kDrop, "", "/answers", kAbsent);
        row("question: empty answers", "quiz_question.json", "/answers", "[]", "", "/answers", "[]");
        row("question: media null", "quiz_question.json", "/media", "null", "", "/media", kAbsent);
        row("question: has next as 1", "quiz_question.json", "/has_next", "1", "has_next");
        row("question: flagged as text", "quiz_question.json", "/is_flagged", "\"0\"", "is_flagged");
        row("question: review keys not written", "quiz_question.json", "", "", "", "/quizz_name", kAbsent);
        // The score is held as a real number, so a whole 7 comes back as 7.0. The check compares
        // serialized bytes, where 7 and 7.0 differ, so the expected value needs its decimal point.
        row("score: whole score is real", "quiz_score.json", "/score", "7", "", "/score", "7.0");
        row("score: no score", "quiz_score.json", "/score", kDrop, "score");
        row("score: score as text", "quiz_score.json", "/score", "\"7\"", "score");
        row("score: no questions", "quiz_score.json", "/questions", kDrop, "", "/questions", kAbsent);
        row("score: question without correct", "quiz_score.json", "/questions/0/correct", kDrop, "",
            "/questions/0/correct", "0");
        row("score: attempt not written", "quiz_score.json", "", "", "", "/attempt", kAbsent);
        // Null and missing both fall back to 0, but a value of the wrong type is an error: the
        // text "1" is not converted.
        row("score: correct null", "quiz_score.json", "/questions/0/correct", "null", "", "/questions/0/correct", "0");
        row("score: correct as text", "quiz_score.json", "/questions/0/correct", "\"1\"", "questions[0].correct");
        row("score: has_media as 1", "quiz_score.json", "/questions/0/has_media", "1", "questions[0].has_media");
        // Compares the question as a whole, so adding, renaming or dropping a written key fails
        // this row and the expected JSON has to follow.
        row("score: question's written keys", "quiz_score.json", "", "", "", "/questions/0",
            R"({"id":61,"show_order":1,"has_media":false,"correct":1,"media":[]})");
        row("score: question without media", "quiz_score.json", "/questions/0/media", kDrop, "", "/questions/0/media",
            kAbsent);
        row("score: empty media kept", "quiz_score.json", "", "", "", "/questions/0/media", "[]");
        row("attempts: real mark", "quiz_attempts.json", "", "", "", "/0/mark", "66.5");
        row("attempts: whole mark", "quiz_attempts.json", "", "", "", "/1/mark", "0.0");
        row("attempts: no mark", "quiz_attempts.json", "/1/mark", kDrop, "", "/1/mark", "null");
        row("attempts: mark as text", "quiz_attempts.json", "/0/mark", "\"66.5\"", "[0].mark");
        // A count must be a JSON integer: 3.0 is refused although its value is whole. The mark
        // goes the other way and accepts both forms.
        row("attempts: count as real", "quiz_attempts.json", "/0/questions_count", "3.0", "[0].questions_count");
        row("attempts: written keys", "quiz_attempts.json", "", "", "", "/0",
            R"({"no":1,"flagged_count":0,"questions_count":3,"answered_questions":3,"mark":66.5})");
        row("weakness: no colour", "quiz_weakness.json", "/0/color", kDrop, "", "/0/color", "null");
        row("weakness: count as text", "quiz_weakness.json", "/0/weakness_count", "\"3\"", "[0].weakness_count");
        row("weakness: written keys", "quiz_weakness.json", "", "", "", "/1",
            R"({"id":90113,"show_order":3,"weakness_count":1,"color":2})");

        // Chat
        row("chat: no name", "chat.json", "/name", kDrop, "", "/name", "\"\"");
        // A chat without a lecture writes a blank one, with null names and empty custom fields.
        // Once a lecture is sent, though, its creation time is required, so an incomplete lecture
        // fails where a missing one passes.
        row("chat: no lecture", "chat.json", "/lecture", kDrop, "", "/lecture/name", R"({"ar":null,"en":null})");
        row("chat: lecture null", "chat.json", "/lecture", "null", "", "/lecture/custom_fields", "[]");
        row("chat: lecture without creation time", "chat.json", "/lecture/created_at", kDrop, "lecture.created_at");
        row("chat: lecture time not a date", "chat.json", "/lecture/updated_at", "\"later\"", "lecture.updated_at");
        row("chat: lecture times written", "chat.json", "", "", "", "/lecture/created_at",
            "\"2025-01-05T10:00:00.000Z\"");
        // The list passes through untouched: mixed types stay side by side and 1.0 does not shrink
        // to 1.
        row("chat: custom fields as sent", "chat.json", "", "", "", "/lecture/custom_fields", R"([{"k":1.0},"x",3])");
        row("chat: no custom fields", "chat.json", "/lecture/custom_fields", kDrop, "", "/lecture/custom_fields", "[]");
        row("chat: custom fields not a list", "chat.json", "/lecture/custom_fields", "{}", "lecture.custom_fields");
        row("chat: no messages", "chat.json", "/messages", kDrop, "", "/messages", kAbsent);
        row("chat: file message text", "chat.json", "/messages/0/message", "null", "", "/messages/0/message", "\"\"");
        row("chat: own flag as text", "chat.json", "/messages/0/my_message", "\"1\"", "messages[0].my_message");
        row("inbox: course without name", "chat_courses.json", "/0/name", kDrop, "", "/0/name", "null");
        row("inbox: lecture without name", "chat_lectures.json", "/0/name", "null", "", "/0/name", "null");
        // Missing chats are written as null, whereas missing messages in chat.json leave the key
        // out.
        row("inbox: no chats", "chat_lectures.json", "/0/chats", kDrop, "", "/0/chats", "null");
        row("inbox: student id as text", "chat_lectures.json", "/0/chats/0/student_id", "\"8\"",
            "[0].chats[0].student_id");
        // Here messages and lecture are both required, although chat.json may lack either one.
        row("rows: no messages", "all_chat.json", "/messages", kDrop, "messages");
        row("rows: no lecture", "all_chat.json", "/lecture", kDrop, "lecture");
        row("rows: lecture without update time", "all_chat.json", "/lecture/updated_at", "null", "lecture.updated_at");
        row("rows: lecture written where read", "all_chat.json", "", "", "", "/lecture/id", "41");
        row("rows: message null", "all_chat.json", "/messages/0/message", "null", "", "/messages/0/message", "\"\"");
        row("rows: read time null", "all_chat.json", "/messages/0/read_at", "null", "", "/messages/0/read_at", "\"\"");
        // Null is accepted for the message and the read time, which become empty text, but not for
        // the student image.
        row("rows: image null", "all_chat.json", "/messages/0/student_image", "null", "messages[0].student_image");
        row("rows: no student", "all_chat.json", "/messages/0/student_id", kDrop, "messages[0].student_id");
        row("rows: count as text", "all_chat.json", "/messages/0/message_count", "\"3\"", "messages[0].message_count");
        row("rows: no type", "all_chat.json", "/messages/0/type", kDrop, "", "/messages/0/type", "null");

        // Search and subscriptions
        for (const char *key : {"courses", "teachers", "sub_courses", "lectures"})
            QTest::newRow(qPrintable(QStringLiteral("search: no ") + QLatin1String(key)))
                << "search.json" << QStringLiteral("/") + QLatin1String(key) << kDrop << key << ""
                << "";
        // The same missing key gives 0 on a course and null on a lecture, so the two item types
        // cannot share one default.
        row("search: course without lock", "search.json", "/courses/0/is_locked", kDrop, "", "/courses/0/is_locked",
            "0");
        row("search: lecture without lock", "search.json", "/lectures/0/is_locked", kDrop, "", "/lectures/0/is_locked",
            "null");
        // Media is required on a course in search results and may be empty, but neither missing
        // nor null.
        row("search: course without media", "search.json", "/courses/0/media", kDrop, "courses[0].media");
        row("search: course media null", "search.json", "/courses/0/media", "null", "courses[0].media");
        row("search: course empty media", "search.json", "/courses/0/media", "[]", "", "/courses/0/media", "[]");
        row("search: course without creation time", "search.json", "/courses/0/created_at", kDrop,
            "courses[0].created_at");
        row("search: item update time null", "search.json", "/sub_courses/0/updated_at", "null",
            "sub_courses[0].updated_at");
        row("search: item date only", "search.json", "", "", "", "/lectures/0/created_at",
            "\"2025-01-05T00:00:00.000\"");
        row("search: item description never filled", "search.json", "", "", "", "/lectures/0/description", "null");
        row("search: teacher id as text", "search.json", "/teachers/0/id", "\"5\"", "teachers[0].id");
        // A missing or null list of subscriptions is left out of the output, while an empty one
        // stays, so the two cases remain distinguishable.
        row("subscriptions: no services", "subscriptions.json", "/services", kDrop, "", "/services", kAbsent);
        row("subscriptions: courses null", "subscriptions.json", "/courses", "null", "", "/courses", kAbsent);
        row("subscriptions: empty lectures", "subscriptions.json", "/lectures", "[]", "", "/lectures", "[]");

        // Notifications and teacher profile
        row("notifications: only recent", "notifications.json", "/new", kDrop, "", "/new", kAbsent);
        row("notifications: new null", "notifications.json", "/new", "null", "", "/new", kAbsent);
        row("notifications: no image", "notifications.json", "", "", "", "/recent/0/image", kAbsent);
        // A number is refused as the message, while an order's name turns a number into text; text
        // fields do not all convert.
        row("notifications: message a number", "notifications.json", "/new/0/message", "5", "new[0].message");
        // Two optional texts with different fallbacks: the job becomes empty text, the bio null.
        row("profile: no job", "teacher_details.json", "/job", kDrop, "", "/job", "\"\"");
        row("profile: no bio", "teacher_details.json", "/bio", kDrop, "", "/bio", "null");
        // The experience and both lists of a profile are required; an empty list passes, as the
        // media row shows.
        row("profile: no experience", "teacher_details.json", "/second_category", kDrop, "second_category");
        row("profile: no courses", "teacher_details.json", "/courses", "null", "courses");
        row("profile: media null", "teacher_details.json", "/media", "null", "media");
        row("profile: empty lists", "teacher_details.json", "/media", "[]", "", "/media", "[]");
        row("profile: course id as text", "teacher_details.json", "/courses/0/id", "\"11\"", "courses[0].id");
        row("institutes: no name", "second_categories.json", "/0/name", kDrop, "", "/0/name",
            R"({"ar":null,"en":null})");
        row("institutes: year as text", "second_categories.json", "/0/year", "\"2019\"", "[0].year");
    }
    // The helper fetches the current row's columns itself. A failed check inside it returns from
    // the helper and not from this slot, so code added after the call would still run.
    void mutations() { runRow(readers(), kData); }

    // What a record writes, its reader takes back to the same record.
    void writtenReadsBack_data() { addFileRows(readers()); }
    // Reads the fixture, writes it, reads that output and writes again, then compares the two
    // outputs with each other and not with the fixture. Defaults and conversions from the first
    // pass therefore do not count as differences, and a key that is read but never written goes
    // unnoticed here.
    void writtenReadsBack() { checkWrittenReadsBack(readers(), kData); }

    // The empty page holds two empty lists, not missing ones. Missing lists would drop their keys
    // from the output, as the separated_coupons.json rows show.
    void couponPageStartsEmpty()
    {
        const auto page = models::wallet::MySeparatedCoupons::empty();
        // Compared against literal bytes, so key order and the lack of spaces count as well as the
        // values.
        QCOMPARE(models::toBytes(page.toJson()), QByteArray(R"({"coupons":[],"friends_coupons":[],"cart_count":0})"));
    }

    // A message built on the device, not read from a payload, must be marked as the user's own and
    // have its pinned, read and video fields unset.
    void localMessageIsOwn()
    {
        const auto m =
            models::chat::Messages::local(81, QStringLiteral("Hi"), std::nullopt, QStringLiteral("2025-01-05"),
                                          std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(m.myMessage, 1);
        QVERIFY(!m.pinned && !m.readAt && !m.vimeoUri);
        // Checks the written form too, since the flag is called myMessage in the record but
        // my_message in JSON.
        QCOMPARE(m.toJson().at("my_message"), 1);
    }
};

// Starts the tests with a core application and no GUI, so no display is needed. The class is
// declared in a source file, so its generated meta-object code is included after it, where the
// full class is known.
QTEST_GUILESS_MAIN(TestStudentRecordGroups)
#include "tst_student_record_groups.moc"
