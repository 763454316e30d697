#include "Await.h"
#include "StandInFixture.h"

#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/wallet/billing/InvoiceDownload.h"
#include "teacher/billing/BillingPages.h"
#include "teacher/billing/BillingTeacherController.h"

#include <QTemporaryDir>
#include <QtTest>

// The teacher's billing controller against the stand-in's demo teacher (201):
// 23 active classes, 17 courses and 31 pay links, ten a page; course 6001's
// subscribers of every kind; the filter over the same rows; the report.
class TestTeacherBilling : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Shared by all tests of the run, so cleanup() has to empty it; the directory itself goes when
    // the test object is destroyed.
    QTemporaryDir m_documents;

    // Looked up afresh on each call, so it follows a registry that a test clears and fills again.
    // Don't hold the pointer across such a clear.
    BillingTeacherController *c() const { return ControllerRegistry::instance().find<BillingTeacherController>(); }

    // The raw body of the last request to `path`, as sent.
    QString rawBody(const QString &path)
    {
        const QJsonArray all = f.requestsTo(path);
        // With no request to the path this gives a null string, so a comparison with an expected
        // body fails instead of reading past an empty array.
        return all.isEmpty() ? QString() : all.last().toObject().value("body").toString();
    }
    // The second argument of a message is its error flag. With no message shown yet the answer is
    // false, so a negated check also passes on silence.
    bool lastWasError() const { return !f.messages->isEmpty() && f.messages->last().at(1).toBool(); }
    bool setReport(const QString &variant)
    {
        auto &net = locator().get<NetworkService>();
        return bool(pexa::test::awaitTask(
            net.postwithtokenReply(QStringLiteral("dev/teacher_billing_report"), JsonBody{{"variant", variant}})));
    }
    // QDir sorts by name by default, and reportIsSaved() relies on that order when it compares two
    // files.
    QStringList documents() const { return QDir(m_documents.path()).entryList(QDir::Files); }
    void bothDates()
    {
        // Both ends are needed before filterBilling() sends anything. The texts are already in the
        // form that goes into the body, so filterBody() can compare them unchanged.
        c()->setFromText(QStringLiteral("2025-03-01 00:00:00.000"));
        c()->setToText(QStringLiteral("2025-03-31 23:59:00.000"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        QVERIFY(m_documents.isValid());
        // The folder is set on the class, not on one controller, so a single call serves the
        // controllers registered later by init().
        BillingTeacherController::setReportFolder(m_documents.path());
    }
    void init()
    {
        QVERIFY(f.init());
        // The language comes before the binding because a new controller starts with its filter
        // label in the current language.
        LanguageStore::instance().setLang(QStringLiteral("en"));
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        BillingTeacherControllerBinding::dependencies();
        QVERIFY(c());
    }
    void cleanup()
    {
        // Removes the refusing asker that refusedPermissionFetchesNothing() installs. It is done
        // here because cleanup() runs even when a test has failed halfway.
        FilePermissions::setAsker({});
        // A file left behind would show up in the next test's documents() and push its report to a
        // "(2)" name.
        for (const QString &file : documents())
            QFile::remove(QDir(m_documents.path()).filePath(file));
        f.cleanup();
    }

    // Page 0 replaces the record, a later page follows its rows and keeps its total.
    void pagesReplaceAndAppend_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("total");
        QTest::newRow("active classes") << 0 << "teacher/billings/active_classes" << 23;
        QTest::newRow("courses") << 1 << "teacher/billings/courses" << 17;
        QTest::newRow("pay links") << 2 << "teacher/billings/pay_links" << 31;
    }
    void pagesReplaceAndAppend()
    {
        QFETCH(int, list);
        QFETCH(QString, path);
        QFETCH(int, total);
        // One loader for the three lists, picked by the row's list number; `held` below uses the
        // same numbering and must stay in step with it.
        const auto load = [&](int page) {
            return list == 0   ? c()->getBillingActiveClass(page)
                   : list == 1 ? c()->getBillingCourses(page)
                               : c()->getBillingPayLink(page);
        };
        BillingList *held = list == 0 ? c()->activeClassList() : list == 1 ? c()->coursesList() : c()->payLinkList();
        QVERIFY(!held->present());
        PEXA_AWAIT(load(0));
        QVERIFY(held->present());
        QCOMPARE(held->rowsModel()->count(), 10);
        QCOMPARE(held->total(), total);
        // A later page's own total is not read: the stand-in now says otherwise.
        QVERIFY(f.script(path, QJsonObject{{"success", true},
                                           {"data", QJsonObject{{list == 0   ? "active_classes"
                                                                 : list == 1 ? "courses"
                                                                             : "pay_links",
                                                                 QJsonArray{}},
                                                                {"total", 99}}}}));
        // Takes the scripted reply, an empty page claiming a total of 99. No rows are added and
        // the total from page 0 stands; the next call for page 1 gets the real rows.
        PEXA_AWAIT(load(1));
        QCOMPARE(held->total(), total);
        PEXA_AWAIT(load(1));
        // Two pages give at most 20 rows: 23 classes show 20 with more to come, 17 courses show
        // all 17 with nothing more, 31 links show 20.
        QCOMPARE(held->rowsModel()->count(), std::min(20, total));
        QCOMPARE(held->total(), total);
        QCOMPARE(held->hasMore(), total > 20);
        PEXA_AWAIT(load(0));
        QCOMPARE(held->rowsModel()->count(), 10);
        // The offset is the page number, not a row count: page 0 sends offset=0 and page 1 sends
        // offset=1.
        QCOMPARE(f.queriesOf(path).last(), QStringLiteral("limit=10&offset=0"));
    }

    void subscribersByKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("list"); // -1: none
        QTest::addColumn<int>("rows");
        QTest::newRow("Course") << "Course" << 0 << 10;
        QTest::newRow("SubCourse") << "SubCourse" << 1 << 3;
        QTest::newRow("Service") << "Service" << 2 << 2;
        QTest::newRow("ClassCourse") << "ClassCourse" << 3 << 4;
        QTest::newRow("Other") << "Other" << -1 << 0;
    }
    void subscribersByKind()
    {
        QFETCH(QString, type);
        QFETCH(int, list);
        QFETCH(int, rows);
        PEXA_AWAIT(c()->getBillingSubscribers(0, type, 6001));
        // The kind goes out as given, even "Other", which has no list to receive the reply.
        // Comparing the whole list of queries also proves that just one was sent.
        QCOMPARE(f.queriesOf("teacher/billings/subscribers"),
                 QStringList{QStringLiteral("limit=10&offset=0&type=%1&id=6001").arg(type)});
        // The order must match the numbers in the `list` column, since the loop below compares by
        // index.
        BillingList *lists[] = {c()->courseSubscribersList(), c()->subCourseSubscribersList(),
                                c()->serviceSubscribersList(), c()->lectureSubscribersList()};
        // Only the list of the requested kind may be filled. For "Other" the number is -1, which
        // no index equals, so all four must stay absent and empty.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(lists[i]->present(), i == list);
            QCOMPARE(lists[i]->rowsModel()->count(), i == list ? rows : 0);
        }
        // The guard keeps -1 from being used as an array index.
        if (list >= 0)
            QVERIFY(!lists[list]->grandTotal().isEmpty());
        QVERIFY(!c()->isLoading());
    }

    void clearingSubscribersDropsThem()
    {
        PEXA_AWAIT(c()->getBillingSubscribers(0, "Course", 6001));
        // The load before it fills the rows and the grand total, so the checks below see them
        // dropped rather than never set.
        c()->clearSubscribers();
        QVERIFY(!c()->courseSubscribersList()->present());
        QCOMPARE(c()->courseSubscribersList()->rowsModel()->count(), 0);
        QCOMPARE(c()->courseSubscribersList()->grandTotal(), QString());
    }

    // The body's keys in their order; the kind by the label in the UI language.
    void filterBody_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("label"); // a translation key, or a text as it is
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("type");
        // The language is part of the row name to keep names distinct: four rows for each of two
        // languages, plus the single one after the loop.
        for (const char *lang : {"en", "ar"}) {
            QTest::addRow("%s Active Class", lang) << lang << "Active Class" << true << "ActiveClass";
            QTest::addRow("%s Course", lang) << lang << "Course" << true << "Course";
            QTest::addRow("%s Pay Link", lang) << lang << "Pay Link" << true << "PayLink";
            // A label that matches no known kind falls back to PayLink, in either language.
            QTest::addRow("%s unknown", lang) << lang << "Refunds" << false << "PayLink";
        }
        // The English word under Arabic is not the Arabic label.
        QTest::addRow("ar, the English label") << "ar"
                                               << "Course" << false << "PayLink";
    }
    void filterBody()
    {
        QFETCH(QString, lang);
        QFETCH(QString, label);
        QFETCH(bool, translated);
        QFETCH(QString, type);
        // Must precede translate(), which gives the label in the language set at that moment.
        LanguageStore::instance().setLang(lang);
        c()->setFilterType(translated ? translate(label) : label);
        bothDates();
        PEXA_AWAIT(c()->filterBilling(2));
        // Compared as raw text because parsing into a QJsonObject would lose the order of the
        // keys. Page 2 appears as offset 2.
        QCOMPARE(rawBody("teacher/billings/filter"),
                 QStringLiteral(R"({"limit":10,"offset":2,"type":"%1","from":"2025-03-01 00:00:00.000",)"
                                R"("to":"2025-03-31 23:59:00.000"})")
                     .arg(type));
    }

    void filterTypeStartsAsActiveClass()
    {
        // init() has already registered a controller under English. Clearing the registry lets the
        // binding make a new one under Arabic, whose starting values are then checked.
        ControllerRegistry::instance().clear();
        LanguageStore::instance().setLang(QStringLiteral("ar"));
        BillingTeacherControllerBinding::dependencies();
        QCOMPARE(c()->filterType(), translate(QStringLiteral("Active Class")));
        // The label follows the language, but the kind sent to the server stays the same
        // untranslated word.
        QCOMPARE(c()->filterKind(), QStringLiteral("ActiveClass"));
        QVERIFY(c()->fromText().isEmpty());
        QVERIFY(c()->toText().isEmpty());
    }

    void oneDateSendsNothing_data()
    {
        QTest::addColumn<bool>("from");
        QTest::newRow("From only") << true;
        QTest::newRow("To only") << false;
    }
    void oneDateSendsNothing()
    {
        QFETCH(bool, from);
        (from ? c()->setFromText(QStringLiteral("2025-03-01 00:00:00.000"))
              : c()->setToText(QStringLiteral("2025-03-31 00:00:00.000")));
        // With one date missing the task still completes: no request, no list, and the loading
        // flag is down again.
        PEXA_AWAIT(c()->filterBilling(0));
        QVERIFY(f.requestsTo("teacher/billings/filter").isEmpty());
        QVERIFY(!c()->filteredList()->present());
        QVERIFY(!c()->isLoading());
    }

    void filterKeepsOnlySuccess()
    {
        bothDates();
        PEXA_AWAIT(c()->filterBilling(0));
        // There must be rows to lose, otherwise the equal count after the refusal would prove
        // nothing.
        const int rows = c()->filtered().rows().count();
        QVERIFY(rows > 0);
        auto &net = locator().get<NetworkService>();
        QVERIFY(bool(
            pexa::test::awaitTask(net.postwithtokenReply("dev/teacher_billing_filter", JsonBody{{"refuse", true}}))));
        // A successful page 0 would replace the rows. The refused one leaves them as they were and
        // shows an error.
        PEXA_AWAIT(c()->filterBilling(0));
        QCOMPARE(c()->filtered().rows().count(), rows);
        QVERIFY(lastWasError());
    }

    // A quickly turned wheel: the reply of the latest range is shown, not the last to come.
    void staleFilterReplyIsDropped()
    {
        // Only the first filter request is held back, for 800 ms, so the second one overtakes it.
        QVERIFY(f.server.script(
            QJsonObject{{"path", "teacher/billings/filter"}, {"own_reply", true}, {"delay_ms", 800}, {"times", 1}}));
        c()->setFromText(QStringLiteral("2024-01-01 00:00:00.000"));
        c()->setToText(QStringLiteral("2025-12-31 00:00:00.000"));
        // The request starts at the call, not at the await, so the dates can be changed while it
        // is under way.
        auto slow = c()->filterBilling(0);
        c()->setFromText(QStringLiteral("2025-03-30 00:00:00.000"));
        PEXA_AWAIT(c()->filterBilling(0));
        QCOMPARE(c()->filtered().rows().count(), 2);
        QVERIFY(c()->isLoading()); // the first is still on its way
        // The late reply for the wide range now arrives. It ends the loading but must change
        // neither the two rows nor the total of the narrower range.
        PEXA_AWAIT(std::move(slow));
        QCOMPARE(c()->filtered().rows().count(), 2);
        QCOMPARE(c()->filteredList()->total(), 2);
        QVERIFY(!c()->isLoading());
    }

    // Each flag stays up while any load of its kind runs.
    void flagsUnderOverlappingLoads_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("first pages") << 0;
        QTest::newRow("further pages") << 1;
    }
    void flagsUnderOverlappingLoads()
    {
        QFETCH(int, page);
        // Holds the class load for 800 ms so that the courses load starts and finishes inside it.
        QVERIFY(f.server.script(QJsonObject{
            {"path", "teacher/billings/active_classes"}, {"own_reply", true}, {"delay_ms", 800}, {"times", 1}}));
        auto slow = c()->getBillingActiveClass(page);
        // First pages raise isLoading(), further pages raise isLoadingMore(); the row's page
        // decides which one is watched.
        const auto flag = [&] { return page == 0 ? c()->isLoading() : c()->isLoadingMore(); };
        QVERIFY(flag());
        PEXA_AWAIT(c()->getBillingCourses(page));
        // The courses load is done but the class load is not. A plain on/off flag would already
        // have been lowered here by the first to finish.
        QVERIFY(flag());
        PEXA_AWAIT(std::move(slow));
        QVERIFY(!flag());
        QVERIFY(!c()->isLoading() && !c()->isLoadingMore());
    }

    void excelIgnoresTheFilter()
    {
        bothDates();
        c()->setFilterType(translate(QStringLiteral("Course")));
        PEXA_AWAIT(c()->getExcel());
        // One request with an empty query string: neither the dates nor the chosen type is passed
        // on.
        QCOMPARE(f.queriesOf("teacher/billings/excel_report"), QStringList{QString()});
        QVERIFY(f.requestsTo("teacher/billings/filter").isEmpty());
        QVERIFY(!Overlay::instance().loading());
    }

    // ---- the report download ----

    void reportNames_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("xlsx") << "https://h/r/report.xlsx?sig=1"
                              << "billing-report-05-03-2026.xlsx";
        // The extension is matched without regard to case and written in lower case.
        QTest::newRow("XLS") << "https://h/r/REPORT.XLS"
                             << "billing-report-05-03-2026.xls";
        QTest::newRow("csv") << "https://h/r/a.b.csv"
                             << "billing-report-05-03-2026.csv";
        // An extension other than the spreadsheet and csv ones shown here is not kept; the name
        // falls back to xlsx.
        QTest::newRow("pdf") << "https://h/r/report.pdf"
                             << "billing-report-05-03-2026.xlsx";
        QTest::newRow("no extension") << "https://h/r/report"
                                      << "billing-report-05-03-2026.xlsx";
        // Only the last part of the path is searched for an extension, so a dot in a folder name
        // doesn't count.
        QTest::newRow("dots in the folder") << "https://h/r.csv/report"
                                            << "billing-report-05-03-2026.xlsx";
        // The address supplies nothing but the extension; the rest of the name is built from the
        // date, so encoded slashes can't reach it.
        QTest::newRow("parent steps") << "https://h/r/..%2F..%2Fx.csv"
                                      << "billing-report-05-03-2026.csv";
    }
    void reportNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        // The date is written day first: 5 March 2026 becomes 05-03-2026.
        QCOMPARE(BillingTeacherController::reportName(QUrl(url), QDate(2026, 3, 5)), name);
    }

    void reportIsSaved()
    {
        // The file name carries the clock's date, so the clock is fixed to make the expected name
        // predictable.
        ScopedManualClock clock(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        PEXA_AWAIT(c()->getExcel());
        QCOMPARE(documents(), QStringList{"billing-report-05-03-2026.csv"});
        QFile saved(QDir(m_documents.path()).filePath("billing-report-05-03-2026.csv"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("id,date,name,amount"));
        QVERIFY(!lastWasError());
        QVERIFY(f.shown().last().contains("billing-report-05-03-2026.csv"));
        QVERIFY(f.shown().last().contains(QDir::toNativeSeparators(m_documents.path())));
        // The same day again: beside the first, never over it.
        PEXA_AWAIT(c()->getExcel());
        // The "(2)" file is listed first because a space sorts before a dot.
        QCOMPARE(documents(), (QStringList{"billing-report-05-03-2026 (2).csv", "billing-report-05-03-2026.csv"}));
        // The file's request carries none of the backend's headers.
        const QJsonArray sent = f.requestsTo("reports/billing.csv");
        // Two saves mean two downloads; the second doesn't reuse the first file's content.
        QCOMPARE(sent.size(), 2);
        for (const QJsonValue &req : sent)
            QVERIFY(StandInFixture::header(req.toObject(), "Authorization").isEmpty());
        QVERIFY(!Overlay::instance().loading());
    }

    void reportFailuresWriteNothing_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("404") << "missing";
        QTest::newRow("500") << "broken";
        QTest::newRow("http elsewhere") << "other_host";
        QTest::newRow("file address") << "file";
    }
    void reportFailuresWriteNothing()
    {
        QFETCH(QString, variant);
        QVERIFY(setReport(variant));
        // Counted after setReport() and compared as a difference, so messages shown earlier don't
        // matter.
        const qsizetype before = f.messages->size();
        PEXA_AWAIT(c()->getExcel());
        QVERIFY(documents().isEmpty());
        QCOMPARE(f.messages->size(), before + 1); // told once
        QVERIFY(lastWasError());
        QVERIFY(!Overlay::instance().loading());
    }

    void parentStepsStayInTheFolder()
    {
        QVERIFY(setReport("dotdot"));
        PEXA_AWAIT(c()->getExcel());
        // Whatever is saved must carry the generated name, not one taken from the address.
        for (const QString &name : documents())
            QVERIFY2(name.startsWith("billing-report-"), qPrintable(name));
        // Looks one level above the report folder, where a name with a parent step would have
        // ended up.
        QVERIFY(!QFileInfo::exists(QDir(m_documents.path()).filePath("../billing.csv")));
        QVERIFY(!Overlay::instance().loading());
    }

    void refusedPermissionFetchesNothing()
    {
        FilePermissions::setAsker([](FilePermissions::Kind) { return false; });
        // Has to be registered before the call and match the logged text exactly, spelling
        // included. Qt Test also fails the test if the message doesn't come.
        QTest::ignoreMessage(QtWarningMsg, "Permission deined");
        PEXA_AWAIT(c()->getExcel());
        // Permission is asked for first: a refusal stops the work before the report's address is
        // even requested.
        QVERIFY(f.requestsTo("teacher/billings/excel_report").isEmpty());
        QVERIFY(f.requestsTo("reports/billing.csv").isEmpty());
        QVERIFY(documents().isEmpty());
        QVERIFY(lastWasError());
        QVERIFY(!Overlay::instance().loading());
    }

    // ---- the pages' counters ----

    // A list of exactly `total` rows asks for nothing at its end; a refresh starts again at page 1.
    void endOfListAndRefresh()
    {
        BillingTeacherState page;
        PEXA_AWAIT(page.open(QVariant()));
        QCOMPARE(page.selectedTab(), 0);
        // Tab 1 holds the courses. Reaching its end moves the counter from 0 to 1 and adds the
        // remaining 7 rows to the first 10.
        PEXA_AWAIT(page.reachedEnd(1)); // courses: 20 of 17
        QCOMPARE(page.pageOf(1), 1);
        QCOMPARE(c()->courses().rows().count(), 17);
        // The number is taken once all 17 rows are held, so the two further calls must leave it
        // unchanged.
        const int asked = f.requestsTo("teacher/billings/courses").size();
        PEXA_AWAIT(page.reachedEnd(1));
        PEXA_AWAIT(page.reachedEnd(1));
        QCOMPARE(f.requestsTo("teacher/billings/courses").size(), asked);
        PEXA_AWAIT(page.refresh());
        QCOMPARE(page.pageOf(1), 0);
        PEXA_AWAIT(page.reachedEnd(1));
        // The refresh put the counter back to 0, so the next end asks for page 1 again. A counter
        // left at 1 would have asked for offset=2.
        QCOMPARE(f.queriesOf("teacher/billings/courses").last(), QStringLiteral("limit=10&offset=1"));
    }

    void openingTab_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("tab");
        QTest::newRow("none") << QVariant() << 0;
        QTest::newRow("2") << QVariant(2) << 2;
        // The tabs are numbered 0 to 2, so 7 selects none of them and the first tab opens.
        QTest::newRow("out of range") << QVariant(7) << 0;
    }
    void openingTab()
    {
        QFETCH(QVariant, value);
        QFETCH(int, tab);
        BillingTeacherState page;
        PEXA_AWAIT(page.open(value));
        QCOMPARE(page.selectedTab(), tab);
        // Opening loads the first page of all three lists once, whichever tab is selected.
        QCOMPARE(f.requestsTo("teacher/billings/active_classes").size(), 1);
        QCOMPARE(f.requestsTo("teacher/billings/courses").size(), 1);
        QCOMPARE(f.requestsTo("teacher/billings/pay_links").size(), 1);
    }

    // The filter page: its counter restarts with every new query; the end asks for page 1.
    void filterPages()
    {
        c()->setFromText(QStringLiteral("2024-01-01 00:00:00.000"));
        c()->setToText(QStringLiteral("2025-12-31 00:00:00.000"));
        // Fills the filtered list beforehand, so that the next check shows the page's constructor
        // emptying it.
        PEXA_AWAIT(c()->filterBilling(0));
        BillingFilterState filter;
        QVERIFY(!c()->filteredList()->present()); // emptied on opening
        // Sets the From date and starts the query itself, without a task to await; the To date
        // from above is still set. Hence the polling below, which keeps the event loop running
        // until the reply is in.
        filter.pick(true, QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
        QCOMPARE(c()->fromText(), QStringLiteral("2024-06-01 00:00:00.000"));
        QTRY_VERIFY(c()->filteredList()->present() && !c()->isLoading());
        PEXA_AWAIT(filter.reachedEnd());
        QCOMPARE(filter.filterPage(), 1);
        QCOMPARE(c()->filtered().rows().count(), 20);
        filter.chooseType(translate(QStringLiteral("Pay Link")));
        // Choosing a type resets the counter from 1 to 0 at once, before the new query's reply.
        QCOMPARE(filter.filterPage(), 0);
        QTRY_VERIFY(!c()->isLoading());
        PEXA_AWAIT(filter.reachedEnd());
        // Only the offset matters here, so the body is parsed. It is 1, not 2, because the new
        // type started its pages again.
        QCOMPARE(QJsonDocument::fromJson(rawBody("teacher/billings/filter").toUtf8()).object().value("offset").toInt(),
                 1);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not in a header.
QTEST_MAIN(TestTeacherBilling)
#include "tst_teacherbilling.moc"
