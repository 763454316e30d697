/*
 * Drives password sign-in, sign-in by one-time code and three-stage registration from one set of
 * form fields. QML-facing flows enter through start() or directly; those that validate write the
 * error fields and stop before any loading overlay appears, while the rest of each flow is an
 * AuthService call between BotToastOverride() and closeAllLoading(). Registration spans two
 * controller instances: an accepted code makes SignInBinding replace the controller, so the final
 * stage reads the number and code from local storage. SignInBinding::dependencies() must run
 * before session signals can reach a controller.
 */
#include "account/SignInController.h"

#include "core/controllers/AppController.h"
#include "core/controllers/MainController.h"
#include "core/values/Constans.h"
#include "core/services/AuthService.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/state/Session.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSignIn, "pexa.signin")

namespace {
const QString kDefaultCode = QStringLiteral("+965");

AuthService &auth() { return locator().get<AuthService>(); }
LocalStorageService &storage() { return locator().get<LocalStorageService>(); }

// Null while no MainController is registered, so callers test the result before using it.
MainController *mainController() { return ControllerRegistry::instance().findOrNull<MainController>(); }
}

SignInController::SignInController(QObject *parent) : Controller(parent)
{
    // The filled flags are derived from the text on each change signal; setting the text is enough
    // to keep them in step.
    connect(this, &SignInController::phoneControllerChanged, this,
            [this] { setPhoneFilled(!phoneController().isEmpty()); });
    connect(this, &SignInController::passwordControllerChanged, this,
            [this] { setPasswordFilled(!passwordController().isEmpty()); });
}

// Leaves savePassword as it is. Clearing the phone and password also lowers their filled flags
// through the constructor's connections, whereas the code boxes have no such connection and need
// clearCode().
void SignInController::resetFields()
{
    for (auto setter : {&SignInController::setPhoneController, &SignInController::setPasswordController,
                        &SignInController::setFirstNameController, &SignInController::setFatherNameController,
                        &SignInController::setLastNameController, &SignInController::setPhoneError,
                        &SignInController::setPasswordError, &SignInController::setFirstNameError,
                        &SignInController::setFatherNameError, &SignInController::setLastNameError})
        (this->*setter)(QString());
    clearCode();
    setPhoneCodeController(kDefaultCode);
}

void SignInController::onInit()
{
    // Must come before the saved password is restored below, because it empties the password
    // field.
    resetFields();
    if (MainController *main = mainController()) {
        // onInit() may run again on the same object; the unique connection keeps one history
        // change from being announced twice.
        connect(main, &MainController::numberHistoryChanged, this, &SignInController::rememberedNumbersChanged,
                Qt::UniqueConnection);
        const QString saved = constans().savedPassword();
        // Both conditions are needed: a stored password is filled in only while the history's flag
        // is "1".
        if (!saved.isEmpty() && main->numberHistory().savedPassword == QLatin1String("1")) {
            setSavePassword(true);
            setPasswordController(saved);
        }
    }
    // Sent even without a MainController, so that bound views read the list again and get an empty
    // one.
    Q_EMIT rememberedNumbersChanged();
}

void SignInController::onClose()
{
    resetFields();
    // Follows resetFields(), which has just set the dial code to "+965"; a closed controller ends
    // with none.
    setPhoneCodeController(QString());
}

QStringList SignInController::rememberedNumbers() const
{
    const MainController *main = mainController();
    return main ? main->numberHistory().phoneNumbers : QStringList();
}

// Drops everything up to the first blank: "+965 50001234" has it at index 4, so the text from
// index 5, "50001234", is kept. An entry without a blank is taken whole.
void SignInController::pickRememberedNumber(const QString &entry)
{
    const int blank = entry.indexOf(QLatin1Char(' '));
    setPhoneController(blank < 0 ? entry : entry.mid(blank + 1));
}

void SignInController::chooseLanguage(const QString &name)
{
    if (auto *app = ControllerRegistry::instance().findOrNull<AppController>())
        app->onPressLangButton(name);
}

// Joins the boxes in order, so "1", "2", "3", "4" give "1234". An empty box adds nothing, which
// makes the result shorter than four characters.
QString SignInController::code() const
{
    return code1Controller() + code2Controller() + code3Controller() + code4Controller();
}

void SignInController::clearCode()
{
    setCode1Controller({});
    setCode2Controller({});
    setCode3Controller({});
    setCode4Controller({});
    setCode1Filled(false);
    setCode2Filled(false);
    setCode3Filled(false);
    setCode4Filled(false);
}

// Fills the form from storage only when no phone has been typed. The dial code is taken along with
// a stored phone, never alone, and an empty stored code leaves the current one standing.
void SignInController::adoptStoredPhone()
{
    if (!phoneController().isEmpty())
        return;
    const QString phone = storage().getString(QStringLiteral("phone"));
    if (phone.isEmpty())
        return;
    setPhoneController(phone);
    const QString code = storage().getString(QStringLiteral("phone_code"));
    if (!code.isEmpty())
        setPhoneCodeController(code);
}

// ---------------------------------------------------------------- validation

bool SignInController::validateLoginForm()
{
    // Both checks run before the result is formed, so one attempt shows the errors of both fields
    // and clears those that are now valid.
    setPhoneError(Validator::validatePhone(phoneController(), phoneCodeController()));
    setPasswordError(Validator::validateLoginPassword(passwordController(), false));
    return phoneError().isEmpty() && passwordError().isEmpty();
}

// Takes the dial code as a parameter because sendCode() may be checking "+965" while
// phoneCodeController is still empty.
bool SignInController::validateOtpForm(const QString &phoneCode)
{
    setPhoneError(Validator::validatePhone(phoneController(), phoneCode));
    return phoneError().isEmpty();
}

bool SignInController::validateRegisterForm()
{
    setFirstNameError(
        Validator::validateValueSignUpForm(translate(QStringLiteral("First Name")), firstNameController()));
    setFatherNameError(
        Validator::validateValueSignUpForm(translate(QStringLiteral("Father Name")), fatherNameController()));
    setLastNameError(Validator::validateValueSignUpForm(translate(QStringLiteral("Last Name")), lastNameController()));
    setPasswordError(Validator::validateLoginPassword(passwordController(), true));
    return firstNameError().isEmpty() && fatherNameError().isEmpty() && lastNameError().isEmpty()
           && passwordError().isEmpty();
}

// ---------------------------------------------------------------- flows

QCoro::Task<> SignInController::login()
{
    if (!validateLoginForm())
        co_return;
    BotToastOverride();
    // An empty password that got through the validation is sent as "-".
    const QString password = passwordController().isEmpty() ? QStringLiteral("-") : passwordController();
    auto task = auth().loginWithPhoneNumber(password, phoneController(), phoneCodeController(), savePassword());
    auto signIn = reported(std::move(task), lcSignIn, "sign-in", Report::Message);
    co_await std::move(signIn);
    closeAllLoading();
}

QCoro::Task<> SignInController::sendCode(bool login)
{
    // Comes before the validation, so the old digits are gone even when the phone is refused.
    clearCode();
    // A registration code for an empty dial code goes to the default country.
    const QString phoneCode = !login && phoneCodeController().isEmpty() ? kDefaultCode : phoneCodeController();
    if (!validateOtpForm(phoneCode))
        co_return;
    BotToastOverride();
    auto task = login ? auth().loginOtpSend(phoneController(), phoneCode)
                      : auth().registerOtpSend(phoneController(), phoneCode);
    auto send = reported(std::move(task), lcSignIn, "code send", Report::Log);
    co_await std::move(send);
    closeAllLoading();
}

QCoro::Task<> SignInController::loginOtpSend()
{
    auto task = sendCode(true);
    co_await std::move(task);
}

QCoro::Task<> SignInController::registerOtpSend()
{
    auto task = sendCode(false);
    co_await std::move(task);
}

QCoro::Task<> SignInController::loginOtpVerify()
{
    BotToastOverride();
    auto check = reported(auth().loginOtpVerify(code(), phoneController(), phoneCodeController()), lcSignIn,
                          "code check", Report::Log);
    co_await std::move(check);
    closeAllLoading();
}

QCoro::Task<> SignInController::registerOtpVerify()
{
    // An accepted code replaces this controller while the call runs: nothing
    // below the call may touch it.
    BotToastOverride();
    auto check = reported(auth().registerOtpVerify(code(), phoneController(), phoneCodeController()), lcSignIn,
                          "registration code check", Report::Log);
    co_await std::move(check);
    closeAllLoading();
}

QCoro::Task<> SignInController::registerWithCode()
{
    // Returning here is harmless to the overlay, which is opened only after the form has passed.
    if (!validateRegisterForm())
        co_return;
    BotToastOverride();
    LocalStorageService &store = storage();
    // The phone, dial code and one-time code come from storage, not from the fields:
    // registrationVerified put a new controller in place, and its onInit() emptied them.
    auto task = auth().registerWithCode(
        store.getString(QStringLiteral("code")), fatherNameController(), firstNameController(), lastNameController(),
        passwordController(), store.getString(QStringLiteral("phone")), store.getString(QStringLiteral("phone_code")));
    auto registration = reported(std::move(task), lcSignIn, "registration", Report::Message);
    co_await std::move(registration);
    closeAllLoading();
}

QCoro::Task<> SignInController::run(Flow flow)
{
    auto task = taskFor(flow);
    co_await std::move(task);
}

// Not a coroutine itself: it calls the chosen flow and hands its task to run(). RegisterWithCode
// leaves the switch for the last return, so every path returns a task.
QCoro::Task<> SignInController::taskFor(Flow flow)
{
    switch (flow) {
    case Login: return login();
    case LoginOtpSend: return loginOtpSend();
    case LoginOtpVerify: return loginOtpVerify();
    case RegisterOtpSend: return registerOtpSend();
    case RegisterOtpVerify: return registerOtpVerify();
    case RegisterWithCode: break;
    }
    return registerWithCode();
}

// Drops the returned task. A QCoro coroutine starts at once and goes on after its Task is
// destroyed, so the caller gets control back at the first suspension.
void SignInController::start(Flow flow) { run(flow); }

// ---------------------------------------------------------------- binding

namespace SignInBinding {
// The old instance is removed before the new one is put under the same type. Pointers to the old
// controller must not be kept across this call.
void renew()
{
    auto &registry = ControllerRegistry::instance();
    registry.remove<SignInController>();
    registry.put(new SignInController);
}

void dependencies()
{
    ControllerRegistry::instance().lazyPut<SignInController>([] { return new SignInController; });
    // Session outlives the controllers and Qt cannot apply UniqueConnection to lambdas, so this
    // flag keeps repeated calls from connecting twice and sending two codes per request.
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    Session &session = Session::instance();
    // Looks the controller up when the signal arrives, since renew() may have replaced it by then;
    // with none registered the request is dropped.
    QObject::connect(&session, &Session::registerOtpRequested, [] {
        if (auto *signIn = ControllerRegistry::instance().findOrNull<SignInController>())
            signIn->registerOtpSend();
    });
    QObject::connect(&session, &Session::registrationVerified, [] { renew(); });
    QObject::connect(&session, &Session::accountDeleted, [] { renew(); });
    // The next sign-in form starts empty: the last user's password stays only when it was saved.
    QObject::connect(&session, &Session::sessionCleared, [] { renew(); });
}
} // namespace SignInBinding
