// Home payload of 500 courses with their nested lists, read into records,
// beside a plain QJsonDocument parse of the same bytes.
#include "core/services/NetworkService.h"
#include "models/HomeModels.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>
#ifdef HAVE_SIMDJSON
#include <simdjson.h>
#endif

#include <cstdio>
#include <map>

namespace {

// Both languages carry text: name("Notes") yields "Notes" under `en` and the same word after an
// Arabic prefix under `ar`, so each name or description in the payload is a nested object of two
// strings.
models::Json name(const std::string &en) { return {{"ar", "اسم " + en}, {"en", en}}; }

// Builds the tree in memory and serialises it at the end. With two notes, two add-ons and two
// media entries per course, the 500 courses carry 1,000 of each. Value kinds are mixed: prices are
// strings, flags come as 0/1 in some fields and true/false in others, and `order_id` and
// `parent_id` are null, so a record that reads this must accept each form.
QByteArray homePayload()
{
    using models::Json;
    const Json media = {{"id", 7},
                        {"name", "cover.png"},
                        {"url", "https://cdn.example.com/c.png"},
                        {"thumb", "https://cdn.example.com/t.png"},
                        {"icon", "https://cdn.example.com/i.png"},
                        {"formated_size", "12 KB"},
                        {"uuid", "0d5e2c1a-77aa-4c59-9d3e-123456789abc"}};
    Json courses = Json::array();
    for (int i = 0; i < 500; ++i) {
        // Fresh arrays for each course, since the inner loop only appends; declared outside, they
        // would carry the earlier courses' entries along.
        Json notes = Json::array();
        Json addOns = Json::array();
        for (int n = 0; n < 2; ++n) {
            // Note ids do not clash across courses: course 3 gets 30 and 31, course 4 gets 40 and
            // 41.
            notes.push_back({{"id", i * 10 + n},
                             {"name", name("Notes")},
                             {"description", name("Printed notes")},
                             {"active", true},
                             {"price", "2.500"},
                             {"total_note_price", "5.000"},
                             {"course_id", i},
                             {"is_blocked", 0},
                             {"is_online", false},
                             {"discount_percentage", "0"},
                             {"is_purchased", 0},
                             {"in_cart", 0},
                             {"is_locked", 0},
                             {"image", "https://cdn.example.com/n.png"},
                             {"paid", "0"},
                             {"order_id", nullptr}});
            // Add-on ids are -1 and 0 in each course, so they repeat across courses and tell two
            // add-ons apart only within one.
            addOns.push_back({{"name", name("Attendance")},
                              {"description", name("In person")},
                              {"for_sale", 1},
                              {"price", "10.000"},
                              {"is_online", false},
                              {"active", true},
                              {"course_id", i},
                              {"discount_percentage", "0"},
                              {"id", n - 1}});
        }
        // The three price fields agree with each other: 30.000 less 10 percent is 27.000. Keep
        // them in step when changing one.
        courses.push_back({{"id", i},
                           {"for_sale", 1},
                           {"is_purchased", 0},
                           {"teacher_image", "https://cdn.example.com/teacher.png"},
                           {"discount_percentage", "10"},
                           {"name", name("Course " + std::to_string(i))},
                           {"is_locked", 0},
                           {"is_blocked", 0},
                           {"notes", notes},
                           {"add_ons", addOns},
                           {"description", name("About the course")},
                           {"price", "30.000"},
                           {"price_after_discount", "27.000"},
                           {"teacher_id", 5},
                           {"second_category_id", 101},
                           {"third_category_id", 102},
                           {"first_category_id", 1},
                           {"semester_id", 2},
                           {"parent_id", nullptr},
                           {"active", true},
                           {"is_featured", 1},
                           {"is_recommended", 0},
                           {"created_at", "2025-01-05T10:00:00.000000Z"},
                           {"updated_at", "2025-01-06T09:30:00.000000Z"},
                           {"second_category_name", name("Eng")},
                           {"teacher_first_name", "Sara"},
                           {"teacher_last_name", "Ali"},
                           {"is_favorite", 0},
                           {"show_in_store", 1},
                           {"in_cart", 0},
                           {"has_media", true},
                           {"media", {media, media}}});
    }
    const Json home = {{"show_store", 1},
                       {"cart_count", 2},
                       {"to_debt", 1},
                       {"status", "paid"},
                       {"color", "green"},
                       {"amount", "0"},
                       {"notification_count", 3},
                       {"installment_count", 0},
                       {"stories", Json::array()},
                       {"courses", courses},
                       {"packages", Json::array()},
                       {"teachers", Json::array()},
                       {"slides", {"https://cdn.example.com/s1.png"}},
                       {"coupons", Json::array()},
                       {"my_subscriptions", Json::array()}};
    return models::toBytes(home);
}

const QByteArray &payload()
{
    // Built on the first call and kept for the process, so the benchmarks work on identical bytes.
    // The buffer also stays at one address, which inTurn() relies on for its key.
    static const QByteArray bytes = homePayload();
    return bytes;
}

// Two texts of the same payload taken in turn, so that no run meets the
// bytes it read last (the reader keeps the last parse for a second read).
const QByteArray &inTurn(const QByteArray &bytes, int64_t n)
{
    // Keyed by the address of the buffer, not by its content, so a lookup never compares the large
    // text. The caller must therefore pass bytes that live on unchanged, as the statics in
    // payload() and reply() do; those two get an entry each.
    static std::map<const char *, QByteArray> spaced;
    auto it = spaced.find(bytes.constData());
    if (it == spaced.end())
        it = spaced.emplace(bytes.constData(), bytes + ' ').first;
    // n = 0 gives the original, 1 the copy with a trailing space, 2 the original again. The space
    // is legal JSON whitespace, so both texts parse to the same value. The reference stays valid
    // because a std::map does not move its entries when others are added.
    return n % 2 ? it->second : bytes;
}

void HomeRecords(benchmark::State &state)
{
    int64_t n = 0;
    for (auto _ : state) {
        auto r = models::readBytes<models::home::Home>(inTurn(payload(), n++));
        // A failed read is reported as an error, so that its time is not taken for a real figure.
        if (!r.ok())
            state.SkipWithError(qPrintable(r.error));
        benchmark::DoNotOptimize(r);
    }
    // This is what gives the run its `bytes_per_second` counter, which RatioReporter looks for; a
    // benchmark without it would be missing from the rates. The size is that of the unspaced text,
    // so the extra byte of every other turn is not counted.
    state.SetBytesProcessed(int64_t(state.iterations()) * payload().size());
}
BENCHMARK(HomeRecords)->Unit(benchmark::kMillisecond);

// The path a controller takes: the reply's bytes, its envelope, then the record under `data`.
const QByteArray &reply()
{
    // The envelope is joined on as text around the finished payload, and the final brace closes
    // it. The `data` value is thus byte for byte what HomeRecords reads, and the two differ only
    // by the envelope.
    static const QByteArray bytes = R"({"success":true,"message":"","data":)" + payload() + '}';
    return bytes;
}

void HomeReplyPath(benchmark::State &state)
{
    int64_t n = 0;
    for (auto _ : state) {
        // Both steps sit inside the timed loop: reading the envelope, then filling the record from
        // it.
        const ApiReply r = ApiReply::read(200, inTurn(reply(), n++), QStringLiteral("home"));
        auto home = r.record<models::home::Home>();
        if (!r.succeeded() || !home.ok())
            state.SkipWithError(qPrintable(home.error));
        benchmark::DoNotOptimize(home);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * reply().size());
}
BENCHMARK(HomeReplyPath)->Unit(benchmark::kMillisecond);

// The baseline of both printed ratios. RatioReporter finds it by this function's name, so a rename
// must be made there too.
void QJsonDocumentParse(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(payload());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * payload().size());
}
BENCHMARK(QJsonDocumentParse)->Unit(benchmark::kMillisecond);

// Stops at the parsed value and fills no record, which gives a figure to hold against HomeRecords.
void JsonParseOnly(benchmark::State &state)
{
    for (auto _ : state) {
        auto json = models::parse(payload());
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * payload().size());
}
BENCHMARK(JsonParseOnly)->Unit(benchmark::kMillisecond);

#ifdef HAVE_SIMDJSON
void SimdjsonParseOnly(benchmark::State &state)
{
    // Kept outside the loop so that its buffers are reused from one iteration to the next. Each
    // result points into the parser's memory and is valid until the next parse.
    simdjson::dom::parser parser;
    // simdjson reads past the end of its input, so it needs a padded copy. Making it before the
    // loop keeps the copy out of the measured time.
    const simdjson::padded_string padded(payload().constData(), size_t(payload().size()));
    for (auto _ : state) {
        auto doc = parser.parse(padded);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * payload().size());
}
BENCHMARK(SimdjsonParseOnly)->Unit(benchmark::kMillisecond);
#endif

// Prints the MB/s of each run and the ratios of records and of the reply path to QJsonDocument.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Keeps the usual console table; the override only collects rates on the side.
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            const auto it = r.counters.find("bytes_per_second");
            // Stored in decimal megabytes: 250,000,000 bytes per second becomes 250. A later run
            // of the same function replaces the earlier rate.
            if (it != r.counters.end())
                m_rates[r.run_name.function_name] = it->second.value / 1e6;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("payload: %.2f MB\n", payload().size() / 1e6);
        for (const auto &[name, rate] : m_rates)
            std::printf("%-20s %8.1f MB/s\n", name.c_str(), rate);
        // A command-line filter can leave either benchmark out. The check prevents operator[] from
        // adding a zero rate and dividing by it. Above 1 the records are faster: 300 against 150
        // MB/s prints 2.00.
        if (m_rates.count("HomeRecords") && m_rates.count("QJsonDocumentParse"))
            std::printf("records / QJsonDocument: %.2f\n", m_rates["HomeRecords"] / m_rates["QJsonDocumentParse"]);
        if (m_rates.count("HomeReplyPath") && m_rates.count("QJsonDocumentParse"))
            std::printf("reply path / QJsonDocument: %.2f\n", m_rates["HomeReplyPath"] / m_rates["QJsonDocumentParse"]);
    }

private:
    // MB/s by benchmark function name, filled as runs are reported and read in Finalize(). The map
    // sorts by name, so the rates print alphabetically and not in the order of the runs.
    std::map<std::string, double> m_rates;
};

} // namespace

int main(int argc, char **argv)
{
    // Takes the library's own flags, such as a filter, out of argv before any benchmark is chosen.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
