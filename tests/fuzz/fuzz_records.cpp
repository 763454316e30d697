// libFuzzer target over the record readers: any bytes, any group; a read
// either succeeds and writes back, or fails with an error, never crashes.
#include "models/CartModels.h"
#include "models/CategoryModels.h"
#include "models/CourseDetailsModels.h"
#include "models/HomeModels.h"
#include "models/InstallmentModels.h"
#include "models/LectureDetailsModels.h"
#include "models/OrderModels.h"
#include "models/SubCourseDetailsModels.h"
#include "models/UserModels.h"
#include "models/BillingModels.h"
#include "models/ChatModels.h"
#include "models/NotificationModels.h"
#include "models/QuizModels.h"
#include "models/SearchModels.h"
#include "models/WalletModels.h"
#include "models/teacher/ActiveClassModels.h"
#include "models/teacher/BillingTeacherModels.h"
#include "models/teacher/CourseTeacherModels.h"
#include "models/teacher/HomeTeacherModels.h"
#include "models/teacher/NotificationTeacherModels.h"
#include "models/teacher/QuizzTeacherModels.h"
#include "models/teacher/SubscribersModels.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Takes a single record. For a `QList` argument both overloads match and the compiler picks the
// list one below as the more specialised, so a list is never asked for a `toJson` of its own.
template <class T>
models::Json written(const T &rec)
{
    return rec.toJson();
}
// Calls itself for a list within a list: a `QList<QList<CommentModel>>` comes out as an array of
// arrays, and the recursion ends at the record overload.
template <class T>
models::Json written(const QList<T> &list)
{
    // Made an array before anything is added, so an empty list writes `[]`. A default `Json` would
    // be null, which is a different document to read back.
    models::Json out = models::Json::array();
    for (const T &e : list)
        out.push_back(written(e));
    return out;
}

// Ends the process by `abort`, which libFuzzer takes for a crash and answers by keeping the input
// that led here. The text goes to stderr first because nothing runs after the abort.
[[noreturn]] void finding(const char *what, const QByteArray &first, const QByteArray &second)
{
    std::fprintf(stderr, "round trip: %s\n  written: %s\n  then:    %s\n", what, first.constData(), second.constData());
    std::abort();
}

// An empty `Name` writes its absent texts as null and reads them back as empty
// texts, which show the same; the comparison takes them as one.
models::Json sameNames(models::Json json)
{
    // Takes just an object of exactly these two keys for a name: `{"ar":null,"en":"x"}` becomes
    // `{"ar":"","en":"x"}`. With a third key the object is left as it is, so null against empty
    // still counts as a difference there.
    if (json.is_object() && json.size() == 2 && json.contains("ar") && json.contains("en")) {
        for (const char *side : {"ar", "en"})
            if (json[side].is_null())
                json[side] = "";
    }
    // Goes down into arrays and into the values of objects, so names are levelled at any depth.
    // The function works on its own copy, which leaves the caller's JSON as it was written.
    if (json.is_structured())
        for (auto &e : json)
            e = sameNames(std::move(e));
    return json;
}

// Runs one reader through bytes, record, JSON, record and JSON again, and compares the two JSON
// forms. The input itself is not compared with what was written, since a reader may accept bytes
// that its writer would put differently.
template <class T>
void exercise(const QByteArray &bytes)
{
    const auto r = models::readBytes<T>(bytes);
    // Refused bytes are an ordinary outcome, so the input ends here without a finding. From here
    // on `r.value` may be dereferenced.
    if (!r.ok())
        return;
    const models::Json out = written(*r.value);
    const QByteArray text = models::toBytes(out);
    (void)models::toVariant(out);
    // What a record writes, its own reader takes back to the same record. A
    // writer may leave out a required key (the home leaves out its packages),
    // so a read that finds a key missing ends the check; any other failure,
    // or a record that writes something else the second time, is a finding.
    const auto back = models::read<T>(out);
    // Looks at the end of the error text alone, so this check depends on the readers' wording: an
    // error that ends in `: missing` returns quietly, and another ending aborts.
    if (!back.ok()) {
        if (!back.error.endsWith(QLatin1String(": missing")))
            finding("written form does not read back", text, back.error.toUtf8());
        return;
    }
    const models::Json second = written(*back.value);
    // Both sides pass through `sameNames`, so `{"ar":null,"en":null}` against `{"ar":"","en":""}`
    // is no finding. The report prints the second form unlevelled, as the record really wrote it.
    if (models::toBytes(sameNames(second)) != models::toBytes(sameNames(out)))
        finding("read back to another record", text, models::toBytes(second));
}

} // namespace

// The first byte chooses the reader and the rest is the document it reads. libFuzzer calls this
// many times in one process, so a call must leave nothing behind that changes the next one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Without a first byte there is no reader to choose, and `size - 1` would wrap round to a huge
    // length.
    if (size == 0)
        return 0;
    namespace m = models;
    // Copies the bytes after the first. An input of one byte gives an empty document, which still
    // goes to the chosen reader.
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    // PEXA_FUZZ_READERS in tests/fuzz/tests.cmake is the number of cases.
    switch (data[0] % 58) {
    // The remainder folds larger first bytes onto the cases: 58 lands here again and 255 lands on
    // 23. Seeds carry the case number as their first byte, so renumbering the cases sends existing
    // seeds to other readers.
    case 0: exercise<m::home::Home>(bytes); break;
    case 1: exercise<m::home::AllCourses>(bytes); break;
    case 2: exercise<m::course_details::CourseDetails>(bytes); break;
    case 3: exercise<m::sub_course_details::SubCourseDetails>(bytes); break;
    case 4: exercise<m::lecture_details::LectureDetailsModel>(bytes); break;
    case 5: exercise<m::lecture_details::LectureDetailsTeacher>(bytes); break;
    case 6: exercise<QList<QList<m::lecture_details::CommentModel>>>(bytes); break;
    case 7: exercise<QList<m::category::Sections>>(bytes); break;
    case 8: exercise<m::category::Favorite>(bytes); break;
    case 9: exercise<m::cart::CartModel>(bytes); break;
    case 10: exercise<m::installments::Installments>(bytes); break;
    case 11: exercise<m::order::Order>(bytes); break;
    case 12: exercise<m::profile::User>(bytes); break;
    case 13: exercise<m::profile::Shortprofile>(bytes); break;
    case 14: exercise<QList<m::profile::Faqs>>(bytes); break;
    case 15: exercise<m::category::LockedCourses>(bytes); break;
    case 16: exercise<m::wallet::WalletBalance>(bytes); break;
    case 17: exercise<m::wallet::WalletCoins>(bytes); break;
    case 18: exercise<m::wallet::Mycoins>(bytes); break;
    case 19: exercise<QList<m::wallet::MyCoupons>>(bytes); break;
    case 20: exercise<m::wallet::MySeparatedCoupons>(bytes); break;
    case 21: exercise<QList<m::billing::Billing>>(bytes); break;
    case 22: exercise<QList<m::billing::DebtData>>(bytes); break;
    case 23: exercise<m::billing::BillingDetails>(bytes); break;
    case 24: exercise<m::quizze::Question>(bytes); break;
    case 25: exercise<m::quizze::ScoreQuizze>(bytes); break;
    case 26: exercise<m::chat::Chat>(bytes); break;
    case 27: exercise<QList<m::chat::ChatCourse>>(bytes); break;
    case 28: exercise<QList<m::chat::ChatLecture>>(bytes); break;
    case 29: exercise<m::chat::AllChat>(bytes); break;
    case 30: exercise<m::search::Search>(bytes); break;
    case 31: exercise<m::search::SubscriptionsModel>(bytes); break;
    case 32: exercise<m::notification::Notification>(bytes); break;
    case 33: exercise<m::notification::TeachersDetails>(bytes); break;
    case 34: exercise<QList<m::notification::SecondCategory>>(bytes); break;
    case 35: exercise<m::teacher::Courses>(bytes); break;
    case 36: exercise<m::teacher::SubCourserDetails>(bytes); break;
    case 37: exercise<m::teacher::SubCourseDetailsModel>(bytes); break;
    case 38: exercise<m::teacher::AllCourse>(bytes); break;
    case 39: exercise<QList<m::teacher::Categories>>(bytes); break;
    case 40: exercise<m::teacher::SearchTeacher>(bytes); break;
    case 41: exercise<m::teacher_quiz::QuizzDetails>(bytes); break;
    case 42: exercise<m::teacher_home::HomeTeacher>(bytes); break;
    case 43: exercise<m::teacher_home::AllActiveCourse>(bytes); break;
    case 44: exercise<m::teacher_home::ActiveClassLists>(bytes); break;
    case 45: exercise<m::active_class::ActiveClassDetailsModel>(bytes); break;
    case 46: exercise<m::class_rooms::ActiveClassRooms>(bytes); break;
    case 47: exercise<m::teacher_billing::BillingActiveClass>(bytes); break;
    case 48: exercise<m::teacher_billing::BillingCourses>(bytes); break;
    case 49: exercise<m::teacher_billing::BillingPayLink>(bytes); break;
    case 50: exercise<m::teacher_billing::BillingFiltter>(bytes); break;
    case 51: exercise<m::teacher_billing::BillingSubscribers>(bytes); break;
    case 52: exercise<m::subscribers::SubscribersCourse>(bytes); break;
    case 53: exercise<m::subscribers::SubscribersSubCourse>(bytes); break;
    case 54: exercise<m::subscribers::SubscribersLecture>(bytes); break;
    case 55: exercise<m::notification_teacher::NotificationTeacher>(bytes); break;
    case 56: exercise<QList<m::quizze::AttemptsModel>>(bytes); break;
    case 57: exercise<QList<m::quizze::WeaknessModel>>(bytes); break;
    default: (void)m::readData<m::category::LockedCourses>(bytes); break;
    }
    // Returned for accepted and refused input alike; a finding doesn't come back this far.
    return 0;
}
