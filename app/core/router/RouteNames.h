/*
 * Holds the route names as constants for C++ and mirrors them as read-only properties of a QML
 * singleton. A name travels from here to Router, which looks it up in RouteTable by exact
 * comparison. The constant and its PEXA_ROUTE_NAME line therefore belong together: a constant
 * without the line is missing in QML, and a line without the constant does not compile. Changing a
 * text here changes it for both languages, but not where it was written out by hand.
 */
#pragma once

#include <QLatin1StringView>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Route names, in one place. C++ uses the constants; QML reads the same names
// from the RouteNames singleton (RouteNames.home, …). Every name is
// registered by some PEXA_ROUTES entry, or its page is not built yet (the route
// scan test holds that list).
namespace routes {
// A constant is a view of a string literal, which lives as long as the program. It needs no
// construction at run time, so route registrations that run before main can use it.
inline constexpr QLatin1StringView splash{"/Splash"};
inline constexpr QLatin1StringView versioning{"/Versioning"};
inline constexpr QLatin1StringView initialSettings{"/InitialSettings"};
// Starts with a small letter, unlike most names here. The lookup is case-sensitive, so "/Home"
// would not find a route registered under this name.
inline constexpr QLatin1StringView home{"/home"};
// A route of its own beside home: the lookup takes whole names and falls back to no other.
inline constexpr QLatin1StringView homePageTeacher{"/HomePageTeacher"};
inline constexpr QLatin1StringView login{"/Login"};
inline constexpr QLatin1StringView verification{"/Verification"};
// signup and signUpForm are two routes; their constants also differ in the case of the u, so take
// care when completing a name.
inline constexpr QLatin1StringView signup{"/Signup"};
inline constexpr QLatin1StringView signUpForm{"/SignUpForm"};
inline constexpr QLatin1StringView cart{"/Cart"};
inline constexpr QLatin1StringView chatPage{"/ChatPage"};
inline constexpr QLatin1StringView notificationsHistory{"/NotificationsHistory"};
inline constexpr QLatin1StringView subscriptions{"/Subscriptions"};
inline constexpr QLatin1StringView seeAll{"/SeeAll"};
// Separate from seeAll; the table does not choose between them, the caller does by the name it
// passes.
inline constexpr QLatin1StringView seeAllTeacher{"/SeeAllTeacher"};
inline constexpr QLatin1StringView newCourse{"/NewCourse"};
// Not a variant of newCourse: each name finds its own entry, with its own page, binding and
// defaults.
inline constexpr QLatin1StringView newActiveCourse{"/NewActiveCourse"};
inline constexpr QLatin1StringView confirmation{"/Confirmation"};
// The longer of two names with a common start. Matching is never by prefix, so this one and
// videoWebView cannot be taken for each other.
inline constexpr QLatin1StringView videoWebViewWindows{"/VideoWebViewWindows"};
inline constexpr QLatin1StringView videoWebView{"/VideoWebView"};
inline constexpr QLatin1StringView viewVideo{"/ViewVideo"};
inline constexpr QLatin1StringView fullImage{"/FullImage"};
// The text has PDF in capitals while the constant does not. Code that builds the text from the
// constant's name would miss the route.
inline constexpr QLatin1StringView pdfScreen{"/PDFScreen"};
inline constexpr QLatin1StringView basicInformation{"/BasicInformation"};
inline constexpr QLatin1StringView profile{"/Profile"};
inline constexpr QLatin1StringView totalCoins{"/TotalCoins"};
inline constexpr QLatin1StringView billing{"/Billing"};
// Small first letter in the text, as with home; "/Wallet" is a different name to the table.
inline constexpr QLatin1StringView wallet{"/wallet"};
inline constexpr QLatin1StringView contactUs{"/ContactUs"};
inline constexpr QLatin1StringView favorites{"/Favorites"};
// Singular and in small letters, and distinct from initialSettings, whose text is plural and
// capitalised.
inline constexpr QLatin1StringView setting{"/setting"};
inline constexpr QLatin1StringView helpCenter{"/HelpCenter"};
inline constexpr QLatin1StringView notesStore{"/NotesStore"};
inline constexpr QLatin1StringView termsAndPolicy{"/TermsAndPolicy"};
// Easily confused with detailsCourse further down: the same words in another order, but another
// route.
inline constexpr QLatin1StringView courseDetails{"/CourseDetails"};
inline constexpr QLatin1StringView streamScreen{"/StreamScreen"};
// Opened by the notification router.
inline constexpr QLatin1StringView subCourseDetails{"/SubCourseDetails"};
// Its near twin is detailsLecture, a different route; swapping the two compiles without a warning,
// since both constants have the same type.
inline constexpr QLatin1StringView lectureDetails{"/LectureDetails"};
inline constexpr QLatin1StringView couponDetails{"/CouponDetails"};
// The start of couponDetails' text, yet neither name finds the other's page.
inline constexpr QLatin1StringView coupon{"/Coupon"};
inline constexpr QLatin1StringView totalBalance{"/TotalBalance"};
inline constexpr QLatin1StringView chatMessages{"/ChatMessages"};
// Distinct from billing, although the text begins the same; a caller that means this page has to
// pass this name.
inline constexpr QLatin1StringView billingTeacher{"/BillingTeacher"};
// The pages of the teacher's billing.
inline constexpr QLatin1StringView billingItem{"/BillingItem"};
// Like its neighbours, only a key: the page's arguments travel beside the name in a map and are
// never part of this text.
inline constexpr QLatin1StringView payLinkItem{"/PayLinkItem"};
inline constexpr QLatin1StringView billingFilter{"/BillingFilter"};
inline constexpr QLatin1StringView alternateData{"/AlternateData"};
inline constexpr QLatin1StringView dateOfBirth{"/DateOfBirth"};
inline constexpr QLatin1StringView interests{"/Interests"};
// storyPageViewTeacher is a separate name with its own entry, not this route with an argument.
inline constexpr QLatin1StringView storyPageView{"/StoryPageView"};
inline constexpr QLatin1StringView webViewContainer{"/WebViewContainer"};
// Catalogue cards
inline constexpr QLatin1StringView teacherDetails{"/TeacherDetails"};
// Search
inline constexpr QLatin1StringView search{"/Search"};
// The four search names share a beginning but are four keys, so a binding or default given to one
// does not reach the others.
inline constexpr QLatin1StringView searchAdv{"/SearchAdv"};
inline constexpr QLatin1StringView searchTeacherPage{"/SearchTeacherPage"};
inline constexpr QLatin1StringView searchAdvTeacher{"/SearchAdvTeacher"};
// The cart's plan on a page of its own.
inline constexpr QLatin1StringView installmentsPage{"/InstallmentsPage"};
// Student billing: order details and paying chosen invoices.
inline constexpr QLatin1StringView billingDetails{"/BillingDetails"};
// Not the same as installmentsPage above, which is plural and names another route.
inline constexpr QLatin1StringView installmentPay{"/InstallmentPay"};
// Joining an active class from its scanned record.
inline constexpr QLatin1StringView qrScan{"/QRScan"};
// Quizzes: the attempt, its score, the attempts and their review, the weak points, the explanation video.
inline constexpr QLatin1StringView quizzScreen{"/QuizzScreen"};
// The spelling is part of the key. Correcting it means changing the constant, its PEXA_ROUTE_NAME
// line and the uses in QML together.
inline constexpr QLatin1StringView passQuizze{"/PassQuizze"};
inline constexpr QLatin1StringView attemptScreen{"/AttemptScreen"};
// Differs from reviewQuestionScreen below: this name speaks of an attempt's questions, that one of
// a single question.
inline constexpr QLatin1StringView reviewAttemptQuestions{"/ReviewAttemptQuestions"};
inline constexpr QLatin1StringView reviewQuestionScreen{"/ReviewQuestionScreen"};
inline constexpr QLatin1StringView myWeaknessScreen{"/MyWeaknessScreen"};
inline constexpr QLatin1StringView watchVideoScreen{"/WatchVideoScreen"};
// The teacher's chat inbox and course tree.
inline constexpr QLatin1StringView allChats{"/AllChats"};
// Together with the two names below, the reversed form of courseDetails, subCourseDetails and
// lectureDetails; the order of the words is what tells the two sets apart.
inline constexpr QLatin1StringView detailsCourse{"/DetailsCourse"};
inline constexpr QLatin1StringView detailsSubCourse{"/DetailsSubCourse"};
inline constexpr QLatin1StringView detailsLecture{"/DetailsLecture"};
inline constexpr QLatin1StringView newLectureCourse{"/NewLectureCourse"};
// The teacher's reading of a lecture's note.
inline constexpr QLatin1StringView viewPdf{"/ViewPdf"};
// The teacher's term and lecture forms, current courses, subscribers and active class.
inline constexpr QLatin1StringView newSubCourse{"/NewSubCourse"};
// Plural, and unrelated to the lookup of newCourse or newActiveCourse.
inline constexpr QLatin1StringView currentCourses{"/CurrentCourses"};
inline constexpr QLatin1StringView subscribers{"/Subscribers"};
inline constexpr QLatin1StringView activeClassDetails{"/ActiveClassDetails"};
inline constexpr QLatin1StringView activeClassMembers{"/ActiveClassMembers"};
// The teacher home's story pages.
inline constexpr QLatin1StringView storyPageViewTeacher{"/StoryPageViewTeacher"};
// The teacher's quiz of a lecture.
inline constexpr QLatin1StringView newQuizzes{"/NewQuizzes"};
inline constexpr QLatin1StringView rightAndWrongQuestion{"/RightAndWrongQuestion"};
inline constexpr QLatin1StringView chooseTheAnswerQuestion{"/ChooseTheAnswerQuestion"};
// The teacher's own profile and its editing page.
inline constexpr QLatin1StringView teacherDetailsPage{"/TeacherDetailsPage"};
// A separate route from teacherDetailsPage, so opening it puts another entry on the router's
// stack, with its own arguments.
inline constexpr QLatin1StringView editProfileTeacher{"/EditProfileTeacher"};
// The teacher's notification center.
inline constexpr QLatin1StringView notificationCenter{"/NotificationCenter"};
} // namespace routes

// A read-only property of the QML singleton per name above.
#define PEXA_ROUTE_NAME(n)                                                                                             \
    Q_PROPERTY(QString n READ n CONSTANT)                                                                              \
public:                                                                                                                \
    static QString n() { return routes::n; }                                                                           \
                                                                                                                       \
private:

// Each macro line adds a constant property and a static getter that turns the Latin-1 view into a
// QString. The getter has the constant's name, so the macro writes routes:: before it; without
// that the name would mean the getter itself. The macro leaves the class in a private section, so
// whatever follows the list needs its own access specifier.
class RouteNamesObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RouteNames)
    QML_SINGLETON
    PEXA_ROUTE_NAME(splash)
    PEXA_ROUTE_NAME(versioning)
    PEXA_ROUTE_NAME(initialSettings)
    PEXA_ROUTE_NAME(home)
    PEXA_ROUTE_NAME(homePageTeacher)
    PEXA_ROUTE_NAME(login)
    PEXA_ROUTE_NAME(verification)
    PEXA_ROUTE_NAME(signup)
    PEXA_ROUTE_NAME(signUpForm)
    PEXA_ROUTE_NAME(cart)
    PEXA_ROUTE_NAME(chatPage)
    PEXA_ROUTE_NAME(notificationsHistory)
    PEXA_ROUTE_NAME(subscriptions)
    PEXA_ROUTE_NAME(seeAll)
    PEXA_ROUTE_NAME(seeAllTeacher)
    PEXA_ROUTE_NAME(newCourse)
    PEXA_ROUTE_NAME(newActiveCourse)
    PEXA_ROUTE_NAME(confirmation)
    PEXA_ROUTE_NAME(videoWebViewWindows)
    PEXA_ROUTE_NAME(videoWebView)
    PEXA_ROUTE_NAME(viewVideo)
    PEXA_ROUTE_NAME(fullImage)
    PEXA_ROUTE_NAME(pdfScreen)
    PEXA_ROUTE_NAME(basicInformation)
    PEXA_ROUTE_NAME(profile)
    PEXA_ROUTE_NAME(totalCoins)
    PEXA_ROUTE_NAME(billing)
    PEXA_ROUTE_NAME(wallet)
    PEXA_ROUTE_NAME(contactUs)
    PEXA_ROUTE_NAME(favorites)
    PEXA_ROUTE_NAME(setting)
    PEXA_ROUTE_NAME(helpCenter)
    PEXA_ROUTE_NAME(notesStore)
    PEXA_ROUTE_NAME(termsAndPolicy)
    PEXA_ROUTE_NAME(courseDetails)
    PEXA_ROUTE_NAME(streamScreen)
    PEXA_ROUTE_NAME(subCourseDetails)
    PEXA_ROUTE_NAME(lectureDetails)
    PEXA_ROUTE_NAME(couponDetails)
    PEXA_ROUTE_NAME(coupon)
    PEXA_ROUTE_NAME(totalBalance)
    PEXA_ROUTE_NAME(chatMessages)
    PEXA_ROUTE_NAME(billingTeacher)
    PEXA_ROUTE_NAME(billingItem)
    PEXA_ROUTE_NAME(payLinkItem)
    PEXA_ROUTE_NAME(billingFilter)
    PEXA_ROUTE_NAME(alternateData)
    PEXA_ROUTE_NAME(dateOfBirth)
    PEXA_ROUTE_NAME(interests)
    PEXA_ROUTE_NAME(storyPageView)
    PEXA_ROUTE_NAME(webViewContainer)
    PEXA_ROUTE_NAME(teacherDetails)
    PEXA_ROUTE_NAME(search)
    PEXA_ROUTE_NAME(searchAdv)
    PEXA_ROUTE_NAME(searchTeacherPage)
    PEXA_ROUTE_NAME(searchAdvTeacher)
    PEXA_ROUTE_NAME(installmentsPage)
    PEXA_ROUTE_NAME(billingDetails)
    PEXA_ROUTE_NAME(installmentPay)
    PEXA_ROUTE_NAME(qrScan)
    PEXA_ROUTE_NAME(quizzScreen)
    PEXA_ROUTE_NAME(passQuizze)
    PEXA_ROUTE_NAME(attemptScreen)
    PEXA_ROUTE_NAME(reviewAttemptQuestions)
    PEXA_ROUTE_NAME(reviewQuestionScreen)
    PEXA_ROUTE_NAME(myWeaknessScreen)
    PEXA_ROUTE_NAME(watchVideoScreen)
    PEXA_ROUTE_NAME(allChats)
    PEXA_ROUTE_NAME(detailsCourse)
    PEXA_ROUTE_NAME(detailsSubCourse)
    PEXA_ROUTE_NAME(detailsLecture)
    PEXA_ROUTE_NAME(newLectureCourse)
    PEXA_ROUTE_NAME(viewPdf)
    PEXA_ROUTE_NAME(newSubCourse)
    PEXA_ROUTE_NAME(currentCourses)
    PEXA_ROUTE_NAME(subscribers)
    PEXA_ROUTE_NAME(activeClassDetails)
    PEXA_ROUTE_NAME(activeClassMembers)
    PEXA_ROUTE_NAME(storyPageViewTeacher)
    PEXA_ROUTE_NAME(newQuizzes)
    PEXA_ROUTE_NAME(rightAndWrongQuestion)
    PEXA_ROUTE_NAME(chooseTheAnswerQuestion)
    PEXA_ROUTE_NAME(teacherDetailsPage)
    PEXA_ROUTE_NAME(editProfileTeacher)
    PEXA_ROUTE_NAME(notificationCenter)

public:
    // Public and callable without arguments, so the QML engine can make the singleton itself. No
    // create() is needed, as in Router, because the object holds no state to share with C++.
    explicit RouteNamesObject(QObject *parent = nullptr) : QObject(parent) {}
};
