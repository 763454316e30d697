/*
 * Drives the course form through its page state and controller, with no page on screen, and judges
 * the outcome by the requests a test server recorded, the route stack, the messages shown and the
 * overlay. A typical case opens a form for a new or an existing course, changes fields on the
 * controller, then saves, validates or taps. Save ends either in a direct update or in a
 * background task that starts after a delay, so cases about delays put a manual clock in place
 * before the form opens. Setup signs a teacher in and registers the home controller.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/services/BackgroundTasks.h"
#include "core/time/Clock.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/forms/CategoriesSheet.h"
#include "teacher/course/forms/NewCourseController.h"
#include "teacher/course/forms/NewCoursePage.h"
#include "teacher/home/HomeTeacherController.h"
#include "teacher/home/activeclass/ActiveClassController.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

// The course form's page state and controller against the stand-in (teacher
// 201; institutes 21 "Mathematics" with 31 "Algebra" and 32 "Geometry", 22
// "Science" with 41 and 42; a course's own set adds 23): the price rule, the
// order of Save's checks, the bodies of the direct update and of the
// background save, the filled edit form and the category sheet.
class TestCourseForm : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Shared by all cases and removed with the test object. A case that writes a name used before
    // simply overwrites that file.
    QTemporaryDir files;
    // Null until open() has run, and dropped first in cleanup, so a case that needs the form has
    // to open it itself.
    std::unique_ptr<NewCourseState> form;
    // Set by the cases that step through delays; the others leave it null and run on real time. It
    // has to exist before the code that starts a timer, or that timer would not follow advance().
    std::unique_ptr<ScopedManualClock> clock;
    // Inputs of the background tasks that have started, in order. It fills up only in cases that
    // call recordTasks().
    QList<QVariantMap> ran;

    // Dereferences form without a check, so open() must come first.
    NewCourseController *c() const { return form->controller(); }
    // Looked up on each call rather than kept, because cleanup clears the registry between cases.
    HomeTeacherController *home() const { return ControllerRegistry::instance().find<HomeTeacherController>(); }
    // Writes a real image and returns its full path, so that an upload has a file to read. The
    // name can be chosen because some cases compare the file name that reaches the server.
    QString picture(const QString &name = QStringLiteral("cover.png"))
    {
        const QString path = files.filePath(name);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path, "PNG");
        return path;
    }
    // Only the name says video: the content is 1024 equal bytes, enough for cases that look at
    // paths and file names and play nothing. The file is closed when the local QFile goes out of
    // scope, so the bytes are on disk before the caller uses the path.
    QString video(const QString &name = QStringLiteral("intro.mp4"))
    {
        const QString path = files.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(1024, 'v'));
        return path;
    }
    // A course as the server would hand it over, with prices as strings and the attendance flag as
    // a number. The two parameters let a case pair an institute with a specialty that does not
    // belong to it; the defaults, 21 and 31, do match.
    static QVariantMap serverCourse(qint64 second = 21, qint64 third = 31)
    {
        return QVariantMap{
            {"id", 3001},
            {"name", QVariantMap{{"en", "Algebra (Grade 12) 2024"}, {"ar", QString::fromUtf8("الجبر")}}},
            {"description", QVariantMap{{"en", "<p>About algebra</p>"}, {"ar", QString::fromUtf8("<p>عن الجبر</p>")}}},
            {"second_category_id", second},
            {"third_category_id", third},
            {"price", "10"},
            {"price_after_discount", "7.5"},
            {"has_attendance", 1},
            {"attendance_price", "2"},
            {"intro_video", "https://cdn.example/intro/3001.mp4"},
            {"whatsapp_link", "https://chat.whatsapp.com/abc"},
            {"media",
             QVariantList{QVariantMap{{"id", 1}, {"name", "cover"}, {"url", "https://cdn.example/m/3001.png"}}}},
        };
    }
    // The form on the route, opened.
    void open(bool isNew, const QVariantMap &course = {})
    {
        // The route argument is a list whose first entry is the new flag. The course map follows
        // as a second entry for an edit and is left out for a new course.
        QVariantList list{isNew};
        if (!isNew)
            list << course;
        // The same map goes to the router and to the form. The route has to be on the stack for
        // the cases that check whether Save closes it, and the state is handed its arguments
        // directly because no page is created to do so.
        const QVariantMap arguments{{"arguments", list}};
        QVERIFY(Router::instance().toNamed(routes::newCourse, arguments));
        form = std::make_unique<NewCourseState>();
        form->setArguments(arguments);
        // Waits for the institutes to be answered or to fail. An edit form is filled at this point
        // but not yet ready, since that depends on timers still running.
        PEXA_AWAIT(form->open());
    }
    // Goes through the sheet as a tap would, so the name and the id are written together. Rows
    // count from 0, and an institute has to be chosen before a specialty, because the specialty
    // rows are those of the institute shown.
    void choose(int type, int row)
    {
        CategoriesSheetState sheet;
        sheet.setType(type);
        QVERIFY(sheet.choose(row));
    }
    // A new course that passes every check.
    void fillValid()
    {
        // The Arabic name and the Arabic description are left out on purpose of this baseline: one
        // language is enough to pass, as the names case shows.
        c()->setNameEnController("Roots");
        c()->setPriceController("10");
        // Setting the text and reporting the edit are two steps: the controller keeps the text,
        // while priceEdited() applies the rule for free courses.
        form->priceEdited("10");
        // Row 0 is institute 21, and row 1 of its specialties is 32; the background case expects
        // these two ids. Swapping the two calls would leave the specialty without an institute to
        // be listed under.
        choose(CategoriesSheetState::Institute, 0);
        choose(CategoriesSheetState::Specialty, 1);
        c()->descriptionEnEditor()->setHtml("<p>All about roots</p>");
        c()->setImage(picture());
        c()->setIntro(video());
    }
    // Looks at both ways out of Save. A background task sends only after its delay, so checking
    // the requests alone would miss one that is merely queued.
    bool nothingSent()
    {
        return f.requestsTo("teacher/courses/update").isEmpty() && f.requestsTo("teacher/courses/create").isEmpty()
               && locator().get<BackgroundTasks>().pending().isEmpty();
    }
    // Records a task's input and then hands it to the regular dispatcher, so the request still
    // reaches the server and both can be checked. Call it before the task starts; cleanup removes
    // the hook again.
    void recordTasks()
    {
        // Despite its return type the lambda is not a coroutine: it returns the task made by the
        // dispatcher, so its capture is not needed once the call has returned.
        BackgroundTasks::setDispatcher([this](QVariantMap input) -> QCoro::Task<BackgroundTasks::Outcome> {
            ran << input;
            return BackgroundTasks::callbackDispatcher(input);
        });
    }

private Q_SLOTS:
    // Runs once for the whole class. What a single case may change is set up again in init().
    void initTestCase()
    {
        QVERIFY(f.startServer());
        QVERIFY(files.isValid());
    }
    // Leaves the home page alone on the stack, so a depth of 1 later means that the form has
    // closed. The teacher is signed in and the id stored before the home controller's binding is
    // registered.
    void init()
    {
        QVERIFY(f.init());
        Router::instance().reset();
        Router::instance().setHome(QUrl("qrc:/home.qml"));
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        f.storage().saveToDisk("myId", 201);
        HomeTeacherControllerBinding::dependencies();
        ran.clear();
    }
    // The order matters: the form goes before the registry is cleared, and the manual clock goes
    // last, so that whatever is torn down earlier still finds the clock it was started with.
    void cleanup()
    {
        form.reset();
        // The recording lambda holds a pointer to this object and the picker answers hold captures
        // of their own, so both hooks are emptied rather than carried into the next case.
        BackgroundTasks::setDispatcher({});
        ImagePicker::instance().setAnswer({});
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        f.cleanup();
        clock.reset();
    }

    // ---- opening ----

    void newFormLoadsTheTeachersInstitutes()
    {
        open(true);
        // The list compared has one entry, so this also checks that opening asks for the
        // institutes exactly once.
        QCOMPARE(f.queriesOf("teacher/current_categories"), QStringList{""});
        QCOMPARE(c()->categories().count(), 2);
        QVERIFY(form->isReady());
        QVERIFY(!c()->isLoading());
        QCOMPARE(form->title(), translate("New courses"));
    }

    // Edit mode: the course's own institutes, the record put in, then ready two
    // seconds later after a short scroll to the top.
    void editFormIsFilledThenReady()
    {
        // Comes before open(), because the two-second wait begins while the form is being opened.
        clock = std::make_unique<ScopedManualClock>();
        open(false, serverCourse());
        QCOMPARE(f.queriesOf("teacher/current_categories"), QStringList{"course_id=3001"});
        QCOMPARE(c()->categories().count(), 3);
        // Loading and readiness are separate states: the record is already in the controller here,
        // yet the form still reports that it is not ready.
        QVERIFY(!c()->isLoading());
        QVERIFY(!form->isReady());
        QCOMPARE(form->title(), translate("Edit courses"));
        QSignalSpy scroll(form.get(), &NewCourseState::scrollToTopRequested);
        // Stops one millisecond short of the delay and then takes the last one, which pins it at
        // 2000 ms from both sides. Readiness needs another 100 ms for the scroll, so it comes 2100
        // ms after the fill.
        clock->advance(1999ms);
        QCOMPARE(scroll.size(), 0);
        clock->advance(1ms);
        QCOMPARE(scroll.size(), 1);
        QVERIFY(!form->isReady());
        clock->advance(100ms);
        QVERIFY(form->isReady());
    }

    // One row where both ids are found, one without media, and two where an id cannot be resolved.
    // In the last two the name stays empty while the id is kept.
    void fillFindsNamesAndIds_data()
    {
        QTest::addColumn<QVariantMap>("course");
        QTest::addColumn<QString>("institute");
        QTest::addColumn<QString>("specialty");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("discount");
        QVariantMap noMedia = serverCourse(22, 42);
        noMedia.insert("media", QVariantList{});
        // A zero written with decimals has to leave the discount field empty, just as no discount
        // would.
        noMedia.insert("price_after_discount", "0.00");
        // Names are shown in the UI language, so the rows hold either the English or the Arabic
        // text, chosen while the table is built.
        const bool en = constans().getLanguage() == QLatin1String("en");
        QTest::newRow("found") << serverCourse() << (en ? "Mathematics" : QString::fromUtf8("الرياضيات"))
                               << (en ? "Algebra" : QString::fromUtf8("الجبر")) << "https://cdn.example/m/3001.png"
                               << "7.5";
        QTest::newRow("no media, a zero discount") << noMedia << (en ? "Science" : QString::fromUtf8("العلوم"))
                                                   << (en ? "Chemistry" : QString::fromUtf8("الكيمياء")) << ""
                                                   << "";
        // Specialty 31 exists, but under institute 21. As 99 matches no institute there is no list
        // to search for 31, and both names stay empty.
        QTest::newRow("an institute not in the list") << serverCourse(99, 31) << ""
                                                      << ""
                                                      << "https://cdn.example/m/3001.png"
                                                      << "7.5";
        // Specialty 41 belongs to institute 22, so the search under 21 finds the institute's name
        // and no specialty.
        QTest::newRow("a specialty not under its institute")
            << serverCourse(21, 41) << (en ? "Mathematics" : QString::fromUtf8("الرياضيات")) << ""
            << "https://cdn.example/m/3001.png"
            << "7.5";
    }
    void fillFindsNamesAndIds()
    {
        QFETCH(QVariantMap, course);
        QFETCH(QString, institute);
        QFETCH(QString, specialty);
        QFETCH(QString, image);
        QFETCH(QString, discount);
        open(false, course);
        QCOMPARE(c()->instituteController(), institute);
        QCOMPARE(c()->specialtyController(), specialty);
        // Ids are taken from the record whether or not a name was found: the row with institute 99
        // expects 99 here beside an empty name. An edit therefore does not lose an id the list
        // lacks.
        QCOMPARE(c()->secondCategoryId(), course.value("second_category_id").toInt());
        QCOMPARE(c()->thirdCategoryId(), course.value("third_category_id").toInt());
        QCOMPARE(c()->image(), image);
        QCOMPARE(c()->priceAfterDiscountController(), discount);
        QCOMPARE(c()->nameEnController(), QString("Algebra (Grade 12) 2024"));
        QCOMPARE(c()->intro(), QString("https://cdn.example/intro/3001.mp4"));
        QVERIFY(c()->hasAttendance());
        QCOMPARE(c()->attendancePriceController(), QString("2"));
        QCOMPARE(c()->whatsappLinkController(), QString("https://chat.whatsapp.com/abc"));
        QVERIFY(c()->descriptionEnEditor()->html().contains("About algebra"));
        QVERIFY(c()->descriptionArEditor()->html().contains(QString::fromUtf8("عن الجبر")));
        // Kept as the form says: a course opened for editing is not free until its price is edited.
        QVERIFY(!form->isFree());
    }

    // No reply: the loading view offers "Try again", which loads the form.
    void categoriesWithoutReplyOfferTryAgain()
    {
        // The drop stays in force until the server is reset, so the form cannot recover by asking
        // again in the meantime.
        QVERIFY(f.failAlways("teacher/current_categories", QJsonObject{{"drop", true}}));
        open(true);
        QVERIFY(form->failed());
        // A failed load keeps the loading flag set, because the retry is offered inside the
        // loading view.
        QVERIFY(c()->isLoading());
        QVERIFY(!form->isReady());
        // Lifts the scripted drop. The second open() runs on the same form object, which has to
        // clear its failed flag and finish loading without being rebuilt.
        QVERIFY(f.server.reset());
        PEXA_AWAIT(form->open());
        QVERIFY(!form->failed());
        QVERIFY(!c()->isLoading());
        QCOMPARE(c()->categories().count(), 2);
    }

    // A refusal opens the form with no institutes.
    void refusedCategoriesOpenAnEmptyForm()
    {
        // This is an answer, unlike a dropped connection, so it does not count as a failure and
        // there is nothing to retry.
        QVERIFY(f.script("teacher/current_categories", QJsonObject{{"success", false}, {"message", "No"}}));
        open(true);
        QVERIFY(!form->failed());
        QVERIFY(!c()->isLoading());
        QCOMPARE(c()->categories().count(), 0);
        // No type is set here: a fresh sheet starts out as the institute sheet, which the title
        // below confirms.
        CategoriesSheetState sheet;
        QCOMPARE(sheet.rows().count(), 0);
        QCOMPARE(sheet.title(), translate("Institute Name"));
    }

    // ---- the price rule ----

    void priceRule_data()
    {
        // Different spellings of zero make the course free, so the rule goes by the number and not
        // by the text. Text that holds no number, such as a lone point, leaves the form as it was.
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("free");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("0.0") << "0.0" << true;
        QTest::newRow("00") << "00" << true;
        QTest::newRow("empty changes nothing") << "" << false;
        QTest::newRow("a lone point changes nothing") << "." << false;
    }
    // Sets everything a free course has to lose before the price changes. With "00" both flags go
    // off and both texts are emptied; with "." the attendance price stays "2" and the discount
    // stays "5".
    void priceRule()
    {
        QFETCH(QString, price);
        QFETCH(bool, free);
        open(true);
        c()->setHasAttendance(true);
        c()->setIsChecked(true);
        c()->setAttendancePriceController("2");
        c()->setPriceAfterDiscountController("5");
        c()->setPriceController(price);
        form->priceEdited(price);
        QCOMPARE(form->isFree(), free);
        QCOMPARE(c()->hasAttendance(), !free);
        QCOMPARE(c()->isChecked(), !free);
        QCOMPARE(c()->attendancePriceController(), free ? QString() : QString("2"));
        QCOMPARE(c()->priceAfterDiscountController(), free ? QString() : QString("5"));
        // A price afterwards shows the rows again, empty.
        form->priceEdited("5");
        QVERIFY(!form->isFree());
        QCOMPARE(c()->priceAfterDiscountController(), free ? QString() : QString("5"));
    }

    // ---- Save ----

    void saveStopsAtTheFirstMissingItem_data()
    {
        // A row expects either a message on screen or an error on a field, not both. The third
        // column is the name of the controller property that holds the field's error.
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fieldError");
        QTest::newRow("institute") << "institute"
                                   << ""
                                   << "instituteError";
        QTest::newRow("specialty") << "specialty"
                                   << ""
                                   << "specialtyError";
        QTest::newRow("price") << "price"
                               << ""
                               << "priceError";
        QTest::newRow("a price that is no number") << "price 1.2.3"
                                                   << ""
                                                   << "priceError";
        QTest::newRow("discount above the price") << "discount"
                                                  << ""
                                                  << "discountError";
        QTest::newRow("attendance price") << "attendance"
                                          << ""
                                          << "attendancePriceError";
        QTest::newRow("a WhatsApp text that is no link") << "whatsapp"
                                                         << ""
                                                         << "whatsappError";
        QTest::newRow("descriptions") << "descriptions"
                                      << "Description field is required"
                                      << "";
        QTest::newRow("image") << "image"
                               << "The Image is required"
                               << "";
        QTest::newRow("intro") << "intro"
                               << "The Attach Intro is required"
                               << "";
    }
    // Starts from a form that passes and spoils one thing, so a stop can be put down to that item
    // alone.
    void saveStopsAtTheFirstMissingItem()
    {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        QFETCH(QString, fieldError);
        open(true);
        fillValid();
        // The less obvious entries: a discount of 11 exceeds the price of 10, attendance is
        // switched on while its price is still empty, and "<p> </p>" is markup that contains no
        // text.
        if (missing == "institute")
            c()->setInstituteController({});
        else if (missing == "specialty")
            c()->setSpecialtyController({});
        else if (missing == "price")
            c()->setPriceController({});
        else if (missing == "price 1.2.3")
            c()->setPriceController("1.2.3");
        else if (missing == "discount")
            c()->setPriceAfterDiscountController("11");
        else if (missing == "attendance")
            c()->setHasAttendance(true);
        else if (missing == "whatsapp")
            c()->setWhatsappLinkController("javascript:alert(1)");
        else if (missing == "descriptions")
            c()->descriptionEnEditor()->setHtml("<p> </p>");
        else if (missing == "image")
            c()->setImage({});
        else if (missing == "intro")
            c()->setIntro({});
        form->save();
        // Gives anything Save may have queued a chance to run, so that the checks below do not
        // pass merely because they came too early.
        QCoreApplication::processEvents();
        // Compares the whole list, so a second message fails the case as well as a missing one.
        QCOMPARE(f.shown(), message.isEmpty() ? QStringList() : QStringList{translate(message)});
        // The property is read by the name from the table, which lets one check serve all the
        // field errors.
        if (!fieldError.isEmpty())
            QVERIFY(!c()->property(fieldError.toLatin1()).toString().isEmpty());
        QVERIFY(nothingSent());
        QCOMPARE(Router::instance().current(), QString(routes::newCourse));
    }

    // One name is enough, in either language. With both empty, both fields must show an error, as
    // filling either would do.
    void namesFallBackOnEachOther_data()
    {
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ar");
        QTest::addColumn<bool>("passes");
        const QString ar = QString::fromUtf8("الجذور");
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("English only") << "Roots"
                                      << "" << true;
        QTest::newRow("Arabic only") << "" << ar << true;
    }
    void namesFallBackOnEachOther()
    {
        QFETCH(QString, en);
        QFETCH(QString, ar);
        QFETCH(bool, passes);
        open(true);
        fillValid();
        c()->setNameEnController(en);
        c()->setNameArController(ar);
        // Validation also writes the error texts, so it has to run before they are read.
        QCOMPARE(c()->newCourseValidate(), passes);
        QCOMPARE(c()->nameEnError().isEmpty(), passes);
        QCOMPARE(c()->nameArError().isEmpty(), passes);
        if (!passes) {
            QVERIFY(c()->nameEnError().contains(translate("courses Name")));
            QVERIFY(c()->nameArError().contains(translate("Arabic course name")));
            return;
        }
        // Builds the input without sending it, which shows what a save would carry. With "Roots"
        // as the only name, both name entries hold "Roots".
        const QVariantMap input = c()->courseTaskInput(true, 0);
        const QString name = en.isEmpty() ? ar : en;
        QCOMPARE(input.value("name_en").toString(), name);
        QCOMPARE(input.value("name_ar").toString(), name);
        // The one description serves both languages too.
        QCOMPARE(input.value("description_en"), input.value("description_ar"));
    }

    // An edit that keeps the server's intro and picks a new image goes at once:
    // the image part, no intro part, "0" for a discount equal to the price.
    void directUpdateSendsTheForm()
    {
        open(false, serverCourse());
        // The space in the name checks that it reaches the server unchanged in the upload.
        ImagePicker::instance().setAnswer([this] { return picture("new cover.png"); });
        PEXA_AWAIT(c()->uploadImage());
        // The course's price is "10" as well, so there is no reduction and "0" is expected in the
        // request.
        c()->setPriceAfterDiscountController("10");
        // Opening the home controller may already have loaded the list, so the reload is counted
        // from here instead of from zero.
        const int listLoads = f.queriesOf("teacher/courses").size();
        form->save();
        // save() returns before the request is answered, so this polls while the event loop runs.
        // The depth is polled too, since the form closes only after the server has accepted the
        // update.
        QTRY_COMPARE(f.requestsTo("teacher/courses/update").size(), 1);
        QTRY_COMPARE(Router::instance().depth(), 1);
        const QJsonObject request = f.requestsTo("teacher/courses/update").first().toObject();
        const QStringList names = StandInFixture::parts(request);
        // The order of the parts is compared along with their names. There is no intro part
        // because the intro is still the server's address and not a local file.
        QCOMPARE(names, (QStringList{"name_en", "name_ar", "description_en", "description_ar", "price",
                                     "price_after_discount", "image", "second_category_id", "third_category_id",
                                     "whatsapp_link", "course_id", "has_attendance", "attendance_price"}));
        QCOMPARE(StandInFixture::parts(request, "filename"), QStringList{"new cover.png"});
        const QStringList values = StandInFixture::parts(request, "value");
        // Values are matched to names by position, so the index found in one list is used in the
        // other.
        QCOMPARE(values.at(names.indexOf("price_after_discount")), QString("0"));
        QVERIFY(values.contains("3001"));
        QVERIFY(locator().get<BackgroundTasks>().pending().isEmpty());
        QTRY_COMPARE(f.queriesOf("teacher/courses").size(), listLoads + 1);
        // The reload starts from the first page of 25.
        QCOMPARE(f.queriesOf("teacher/courses").last(), QString("limit=25&offset=0"));
        QVERIFY(!Overlay::instance().loading());
    }

    // Refused: the server's message once, the form stays with what was typed,
    // the overlay gone and the list reloaded.
    void refusedUpdateKeepsTheForm()
    {
        open(false, serverCourse());
        // Scripted after the form has opened, so the refusal meets the save.
        QVERIFY(f.script("teacher/courses/update", QJsonObject{{"success", false}, {"message", "Not now"}}));
        const int listLoads = f.queriesOf("teacher/courses").size();
        form->save();
        QTRY_COMPARE(f.shown(), QStringList{"Not now"});
        QTRY_COMPARE(f.queriesOf("teacher/courses").size(), listLoads + 1);
        QCOMPARE(Router::instance().current(), QString(routes::newCourse));
        QCOMPARE(c()->nameEnController(), QString("Algebra (Grade 12) 2024"));
        QVERIFY(!Overlay::instance().loading());
    }

    // A new course goes through the background: the form closes at once, the task
    // sends 2 s later, and the course list shows it once the task ended.
    void newCourseIsSavedInTheBackground()
    {
        clock = std::make_unique<ScopedManualClock>();
        // Has to be in place before the task runs, or its input would go unrecorded.
        recordTasks();
        open(true);
        fillValid();
        c()->setPriceAfterDiscountController("10");
        form->save();
        // Checked straight after save() without waiting: the form closes at once, while the work
        // is still pending and nothing has been sent.
        QCOMPARE(Router::instance().depth(), 1);
        QCOMPARE(locator().get<BackgroundTasks>().pending().size(), 1);
        clock->advance(1999ms);
        // Lets a task that started too early show itself before the check that none has run.
        QCoreApplication::processEvents();
        QVERIFY(ran.isEmpty());
        clock->advance(1ms);
        // Advancing the clock releases the task, but its work is asynchronous, so the result has
        // to be waited for.
        QTRY_COMPARE(ran.size(), 1);
        const QVariantMap input = ran.first();
        QCOMPARE(input.value("fun").toString(), QString("createCourse"));
        QVERIFY(!input.contains("course_id"));
        QVERIFY(!input.contains("api_token"));
        // The discount equals the price and the attendance price was left empty; both are passed
        // on as "0".
        QCOMPARE(input.value("price_after_discount").toString(), QString("0"));
        QCOMPARE(input.value("attendance_price").toString(), QString("0"));
        QCOMPARE(input.value("second_category_id").toInt(), 21);
        QCOMPARE(input.value("third_category_id").toInt(), 32);
        QTRY_COMPARE(f.requestsTo("teacher/courses/create").size(), 1);
        const QJsonObject request = f.requestsTo("teacher/courses/create").first().toObject();
        // The intro comes before the image in the upload, and the order is part of the check.
        QCOMPARE(StandInFixture::parts(request, "filename"), (QStringList{"intro.mp4", "cover.png"}));
        // indexOf gives a negative number while no course matches, so this polls until the
        // reloaded list contains the new name.
        QTRY_VERIFY(home()->allCourses().indexOf([](const auto &course) {
            return course.name.en == QStringLiteral("Roots");
        }) >= 0);
    }

    // An edit with a newly chosen intro: the task carries the course's id, the
    // new intro, and no image path for the server's image.
    void editWithANewIntroGoesInTheBackground()
    {
        clock = std::make_unique<ScopedManualClock>();
        recordTasks();
        open(false, serverCourse());
        // The file is written before the picker is set up, so that its path can be compared at
        // each stage below.
        const QString intro = video("new intro.mp4");
        ImagePicker::instance().setAnswer([intro] { return intro; });
        form->pickIntro();
        // pickIntro() gives nothing to wait on, so the new path is polled for before saving.
        // Saving earlier could still see the server's intro and take the direct way.
        QTRY_COMPARE(c()->intro(), intro);
        form->save();
        QCOMPARE(Router::instance().depth(), 1);
        clock->advance(2s);
        QTRY_COMPARE(ran.size(), 1);
        const QVariantMap input = ran.first();
        QCOMPARE(input.value("fun").toString(), QString("updateCourse"));
        QCOMPARE(input.value("course_id").toInt(), 3001);
        QCOMPARE(input.value("fileNameToSend").toString(), intro);
        QCOMPARE(input.value("imagepath").toString(), QString());
        QTRY_COMPARE(f.requestsTo("teacher/courses/update").size(), 1);
        const QJsonObject request = f.requestsTo("teacher/courses/update").first().toObject();
        QCOMPARE(StandInFixture::parts(request, "filename"), QStringList{"new intro.mp4"});
    }

    // What the task input holds for each kind of media.
    void taskInputOfMedia()
    {
        // courseTaskInput() only builds a map, so it can be called again after a change. An intro
        // on the server appears under "path" with no file to send, while a local image fills both
        // image entries.
        open(false, serverCourse());
        QVariantMap input = c()->courseTaskInput(false, 3001);
        QCOMPARE(input.value("course_id").toInt(), 3001);
        QCOMPARE(input.value("path").toString(), QString("https://cdn.example/intro/3001.mp4"));
        QCOMPARE(input.value("fileNameToSend").toString(), QString());
        QCOMPARE(input.value("imagepath").toString(), QString());
        QCOMPARE(input.value("imagefileNameToSend").toString(), QString());
        // 7.5 is below the price of 10, so it is passed on as it stands and not turned into "0".
        QCOMPARE(input.value("price_after_discount").toString(), QString("7.5"));
        QCOMPARE(input.value("has_attendance").toInt(), 1);
        const QString local = picture();
        c()->setImage(local);
        input = c()->courseTaskInput(false, 3001);
        QCOMPARE(input.value("imagepath").toString(), local);
        QCOMPARE(input.value("imagefileNameToSend").toString(), local);
    }

    // ---- the pickers ----

    void cancelledPickersKeepWhatWasThere()
    {
        open(false, serverCourse());
        // An empty path is how the picker reports a cancelled choice.
        ImagePicker::instance().setAnswer([] { return QString(); });
        PEXA_AWAIT(c()->uploadImage());
        QCOMPARE(c()->image(), QString("https://cdn.example/m/3001.png"));
        // The two pickers differ here: a cancelled image pick keeps the server's image, whereas a
        // cancelled intro pick ends with an empty intro.
        form->pickIntro();
        QTRY_COMPARE(c()->intro(), QString());
    }

    // Opening the institute sheet is enough to drop the specialty, before a new institute is
    // chosen, because a specialty has meaning only under its institute. The id falls from 32 to 0
    // together with the name.
    void instituteTapEmptiesTheSpecialty()
    {
        open(true);
        choose(CategoriesSheetState::Institute, 0);
        choose(CategoriesSheetState::Specialty, 1);
        QCOMPARE(c()->thirdCategoryId(), 32);
        form->tapInstitute();
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(c()->specialtyController(), QString());
        QCOMPARE(c()->thirdCategoryId(), 0);
        // Closed without a choice: the institute stays, the specialty is gone.
        Overlay::instance().back();
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(c()->secondCategoryId(), 21);
        QCOMPARE(c()->specialtyController(), QString());
    }

    // The return value tells whether the sheet was opened. Without an institute there are no
    // specialties to list, so the tap answers false and no dialog appears.
    void specialtyTapNeedsAnInstitute()
    {
        open(true);
        QVERIFY(!form->tapSpecialty());
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        choose(CategoriesSheetState::Institute, 1);
        QVERIFY(form->tapSpecialty());
        QCOMPARE(Overlay::instance().dialogCount(), 1);
    }

    // Type 1 lists the institutes and writes one; type 2 lists the specialties
    // of the institute shown and writes the tapped one.
    void sheetWritesTheChoice()
    {
        open(true);
        const bool en = constans().getLanguage() == QLatin1String("en");
        CategoriesSheetState institutes;
        QCOMPARE(institutes.rows().count(), 2);
        QSignalSpy chosen(&institutes, &CategoriesSheetState::chosen);
        QVERIFY(institutes.choose(1));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(c()->instituteController(), en ? QString("Science") : QString::fromUtf8("العلوم"));
        QCOMPARE(c()->secondCategoryId(), 22);
        CategoriesSheetState specialties;
        // The type decides what rows() and choose() work on, so it is set before either is used.
        // The rows come from the institute just chosen, 22, and row 1 of them is 42.
        specialties.setType(CategoriesSheetState::Specialty);
        QCOMPARE(specialties.title(), translate("specialty"));
        QCOMPARE(specialties.rows().count(), 2);
        QCOMPARE(specialties.rows().at(0).name, en ? QString("Physics") : QString::fromUtf8("الفيزياء"));
        QVERIFY(specialties.choose(1));
        QCOMPARE(c()->specialtyController(), en ? QString("Chemistry") : QString::fromUtf8("الكيمياء"));
        QCOMPARE(c()->thirdCategoryId(), 42);
        // There are two rows, so index 2 lies just past the end and is refused with false.
        QVERIFY(!specialties.choose(2));
    }

    // Types 3 and 4 read and write the class form's controller; room descriptions are made safe.
    void sheetServesTheClassForm()
    {
        // The class form's controller is not part of the usual setup, so its binding is registered
        // here. Its lists have to be loaded before the sheets can show rooms or courses.
        ActiveClassControllerBinding::dependencies();
        auto *classes = ControllerRegistry::instance().find<ActiveClassController>();
        PEXA_AWAIT(classes->getActiveClassLists());
        CategoriesSheetState rooms;
        rooms.setType(CategoriesSheetState::Room);
        QCOMPARE(rooms.title(), translate("Room Number"));
        QCOMPARE(rooms.rows().count(), int(classes->activeClassLists().rooms.size()));
        QVERIFY(rooms.rows().count() > 0);
        // A room without a description counts as empty text, so the check covers rows with and
        // without one.
        for (const ChoiceRow &row : rooms.rows().records())
            QVERIFY(!row.description.value_or(QString()).contains("<script", Qt::CaseInsensitive));
        QVERIFY(rooms.choose(0));
        // A record without an id would turn into -1 here, which keeps the comparison defined.
        QCOMPARE(qint64(classes->roomID()), classes->activeClassLists().rooms.first().id.value_or(-1));
        CategoriesSheetState courses;
        courses.setType(CategoriesSheetState::Course);
        QVERIFY(courses.rows().count() > 0);
        QVERIFY(courses.choose(0));
        QCOMPARE(classes->courseName(), classes->activeClassLists().courses.first().name.translated());
        QCOMPARE(qint64(classes->courseId()), classes->activeClassLists().courses.first().id.value_or(-1));
    }
};

// The class is declared in a source file, so the moc output has to be included after it for the
// slots to be known.
QTEST_MAIN(TestCourseForm)
#include "tst_courseform.moc"
