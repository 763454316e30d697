/*
 * Runs the start-up requests, keeps the server's version record and gives QML its access to the
 * teacher upload queue. The request coroutines share one pattern: fetch through NetworkService,
 * unwrap the envelope, check the fields, then store them in constans() or in members. A reply of
 * the wrong shape ends in a StartupError for whoever awaits the step. The upload methods forward
 * to UploadQueue, whose signals are passed on so that the properties here refresh.
 */
#include "core/controllers/MainController.h"

#include "core/values/Constans.h"
#include "core/values/Settings.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Session.h"

#include <QDesktopServices>
#include <QDir>
#include <QHostAddress>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrl>
#include <cmath>

Q_LOGGING_CATEGORY(lcMain, "pexa.main")

namespace {
// The fallback for a version record without hide_progress_bar. It hides the first matching node
// and does nothing when the page has none.
const QString kHideProgressBar = QStringLiteral(
    "(() => {var nodes = document.getElementsByClassName(\"ControlBar_module_controlBarWrapper__8e4f3f28\"); "
    "if(nodes.length>0){nodes[0].style.display='none';}})()");

QJsonObject envelopeOf(const QJsonValue &reply, const char *what)
{
    if (!reply.isObject())
        throw StartupError(std::string(what) + ": the reply is not an envelope");
    return reply.toObject();
}

QString requiredText(const QJsonObject &o, const char *key)
{
    // A missing key reads as undefined and fails the text test just like a wrong type. An empty
    // text passes.
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        throw StartupError(std::string("version: ") + key + " is missing or not a text");
    return v.toString();
}

// Any value's text form read as a whole number.
qint64 wholeNumber(const QJsonValue &v, const char *key)
{
    // Text must be plain digits once trimmed: " 500 " gives 500, while "5.0" fails. The JSON
    // number 5.0 is accepted and 5.5 is not. Negative numbers pass.
    bool ok = false;
    qint64 n = 0;
    if (v.isString()) {
        n = v.toString().trimmed().toLongLong(&ok);
    } else if (v.isDouble()) {
        const double d = v.toDouble();
        // The bound lies just under 2^53 (about 9.007e15), up to which a double holds every whole
        // number exactly.
        ok = std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15;
        n = qint64(d);
    }
    if (!ok)
        throw StartupError(std::string("version: ") + key + " is not a whole number");
    return n;
}

// The REST root the server hands out: https, or http on a loopback host only.
bool acceptableRoot(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}
}

MainController::MainController(QObject *parent) : Controller(parent)
{
    // A queue change can move an item from waiting to sending, so it refreshes both lists. A new
    // percentage concerns the sending list alone.
    connect(&m_uploads, &UploadQueue::queueChanged, this, &MainController::queueChanged);
    connect(&m_uploads, &UploadQueue::queueChanged, this, &MainController::sendingUploadsChanged);
    connect(&m_uploads, &UploadQueue::uploadPercentChanged, this, &MainController::uploadPercentChanged);
    connect(&m_uploads, &UploadQueue::uploadPercentChanged, this, &MainController::sendingUploadsChanged);
    connect(&m_uploads, &UploadQueue::uploadingChanged, this, [this] { setUploading(m_uploads.uploading()); });
}

MainController::~MainController() = default;

void MainController::onInit()
{
    QDir(QDir::tempPath()).mkpath(QStringLiteral("my_app"));
    // The unique connection keeps a repeated onInit from clearing twice per session end. Qt
    // supports this for member functions but not for lambdas, so the slot must stay a method.
    connect(&Session::instance(), &Session::sessionCleared, this, &MainController::clearUploads, Qt::UniqueConnection);
}

QCoro::Task<> MainController::initState()
{
    NetworkService &net = locator().get<NetworkService>();
    auto task = net.get(QStringLiteral("version/is_live?version=") + Settings::appVersion() + QStringLiteral("&system=")
                        + Settings::systemName());
    const QJsonValue reply = co_await std::move(task);
    // A missing data object becomes an empty one here, so it is reported by the is_live check
    // below.
    const QJsonObject data = envelopeOf(reply, "is_live").value(QStringLiteral("data")).toObject();
    const QJsonValue isLive = data.value(QStringLiteral("is_live"));
    const QJsonValue link = data.value(QStringLiteral("live_link"));
    if (!isLive.isBool())
        throw StartupError("is_live: is_live is missing or not a yes/no");
    if (!link.isString())
        throw StartupError("is_live: live_link is missing or not a text");
    if (!acceptableRoot(QUrl(link.toString())))
        throw StartupError("is_live: live_link is not an https address", StartupError::Reason::InsecureLink);
    // Both values are stored after the last check, so a refused link leaves the earlier flag and
    // link in place.
    constans().setIsLive(isLive.toBool());
    setLiveLink(link.toString());
}

QCoro::Task<> MainController::initVersionState()
{
    NetworkService &net = locator().get<NetworkService>();
    auto task = net.get(QStringLiteral("version?system=") + Settings::systemName() + QStringLiteral("&number=")
                        + Settings::appVersion());
    const QJsonValue reply = co_await std::move(task);
    readVersionRecord(envelopeOf(reply, "version").value(QStringLiteral("data")));
}

void MainController::readVersionRecord(const QJsonValue &data)
{
    if (!data.isObject())
        throw StartupError("version: data is not an object");
    const QJsonObject o = data.toObject();
    // Every check runs before anything is kept, so a bad record changes nothing.
    QStringList scripts;
    // The order of these keys is the index order of the scripts[0] to scripts[9] reads below. A
    // key added in the middle shifts the later scripts into the wrong setters.
    for (const char *key :
         {"play_pip_js", "check_pip_js", "hide_pip_button", "progress_bar_js", "progress_bar_alter_js", "hide_debug_js",
          "replay_button_js", "caption_button_js", "transcript_button_js", "pause_click_button_js"})
        scripts << requiredText(o, key);
    // These four must be present as texts, but their values are not kept.
    for (const char *key :
         {"show_pip_button", "hide_pip_button_and_disable", "show_pip_button_and_enable", "hide_pip_if_video_loading"})
        requiredText(o, key);
    // Leaving the key out is allowed, but an explicit null is neither undefined nor a text and
    // fails. For title and url below, null is accepted as well.
    const QJsonValue hide = o.value(QStringLiteral("hide_progress_bar"));
    if (!hide.isUndefined() && !hide.isString())
        throw StartupError("version: hide_progress_bar is not a text");
    const QJsonValue interval = o.value(QStringLiteral("hide_progress_bar_interval"));
    if (!interval.isUndefined() && !interval.isString())
        throw StartupError("version: hide_progress_bar_interval is not a text");
    for (const char *key : {"title", "url"}) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull() && !v.isString())
            throw StartupError(std::string("version: ") + key + " is not a text");
    }
    const qint64 quota = wholeNumber(o.value(QStringLiteral("max_queue_upload")), "max_queue_upload");

    // Kept as raw JSON so that a missing key stays distinct from 0; updateOffered and canSkip
    // depend on that difference.
    m_required = o.value(QStringLiteral("required"));
    m_appGoogleStoreLink = o.value(QStringLiteral("app_google_store_link"));
    m_appWindowsDirectLink = o.value(QStringLiteral("app_windows_direct_link"));
    m_appAppleStoreLink = o.value(QStringLiteral("app_apple_store_link"));
    auto &c = constans();
    c.setPlayPipJs(scripts[0]);
    c.setCheckPipJs(scripts[1]);
    c.setHidePipButton(scripts[2]);
    c.setProgressBarJs(scripts[3]);
    c.setProgressBarAlterJs(scripts[4]);
    c.setHideDebugJs(scripts[5]);
    c.setReplayButtonJs(scripts[6]);
    c.setCaptionButtonJs(scripts[7]);
    c.setTranscriptButtonJs(scripts[8]);
    c.setPauseClickButtonJs(scripts[9]);
    c.setHideProgressBar(hide.isString() ? hide.toString() : kHideProgressBar);
    // Flattened to text whatever its type: 1 becomes "1", true becomes "true", and a missing key,
    // null, list or object becomes "null".
    const QJsonValue shown = o.value(QStringLiteral("show_telmo"));
    c.setMakerLinkShown(shown.isString()   ? shown.toString()
                        : shown.isDouble() ? QString::number(shown.toDouble(), 'g', 17)
                        : shown.isBool()   ? QString::fromLatin1(shown.toBool() ? "true" : "false")
                                           : QStringLiteral("null"));
    c.setMakerLinkTitle(o.value(QStringLiteral("title")).toString());
    c.setMakerLinkUrl(o.value(QStringLiteral("url")).toString());
    // The quota is the fixed ceiling and the budget is what is left of it, so a new record starts
    // with the budget full.
    c.setMaxQueueUpload(quota);
    c.setUploadBudget(quota);
    Q_EMIT versionChanged();
}

bool MainController::updateOffered() const
{
    // Only a JSON number counts. The text "1", or a record not read yet, offers no update.
    return m_required.isDouble() && (m_required.toDouble() == 0 || m_required.toDouble() == 1);
}

QCoro::Task<> MainController::generateDeviceNumber()
{
    NetworkService &net = locator().get<NetworkService>();
    auto task = net.get(QStringLiteral("generate_device_number"));
    const QJsonValue reply = co_await std::move(task);
    const QJsonObject o = envelopeOf(reply, "generate_device_number");
    // toBool gives false for anything but a JSON true, so a missing flag or the text "true" also
    // ends here, with the stored number untouched and no error raised.
    if (o.value(QStringLiteral("success")).toBool() != true)
        co_return;
    const QJsonValue data = o.value(QStringLiteral("data"));
    const QString number = data.isString() ? data.toString() : QString::number(data.toDouble(), 'g', 17);
    constans().setDeviceNumber(number);
    locator().get<LocalStorageService>().saveToDisk(QStringLiteral("device_number"), number);
}

QCoro::Task<> MainController::getNumbersHistory()
{
    NetworkService &net = locator().get<NetworkService>();
    // The device number goes into the query, so it has to be in constans() before this is called.
    auto task = net.getReply(QStringLiteral("phone_numbers?device_number=") + constans().deviceNumber());
    const ApiReply reply = co_await std::move(task);
    const QJsonObject o = envelopeOf(reply.json(), "phone_numbers");
    // An empty object is not an error: the earlier history stays and no signal is sent.
    if (o.isEmpty())
        co_return;
    auto read = reply.record<models::profile::NumberHistory>();
    if (!read.ok())
        throw StartupError(("phone_numbers: " + read.error).toStdString());
    m_numberHistory = std::move(*read.value);
    Q_EMIT numberHistoryChanged();
}

bool MainController::openDownloadLink()
{
    const QUrl url(m_appWindowsDirectLink.toString());
    // openUrl hands the address to whatever program the system has registered for its scheme, so
    // file: and custom schemes must be stopped here. Plain http is accepted for any host, unlike
    // in acceptableRoot.
    if (!m_appWindowsDirectLink.isString() || !url.isValid()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) || url.host().isEmpty()) {
        qCWarning(lcMain) << "download link ignored: not an http(s) address";
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool MainController::canSkip() const { return m_required.isDouble() && m_required.toDouble() == 0; }

void MainController::skipUpdate()
{
    // QML can call this at any time, so the rule is checked again here: with required at 1 the
    // call does nothing.
    if (!canSkip())
        return;
    auto &c = constans();
    // An incomplete selection comes before the role, so a user with role 2 who still has an empty
    // selection goes to the level choice and not to the teacher home page.
    if (c.anySelectionEmpty())
        Session::instance().toLevelChoice();
    else if (c.roleId() == 2)
        Router::instance().offAllNamed(routes::homePageTeacher);
    else
        Router::instance().offAllNamed(routes::home);
}

// ---------------------------------------------------------------- upload queue

QString MainController::nextCreateId() { return m_uploads.nextCreateId(); }

bool MainController::addUpload(const models::teacher::UploadFileModel &item) { return m_uploads.addUpload(item); }

QCoro::Task<> MainController::uploadInIos() { return m_uploads.uploadInIos(); }

QCoro::Task<> MainController::uploadInIosQueue(QueueItem entry) { return m_uploads.uploadInIosQueue(std::move(entry)); }

void MainController::sizeHandler(qint64 size, bool add) { m_uploads.sizeHandler(size, add); }

void MainController::clearUploads() { m_uploads.clearUploads(); }

// The sender is static in UploadQueue, so this affects every queue in the process, from the next
// upload that starts.
void MainController::setSender(Sender s) { UploadQueue::setSender(std::move(s)); }

QCoro::Task<MainController::UploadOutcome>
MainController::callbackBacckgroundMethod(models::teacher::UploadFileModel item, UploadQueue::Progress progress)
{
    return UploadQueue::callbackBacckgroundMethod(std::move(item), std::move(progress));
}
