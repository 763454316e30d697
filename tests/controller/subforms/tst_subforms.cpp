#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/forms/NewCourseController.h"
#include "teacher/course/forms/SubFormPages.h"

#include <QRegularExpression>
#include <QtTest>

// The term and lecture forms' page states and controller against the stand-in's
// demo teacher (201): course 3001 holds terms 30011 (term), 30012 (service),
// 30013, 30014; term 30011 holds lectures 300111..300113.
class TestSubForms : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // A test row opens at most one of the two and the other stays null. They are made by
    // openTerm() and openLecture(), not by init(), because the arguments differ from test to test.
    std::unique_ptr<NewSubCourseState> term;
    std::unique_ptr<NewLectureState> lecture;

    // Looked up afresh on each call, so no pointer is kept across the registry's clear() in
    // cleanup(). init() runs the form's bindings before a test body asks for it.
    NewCourseController *c() const { return ControllerRegistry::instance().find<NewCourseController>(); }
    CourseTeacherController *tree() const { return ControllerRegistry::instance().ensure<CourseTeacherController>(); }

    // Passes the form's own checks as it stands (4.5 is below 6, and the end comes after the
    // start), so a test can open it and save without touching a field. Prices are texts here while
    // has_attendance is a number, and is_online true makes it a term, not a service.
    static QVariantMap termRecord()
    {
        return {{"id", 30011},
                {"name", QVariantMap{{"en", "First Term"}, {"ar", QString::fromUtf8("الفصل الأول")}}},
                {"course_id", 3001},
                {"price", "6"},
                {"price_after_discount", "4.5"},
                {"has_attendance", 1},
                {"attendance_price", "1"},
                {"description", QVariantMap{{"en", ""}, {"ar", ""}}},
                {"is_online", true},
                {"start_date", "2024-05-03 00:00:00"},
                {"end_date", "2024-09-30 00:00:00"}};
    }
    // The second of the term's three lectures, which is why editedLectureReloadsItsTerm() looks
    // for the change at index 1. Its Arabic name must match the one the "edited lecture" row
    // expects back unchanged.
    static QVariantMap lectureRecord()
    {
        return {{"id", 300112},
                {"course_id", 3001},
                {"sub_course_id", 30011},
                {"name", QVariantMap{{"en", "Quadratic equations"}, {"ar", QString::fromUtf8("المعادلات التربيعية")}}},
                {"price", "2"}};
    }
    // The route alone does not give the test a state to call, so one is built here from the same
    // map the router received. The arguments go in before start(). A record passed along with
    // isNew true is ignored, which lets refusedSavesKeepTheForm() use one call for both cases.
    void openTerm(bool isNew, const QVariantMap &record = {})
    {
        // The bracketed part of the course name matters: fillPutsTheRecordIn() expects "Grade 12"
        // as the second crumb.
        QVariantMap arguments{{"courseName", "Algebra (Grade 12) 2024"}, {"courseId", 3001}, {"isNew", isNew}};
        if (!isNew)
            arguments.insert("subCoursesData", record);
        QVERIFY(Router::instance().toNamed(routes::newSubCourse, arguments));
        term = std::make_unique<NewSubCourseState>();
        term->setArguments(arguments);
        term->start();
    }
    // The term's name is shown as a crumb and its id goes out as sub_course_id when a lecture is
    // created. An edit sends the lecture's own id as class_id instead.
    void openLecture(bool isNew)
    {
        QVariantMap arguments{{"courseName", "Algebra (Grade 12) 2024"},
                              {"subCourseName", "First Term"},
                              {"subCourseId", 30011},
                              {"isNew", isNew}};
        if (!isNew)
            arguments.insert("lectureData", lectureRecord());
        QVERIFY(Router::instance().toNamed(routes::newLectureCourse, arguments));
        lecture = std::make_unique<NewLectureState>();
        lecture->setArguments(arguments);
        lecture->start();
    }
    // A term that passes every check.
    void fillTerm()
    {
        // The Arabic name, the second price and attendance are left unset on purpose: the first
        // "bodies" row shows them going out as a copy of the English name, "0" and 0. Tests
        // override single fields after this call, so it has to come first.
        c()->setSubNameEnController("Third Term");
        term->priceEdited("8");
        QVERIFY(term->datePicked(true, 2024, 5, 3));
        QVERIFY(term->datePicked(false, 2024, 8, 1));
    }
    // The top-level keys of a logged body, in the order sent.
    static QStringList keysOf(const QJsonObject &request)
    {
        // Works on the raw text because QJsonObject keeps its keys sorted, so a parsed body would
        // lose the order in which they were sent.
        const QString body = request.value("body").toString();
        QStringList keys;
        // A key is a lower-case name right after "{" or ",", so {"price":"8","course_id":3001}
        // gives price, course_id. Quotes inside a JSON text are escaped, so a comma and quote in a
        // value cannot pass for a key. The pattern needs compact JSON, and it would also pick up
        // the keys of nested objects.
        static const QRegularExpression key(QStringLiteral(R"re([{,]"([a-z_]+)":)re"));
        for (auto it = key.globalMatch(body); it.hasNext();)
            keys << it.next().captured(1);
        return keys;
    }
    QJsonObject lastRequest(const QString &path)
    {
        // An empty log gives an empty object, and keysOf() then gives an empty list, so a missing
        // request shows up as a failed comparison instead of a call to last() on an empty array.
        const QJsonArray all = f.requestsTo(path);
        return all.isEmpty() ? QJsonObject() : all.last().toObject();
    }
    // The course page as the tree holds it, its header and contents loaded.
    void loadCourse()
    {
        PEXA_AWAIT(tree()->currentCourseDetails(3001));
        PEXA_AWAIT(tree()->CourseDetails(3001));
    }
    // The log shows a request once it has been sent, while its reply may still be on the way.
    // Waiting for the loading overlay to go keeps the checks, and cleanup(), from running in the
    // middle of a save. Gives false if the overlay is still there when qWaitFor's default time
    // runs out.
    bool settled()
    {
        return QTest::qWaitFor([] { return !Overlay::instance().loading(); });
    }

private Q_SLOTS:
    // Started once for the whole run, while init() and cleanup() run around each data row. Tests
    // compare request counts with 1, so they rely on a row beginning with an empty log.
    void initTestCase() { QVERIFY(f.startServer()); }
    // The stored id has to name the same teacher as the token, 201, who owns the demo course. The
    // form's bindings come last, when route, session and storage are already in place.
    void init()
    {
        QVERIFY(f.init());
        Router::instance().reset();
        Router::instance().setHome(QUrl("qrc:/home.qml"));
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        f.storage().saveToDisk("myId", 201);
        NewCourseBinding::dependencies();
    }
    void cleanup()
    {
        // The page states go before the registry is cleared, so neither outlives the controllers
        // it works on. The fixture goes last.
        term.reset();
        lecture.reset();
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        f.cleanup();
    }

    // ---- bodies ----

    void bodies_data()
    {
        // "kind" picks the steps taken in bodies(). "keys" is the complete list in sending order,
        // while "values" names just the entries worth checking in that row.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QVariantMap>("values");
        const QStringList termKeys{"name_en",        "name_ar",          "price",          "price_after_discount",
                                   "course_id",      "description_en",   "description_ar", "is_service",
                                   "has_attendance", "attendance_price", "start_date",     "end_date"};
        // Three defaults show here: the lone English name is copied to the Arabic one, the empty
        // second price goes as "0", and without attendance its price goes as "0" too.
        QTest::newRow("new term, empty second price") << "term"
                                                      << "teacher/courses/create_sub_course" << termKeys
                                                      << QVariantMap{{"name_en", "Third Term"},
                                                                     {"name_ar", "Third Term"},
                                                                     {"price", "8"},
                                                                     {"price_after_discount", "0"},
                                                                     {"course_id", 3001},
                                                                     {"is_service", 0},
                                                                     {"has_attendance", 0},
                                                                     {"attendance_price", "0"},
                                                                     {"start_date", "2024-05-03 00:00:00"},
                                                                     {"end_date", "2024-08-01 00:00:00"}};
        // A second price equal to the price is no discount: 8 against 8 is accepted, but "0" is
        // sent in its place.
        QTest::newRow("new term, second price equal") << "equal"
                                                      << "teacher/courses/create_sub_course" << termKeys
                                                      << QVariantMap{{"price", "8"}, {"price_after_discount", "0"}};
        // The name is copied the other way too, from Arabic to English. The second price 6 is
        // below the price 8, so it goes out as typed.
        QTest::newRow("new term, only the Arabic name, attendance")
            << "arabic"
            << "teacher/courses/create_sub_course" << termKeys
            << QVariantMap{{"name_en", QString::fromUtf8("الفصل الثالث")},
                           {"name_ar", QString::fromUtf8("الفصل الثالث")},
                           {"price_after_discount", "6"},
                           {"has_attendance", 1},
                           {"attendance_price", "2"}};
        // A service has no dates, so both date keys are absent, not sent empty. The English
        // description alone is filled and serves for both languages.
        QTest::newRow("new service")
            << "service"
            << "teacher/courses/create_sub_course"
            << QStringList{"name_en",        "name_ar",        "price",      "price_after_discount", "course_id",
                           "description_en", "description_ar", "is_service", "has_attendance",       "attendance_price"}
            << QVariantMap{{"is_service", 1}, {"description_en", "Printed notes"}, {"description_ar", "Printed notes"}};
        // Not the create list with an id added: the descriptions come before the prices,
        // sub_course_id takes the place of course_id, and is_service is gone. The dates are
        // appended in the row itself, since an update carries them as a pair.
        const QStringList updateKeys{"name_en",        "name_ar",        "description_en",
                                     "description_ar", "price",          "price_after_discount",
                                     "sub_course_id",  "has_attendance", "attendance_price"};
        QTest::newRow("update with both dates")
            << "update"
            << "teacher/courses/update_sub_course" << (updateKeys + QStringList{"start_date", "end_date"})
            << QVariantMap{{"sub_course_id", 30011},           {"name_en", "First Term"},
                           {"price_after_discount", "4.5"},    {"has_attendance", 1},
                           {"attendance_price", "1"},          {"start_date", "2024-05-03 00:00:00"},
                           {"end_date", "2024-09-30 00:00:00"}};
        // "01.50" must arrive as typed, which shows that the price is sent as text and not turned
        // into a number and back.
        QTest::newRow("new lecture, only the English name")
            << "lecture"
            << "teacher/courses/create_class" << QStringList{"name_en", "name_ar", "price", "sub_course_id"}
            << QVariantMap{
                   {"name_en", "Matrices"}, {"name_ar", "Matrices"}, {"price", "01.50"}, {"sub_course_id", 30011}};
        QTest::newRow("edited lecture") << "lectureEdit"
                                        << "teacher/courses/update_class"
                                        << QStringList{"name_en", "name_ar", "price", "class_id"}
                                        << QVariantMap{{"name_en", "Quadratics"},
                                                       {"name_ar", QString::fromUtf8("المعادلات التربيعية")},
                                                       {"price", "2"},
                                                       {"class_id", 300112}};
    }
    void bodies()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QStringList, keys);
        QFETCH(QVariantMap, values);
        if (kind == "lecture" || kind == "lectureEdit") {
            openLecture(kind == "lecture");
            if (kind == "lecture") {
                c()->setSubNameEnController("Matrices");
                c()->setPriceController("01.50");
            } else {
                // Touches just the English name. The Arabic name and the price "2" must come back
                // from the filled record, so this also shows that an edit does not copy one name
                // over the other when both are present.
                c()->setSubNameEnController("Quadratics");
            }
            lecture->save();
        } else if (kind == "update") {
            openTerm(false, termRecord());
            term->save();
        } else {
            openTerm(true);
            if (kind == "service") {
                // fillTerm() is skipped here, so no dates are set, and the save must still go
                // through because a service asks for none.
                c()->setIsChecked(true);
                c()->setSubNameEnController("Notes");
                term->priceEdited("3");
                c()->descriptionEnEditor()->setHtml("<p>Printed notes</p>");
            } else {
                fillTerm();
                if (kind == "equal")
                    term->discountEdited("8");
                if (kind == "arabic") {
                    // fillTerm() has put in an English name. It is cleared so that the Arabic one
                    // is the sole source for both.
                    c()->setSubNameEnController({});
                    c()->setSubNameArController(QString::fromUtf8("الفصل الثالث"));
                    term->discountEdited("6");
                    c()->setHasAttendance(true);
                    term->attendancePriceEdited("2");
                }
            }
            term->save();
        }
        // The save is asynchronous, so the count is polled. Exactly one request is expected; a
        // save that sent two would fail here.
        QTRY_COMPARE(f.requestsTo(path).size(), 1);
        QVERIFY(settled());
        const QJsonObject request = lastRequest(path);
        QCOMPARE(keysOf(request), keys);
        const QJsonObject body = f.lastBody(path);
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QJsonValue sent = body.value(it.key());
            // The type of the expected value chooses the check, so a number in the data rows must
            // be written as an int for the "not a text" rule to be tested.
            if (it.value().typeId() == QMetaType::Int) {
                // Ids and flags go as JSON integers, not texts.
                QVERIFY2(sent.isDouble(), qPrintable(it.key()));
                QCOMPARE(sent.toInteger(), it.value().toInt());
            } else if (it.key().startsWith("description")) {
                // The editor writes its own markup around the text.
                QVERIFY2(sent.toString().contains(it.value().toString()), qPrintable(sent.toString()));
            } else {
                QCOMPARE(sent.toString(), it.value().toString());
            }
        }
    }

    // An update of a term without dates sends none once only one of them is set.
    void updateSendsDatesOnlyAsAPair()
    {
        // With the end date removed, the start is filled as 2024/5/3 and the end stays empty. The
        // first save must then stop with an error on the end date, and picking 1 June completes
        // the pair and lets the second save through.
        QVariantMap record = termRecord();
        record.remove("end_date");
        openTerm(false, record);
        QCOMPARE(c()->startDateController(), QString("2024/5/3"));
        QCOMPARE(c()->endDateController(), QString());
        term->save();
        QCOMPARE(c()->endDateError(), Validator::validateValue(translate("End Date"), QString()));
        // Can be checked right after save(), because a refused save sets its error text before
        // returning, as the line above shows.
        QVERIFY(f.requestsTo("teacher/courses/update_sub_course").isEmpty());
        QVERIFY(term->datePicked(false, 2024, 6, 1));
        term->save();
        QTRY_COMPARE(f.requestsTo("teacher/courses/update_sub_course").size(), 1);
        QVERIFY(keysOf(lastRequest("teacher/courses/update_sub_course")).contains("end_date"));
        QVERIFY(!keysOf(lastRequest("teacher/courses/update_sub_course")).contains("is_service"));
    }

    // ---- price input ----

    void priceInput_data()
    {
        // "typed" is handed to priceEdited(), "kept" is the text left in the controller, and
        // "free" tells whether the form now counts as free of charge.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("free");
        // The price ends up empty, and an empty price is not a free one: the second price and
        // attendance must survive it.
        QTest::newRow("a leading point") << ".5"
                                         << "" << false;
        // The price was empty before the edit, so "5." shows that the extra point is cut off and
        // not that the whole edit is refused.
        QTest::newRow("a second point at the end") << "5.."
                                                   << "5." << false;
        QTest::newRow("one point at the end") << "5."
                                              << "5." << false;
        QTest::newRow("zero") << "0"
                              << "0" << true;
        // Free is decided by the number and not by the text, so "0.0" counts just as "0" does.
        QTest::newRow("zero point zero") << "0.0"
                                         << "0.0" << true;
        QTest::newRow("a number") << "7"
                                  << "7" << false;
    }
    void priceInput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, free);
        openTerm(true);
        // Filled beforehand so that a free price has something to clear. A paid price must leave
        // "4", attendance and "1" as they are.
        c()->setPriceAfterDiscountController("4");
        c()->setHasAttendance(true);
        c()->setAttendancePriceController("1");
        term->priceEdited(typed);
        QCOMPARE(c()->priceController(), kept);
        QCOMPARE(term->isFree(), free);
        QCOMPARE(c()->hasAttendance(), !free);
        QCOMPARE(c()->priceAfterDiscountController(), free ? QString() : QString("4"));
        QCOMPARE(c()->attendancePriceController(), free ? QString() : QString("1"));
        // The second and attendance prices keep the point rules.
        term->discountEdited(".");
        // A lone point counts as a leading one and empties the field, even where it held "4"
        // before.
        QCOMPARE(c()->priceAfterDiscountController(), QString());
        term->attendancePriceEdited("2..");
        QCOMPARE(c()->attendancePriceController(), QString("2."));
    }

    // A free term sends no attendance and no second price; "7" afterwards is paid again.
    void freeThenPaid()
    {
        openTerm(true);
        fillTerm();
        c()->setHasAttendance(true);
        // Goes from free to paid and back to free before saving, so the body has to follow the
        // last price and not an earlier state.
        term->priceEdited("0");
        QVERIFY(term->isFree());
        term->priceEdited("7");
        QVERIFY(!term->isFree());
        term->priceEdited("0");
        term->save();
        QTRY_COMPARE(f.requestsTo("teacher/courses/create_sub_course").size(), 1);
        const QJsonObject body = f.lastBody("teacher/courses/create_sub_course");
        // The fallback -1 keeps a missing key or a text from reading as 0 and passing.
        QCOMPARE(body.value("has_attendance").toInt(-1), 0);
        QCOMPARE(body.value("price_after_discount").toString(), QString("0"));
    }

    void priceChecks_data()
    {
        // An empty message means that no error is expected on that field. A row with both empty
        // must reach the server once, and the others must send nothing.
        QTest::addColumn<bool>("service");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("priceMessage");
        QTest::addColumn<QString>("secondMessage");
        QTest::newRow("several points") << false << "1.2.3"
                                        << ""
                                        << "Enter a valid price"
                                        << "";
        QTest::newRow("second price zero") << false << "5"
                                           << "0"
                                           << ""
                                           << "Price After discount Not Equal 0";
        QTest::newRow("term, second above") << false << "5"
                                            << "6"
                                            << ""
                                            << "The price after the discount must be less than the price";
        // Same numbers as the row above, 6 over 5, but a service words the refusal differently
        // because its second price is the one within the course.
        QTest::newRow("service, second above") << true << "5"
                                               << "6"
                                               << ""
                                               << "The Price Within Course must be less than Price Without Course";
        QTest::newRow("second equal passes") << false << "5"
                                             << "5"
                                             << ""
                                             << "";
    }
    void priceChecks()
    {
        QFETCH(bool, service);
        QFETCH(QString, price);
        QFETCH(QString, second);
        QFETCH(QString, priceMessage);
        QFETCH(QString, secondMessage);
        openTerm(true);
        fillTerm();
        c()->setIsChecked(service);
        // A service with no description text is refused, which would hide the price result. For
        // the term rows the text makes no difference.
        c()->descriptionEnEditor()->setHtml("<p>Notes</p>");
        // Set on the controller directly and not through priceEdited(), so the typing rules cannot
        // alter the text before the save checks it.
        c()->setPriceController(price);
        c()->setPriceAfterDiscountController(second);
        term->save();
        QCOMPARE(c()->priceError(), priceMessage.isEmpty() ? QString() : translate(priceMessage));
        QCOMPARE(c()->discountError(), secondMessage.isEmpty() ? QString() : translate(secondMessage));
        const bool passes = priceMessage.isEmpty() && secondMessage.isEmpty();
        QTRY_COMPARE(f.requestsTo("teacher/courses/create_sub_course").size(), passes ? 1 : 0);
    }

    // A lecture's price that reads as no number is refused before anything goes.
    void lecturePriceWithSeveralPoints()
    {
        openLecture(true);
        c()->setSubNameEnController("Matrices");
        c()->setPriceController("1.2.3");
        lecture->save();
        QCOMPARE(c()->priceError(), translate("Enter a valid price"));
        QVERIFY(f.requestsTo("teacher/courses/create_class").isEmpty());
    }

    // ---- dates ----

    void dates_data()
    {
        // A null QDateTime stands for a date not yet chosen. "taken" is what datePicked() must
        // return.
        QTest::addColumn<QDateTime>("heldStart");
        QTest::addColumn<QDateTime>("heldEnd");
        QTest::addColumn<bool>("pickStart");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<bool>("taken");
        const QDateTime may3(QDate(2024, 5, 3), QTime(0, 0));
        QTest::newRow("an end equal to the start") << may3 << QDateTime() << false << QDate(2024, 5, 3) << false;
        QTest::newRow("an end on the start's day, the start later that day")
            << QDateTime(QDate(2024, 5, 3), QTime(15, 20)) << QDateTime() << false << QDate(2024, 5, 3) << false;
        QTest::newRow("an end after the start") << may3 << QDateTime() << false << QDate(2024, 5, 4) << true;
        QTest::newRow("a start after the end") << QDateTime() << may3 << true << QDate(2024, 5, 4) << false;
        // Compared by clock time, midnight would come before 09:00 and the start would be
        // accepted. The refusal shows that whole days are compared, and that start and end may not
        // share one.
        QTest::newRow("a start on the end's day at another time")
            << QDateTime() << QDateTime(QDate(2024, 5, 3), QTime(9, 0)) << true << QDate(2024, 5, 3) << false;
        QTest::newRow("a start before the end") << QDateTime() << may3 << true << QDate(2024, 5, 2) << true;
        QTest::newRow("a start without an end") << QDateTime() << QDateTime() << true << QDate(2024, 5, 3) << true;
    }
    void dates()
    {
        QFETCH(QDateTime, heldStart);
        QFETCH(QDateTime, heldEnd);
        QFETCH(bool, pickStart);
        QFETCH(QDate, picked);
        QFETCH(bool, taken);
        openTerm(true);
        // The setters take a date without checking it against the other one, which lets a row
        // start from whatever pair it needs.
        c()->setStartDate(heldStart);
        c()->setEndDate(heldEnd);
        const QString before = pickStart ? c()->startDateController() : c()->endDateController();
        QCOMPARE(term->datePicked(pickStart, picked.year(), picked.month(), picked.day()), taken);
        const QString shown = pickStart ? c()->startDateController() : c()->endDateController();
        const QDateTime held = pickStart ? c()->startDate() : c()->endDate();
        if (taken) {
            QCOMPARE(shown, subforms::shownDate(picked));
            // Compares the day alone; the time of day stored with a picked date is left open.
            QCOMPARE(held.date(), picked);
        } else {
            QCOMPARE(shown, before);
            // A refused pick must leave the stored value as well as the shown text untouched,
            // including the time of day. The bar shows the same message whichever of the two dates
            // was picked.
            QCOMPARE(held, pickStart ? heldStart : heldEnd);
            QCOMPARE(Overlay::instance().barText(), translate("End Date have to be Greater than Start Date"));
        }
    }

    void shownAndSentDates()
    {
        // The shown form has no leading zeros, while the sent form is padded and carries midnight
        // as its time. An invalid date is shown as an empty text.
        QCOMPARE(subforms::shownDate(QDate(2024, 5, 3)), QString("2024/5/3"));
        QCOMPARE(subforms::shownDate(QDate(2024, 11, 23)), QString("2024/11/23"));
        QCOMPARE(subforms::sentDate(QDate(2024, 5, 3)), QString("2024-05-03 00:00:00"));
        QCOMPARE(subforms::shownDate(QDate()), QString());
    }

    // ---- the edit form's fill ----

    void fillPutsTheRecordIn()
    {
        // is_online false is what ticks the service box. The second price "0.00" means no discount
        // and must fill in as empty, since a second price of zero would be refused by the next
        // save.
        QVariantMap service = termRecord();
        service.insert("is_online", false);
        service.insert("price_after_discount", "0.00");
        service.insert("description", QVariantMap{{"en", "<p>Notes</p>"}, {"ar", ""}});
        openTerm(false, service);
        QVERIFY(c()->isChecked());
        QCOMPARE(c()->subNameEnController(), QString("First Term"));
        QCOMPARE(c()->priceController(), QString("6"));
        QCOMPARE(c()->priceAfterDiscountController(), QString());
        QVERIFY(c()->hasAttendance());
        QCOMPARE(c()->startDateController(), QString("2024/5/3"));
        QCOMPARE(c()->endDateController(), QString("2024/9/30"));
        QVERIFY(c()->descriptionEnEditor()->html().contains("Notes"));
        QCOMPARE(term->title(), translate("Edit Term"));
        // The last crumb reads "New Term" even while editing; the title alone tells the two modes
        // apart.
        QCOMPARE(term->crumbLabels().last(), translate("New Term"));
        QCOMPARE(term->crumbLabels().at(1), QString("Grade 12"));
    }

    // ---- flows ----

    void createdTermLeadsFirstToItsCourse()
    {
        loadCourse();
        openTerm(true);
        // Taken with the form already open. An equal depth after the save means the course page
        // replaced the form, so going back does not lead to the filled form again.
        const int depth = Router::instance().depth();
        fillTerm();
        term->save();
        QTRY_COMPARE(Router::instance().current(), QString(routes::detailsCourse));
        QVERIFY(settled());
        QCOMPARE(Router::instance().arguments().value("id").toInt(), 3001);
        const auto list = tree()->subCourserDetails().subCourses.value_or(QList<models::teacher::SubCourses>());
        QVERIFY(!list.isEmpty());
        QCOMPARE(list.first().name.en.value_or(QString()), QString("Third Term"));
        // The id list must take the new term at the same place as the list of terms. The fallback
        // -1 makes a term without an id fail the comparison.
        QCOMPARE(qint64(tree()->subCoursesIds().first()), list.first().id.value_or(-1));
        // In place of the form.
        QCOMPARE(Router::instance().depth(), depth);
    }

    void editedTermReloadsTheCourseThenGoesBack()
    {
        loadCourse();
        // Puts the course page beneath the form, so that going back after the save has somewhere
        // to land.
        QVERIFY(Router::instance().toNamed(routes::detailsCourse, {{"id", 3001}}));
        openTerm(false, termRecord());
        c()->setSubNameEnController("First Term, revised");
        // Counted after the course is loaded and the form is open, so the +1 below belongs to the
        // save alone: one reload of the header and one of the contents.
        const int headers = f.requestsTo("teacher/course/details").size();
        const int contents = f.requestsTo("teacher/sub_courses").size();
        term->save();
        QTRY_COMPARE(Router::instance().current(), QString(routes::detailsCourse));
        QVERIFY(settled());
        QCOMPARE(f.requestsTo("teacher/course/details").size(), headers + 1);
        QCOMPARE(f.requestsTo("teacher/sub_courses").size(), contents + 1);
        const auto list = tree()->subCourserDetails().subCourses.value_or(QList<models::teacher::SubCourses>());
        QCOMPARE(list.first().name.en.value_or(QString()), QString("First Term, revised"));
    }

    void refusedSavesKeepTheForm_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("term create") << "termNew"
                                     << "teacher/courses/create_sub_course";
        QTest::newRow("term edit") << "termEdit"
                                   << "teacher/courses/update_sub_course";
        QTest::newRow("lecture create") << "lectureNew"
                                        << "teacher/courses/create_class";
        QTest::newRow("lecture edit") << "lectureEdit"
                                      << "teacher/courses/update_class";
    }
    void refusedSavesKeepTheForm()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        // The refusal is scripted before the form opens, so it is ready when the save arrives. Its
        // message must reach the overlay's bar word for word.
        QVERIFY(f.script(path, QJsonObject{{"success", false}, {"message", "Not allowed now"}}));
        if (kind.startsWith("term")) {
            openTerm(kind == "termNew", termRecord());
            if (kind == "termNew")
                fillTerm();
            // Set after fillTerm(), which would otherwise overwrite it. Finding "Kept" again after
            // the refusal shows that the user's input was not cleared.
            c()->setSubNameEnController("Kept");
            term->save();
        } else {
            openLecture(kind == "lectureNew");
            c()->setSubNameEnController("Kept");
            c()->setPriceController("3");
            lecture->save();
        }
        QTRY_COMPARE(f.requestsTo(path).size(), 1);
        QVERIFY(settled());
        const QString route = kind.startsWith("term") ? routes::newSubCourse : routes::newLectureCourse;
        QCOMPARE(Router::instance().current(), route);
        QCOMPARE(c()->subNameEnController(), QString("Kept"));
        QCOMPARE(Overlay::instance().barText(), QString("Not allowed now"));
    }

    // A lost connection: the overlay goes, the form stays, the failure told.
    void transportFailureKeepsTheForm()
    {
        QVERIFY(f.failAlways("teacher/courses/create_class", QJsonObject{{"drop", true}}));
        openLecture(true);
        c()->setSubNameEnController("Matrices");
        c()->setPriceController("1");
        lecture->save();
        // No reply comes back to wait for, so the bar's text serves as the signal. Its wording is
        // not checked, just that there is one.
        QTRY_VERIFY(!Overlay::instance().barText().isEmpty());
        QVERIFY(settled());
        QCOMPARE(Router::instance().current(), QString(routes::newLectureCourse));
    }

    void createdLectureIsLastOfItsTerm()
    {
        PEXA_AWAIT(tree()->SubCourseDetails(30011));
        // Read before the form opens, so the size can be compared with before + 1 for both the
        // lectures and their ids.
        const int before = tree()->lecturesIds().size();
        QVERIFY(Router::instance().toNamed(routes::detailsSubCourse, {{"id", 30011}}));
        openLecture(true);
        c()->setSubNameArController(QString::fromUtf8("المصفوفات"));
        c()->setPriceController("1.5");
        lecture->save();
        QTRY_COMPARE(Router::instance().current(), QString(routes::detailsSubCourse));
        QVERIFY(settled());
        const auto list = tree()->subCourseDetailsModel().lectures.value_or(QList<models::teacher::Lectures>());
        QCOMPARE(list.size(), before + 1);
        // The form got just an Arabic name, so finding it in the English field shows that the copy
        // also reaches the tree's own list.
        QCOMPARE(list.last().name.en.value_or(QString()), QString::fromUtf8("المصفوفات"));
        QCOMPARE(tree()->lecturesIds().size(), before + 1);
        // The stand-in keeps it last too.
        PEXA_AWAIT(tree()->SubCourseDetails(30011));
        QCOMPARE(tree()->subCourseDetailsModel().lectures->last().id, list.last().id);
    }

    void editedLectureReloadsItsTerm()
    {
        PEXA_AWAIT(tree()->SubCourseDetails(30011));
        QVERIFY(Router::instance().toNamed(routes::detailsSubCourse, {{"id", 30011}}));
        openLecture(false);
        QCOMPARE(c()->subNameEnController(), QString("Quadratic equations"));
        QCOMPARE(lecture->title(), translate("Edit Lecture"));
        QCOMPARE(lecture->crumbLabels().last(), translate("New Lecture"));
        QCOMPARE(lecture->crumbLabels().at(2), QString("First Term"));
        c()->setSubNameEnController("Quadratics");
        // The load awaited above is already in this count, so loads + 1 stands for the one reload
        // caused by the save.
        const int loads = f.requestsTo("teacher/classes").size();
        lecture->save();
        QTRY_COMPARE(Router::instance().current(), QString(routes::detailsSubCourse));
        QTRY_COMPARE(f.requestsTo("teacher/classes").size(), loads + 1);
        // The route changes and the request is logged before the reply has been taken in, so the
        // new name is polled for as well.
        QTRY_COMPARE(tree()->subCourseDetailsModel().lectures->at(1).name.en.value_or(QString()),
                     QString("Quadratics"));
    }

    void emptyNamesAndDescriptions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("term") << "term";
        QTest::newRow("lecture") << "lecture";
        QTest::newRow("service without descriptions") << "service";
    }
    void emptyNamesAndDescriptions()
    {
        QFETCH(QString, kind);
        if (kind == "lecture") {
            openLecture(true);
            c()->setPriceController("1");
            lecture->save();
            // Either name alone would do, so with both missing both fields get their error.
            QCOMPARE(c()->nameEnError(), Validator::validateValue(translate("Lecture name"), QString()));
            QCOMPARE(c()->nameArError(), Validator::validateValue(translate("Arabic Lecture name"), QString()));
            QVERIFY(f.requestsTo("teacher/courses/create_class").isEmpty());
            return;
        }
        openTerm(true);
        fillTerm();
        if (kind == "term") {
            // fillTerm() sets no Arabic name, so clearing the English one leaves the term without
            // a name at all.
            c()->setSubNameEnController({});
            term->save();
            QCOMPARE(c()->nameEnError(), Validator::validateValue(translate("Term Name"), QString()));
            QCOMPARE(c()->nameArError(), Validator::validateValue(translate("Arabic Term name"), QString()));
        } else {
            c()->setIsChecked(true);
            // Markup without text must count as an empty description. The complaint goes to the
            // overlay's bar and not to a field's error text.
            c()->descriptionEnEditor()->setHtml("<p><br></p>");
            term->save();
            QCOMPARE(Overlay::instance().barText(), translate("Description Fields is required"));
        }
        // The service row keeps its name "Third Term" and so has no name error; the term row must
        // have one.
        QVERIFY(!c()->nameEnError().isEmpty() || kind == "service");
        QVERIFY(f.requestsTo("teacher/courses/create_sub_course").isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the generated moc source has to be included
// after it, or its meta-object code would be missing at link time.
QTEST_MAIN(TestSubForms)
#include "tst_subforms.moc"
