/*
 * Runs the shown conversation, its outgoing messages and voice notes, and the course and lecture
 * lists of the teacher inbox. Messages stand newest first: older pages are appended, refreshes and
 * sent messages go in at the front. m_key names the conversation and m_epoch counts its changes,
 * so a reply asked for under an earlier epoch is dropped. A file gets a local row at once, which
 * the upload's result later replaces, removes or marks as failed. A finished recording becomes a
 * picked file, and send() uploads it like the others.
 */
#include "chat/ChatController.h"

#include "account/MyDrawerController.h"
#include "chat/ChatLog.h"
#include "chat/ChatRules.h"
#include "core/services/FileDownload.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/values/Settings.h"
#include "core/widgets/Overlay.h"
#include "models/UserModels.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSet>

Q_LOGGING_CATEGORY(lcChat, "pexa.chat")

qint64 ChatController::s_nextLocalId = -1;

namespace {
NetworkService &net() { return locator().get<NetworkService>(); }
} // namespace

ChatController::ChatController(QObject *parent)
    : Controller(parent), m_messages(std::make_unique<ConversationList>()),
      m_chatCourses(std::make_unique<RecordList<models::chat::ChatCourse>>()),
      m_chatLectures(std::make_unique<RecordList<models::chat::ChatLecture>>())
{}

ChatController::~ChatController() = default;

void ChatController::onInit() { m_messages->clear(); }

void ChatController::onClose() { releaseMedia(); }

// ---------------------------------------------------------------- the conversation

void ChatController::open(int lectureId, std::optional<int> studentId)
{
    m_key = Key{lectureId, studentId};
    // The new epoch makes loads that are still running stale: fetch() drops their replies, and
    // load() no longer counts them down. That is why both in-flight counters can start again at 0
    // here.
    ++m_epoch;
    m_nextPage = 0;
    m_atEnd = false;
    m_pagesInFlight = 0;
    m_refreshesInFlight = 0;
    m_messages->clear();
    setPickedFiles({});
    setIsVoiceMessage(false);
    setIsRecording(false);
    setIsAttachOpen(false);
    resetAudio();
    Q_EMIT pagingChanged();
}

// The offset counts pages, not messages, as applyPage() moves on by one per page. Page 2 of
// lecture 7 with student 31 ends in "offset=2&lecture_id=7&student_id=31"; without a student the
// last part is left out.
QString ChatController::path(int offset, const Key &key)
{
    QString p =
        QStringLiteral("user/messages?limit=%1&offset=%2&lecture_id=%3").arg(kPageSize).arg(offset).arg(key.lectureId);
    if (key.studentId)
        p += QStringLiteral("&student_id=%1").arg(*key.studentId);
    return p;
}

QCoro::Task<> ChatController::getChat(int offset, int lectureId)
{
    return load(Kind::Page, offset, Key{lectureId, {}});
}

QCoro::Task<> ChatController::getChatTeacher(int offset, int lectureId, int studentId)
{
    return load(Kind::Page, offset, Key{lectureId, studentId});
}

QCoro::Task<> ChatController::getChatRefresh(int lectureId) { return load(Kind::Refresh, 0, Key{lectureId, {}}); }

QCoro::Task<> ChatController::getChatTeacherRefresh(int lectureId, int studentId)
{
    return load(Kind::Refresh, 0, Key{lectureId, studentId});
}

// Page and refresh loads both pass through here. A refresh, or a page other than the first, never
// switches a conversation that is already set: for another key it ends without a request. With no
// key set yet, whatever is asked for first becomes the shown conversation.
QCoro::Task<> ChatController::load(Kind kind, int offset, Key key)
{
    // The first page of another conversation makes it the shown one.
    if (!m_key || (kind == Kind::Page && offset == 0 && !(*m_key == key))) {
        m_key = key;
        ++m_epoch;
        m_nextPage = 0;
        m_atEnd = false;
    }
    if (!(*m_key == key)) {
        qCDebug(lcChat) << "a conversation that is not shown is not asked for";
        co_return;
    }
    int &inFlight = kind == Kind::Page ? m_pagesInFlight : m_refreshesInFlight;
    ++inFlight;
    // Kept from before the wait, since m_epoch may move while the request runs. The counter is
    // lowered only if the epoch is still the same; otherwise a load from before open() would take
    // away the count of a newer one.
    const int epoch = m_epoch;
    QPointer<ChatController> self(this);
    auto t = reported(fetch(kind, offset, key, epoch), lcChat, kind == Kind::Page ? "chat page" : "chat refresh",
                      Report::Log);
    co_await std::move(t);
    if (!self)
        co_return;
    if (epoch == m_epoch) {
        // The counter is picked again after the wait, once the controller is known to be alive.
        int &after = kind == Kind::Page ? m_pagesInFlight : m_refreshesInFlight;
        after = std::max(0, after - 1);
    }
    Q_EMIT pagingChanged();
}

QCoro::Task<> ChatController::fetch(Kind kind, int offset, Key key, int epoch)
{
    QPointer<ChatController> self(this);
    auto request = net().getwithTokenReply(path(offset, key));
    const std::optional<ApiReply> reply = co_await std::move(request);
    // A failed request changes nothing, so m_nextPage stays where it was and loadOlder() can ask
    // for the same page again.
    if (!self || !reply || !reply->succeeded())
        co_return;
    // The key alone is not enough: reopening the same conversation gives an equal key but a new
    // epoch, and the old reply must not go into the list that open() has cleared.
    if (epoch != m_epoch || !m_key || !(*m_key == key)) {
        qCDebug(lcChat) << "a reply of a conversation no longer shown was dropped";
        co_return;
    }
    const auto read = reply->record<Chat>();
    if (!read.ok())
        co_return;
    if (kind == Kind::Page)
        applyPage(*read.value, offset, key);
    else
        applyRefresh(*read.value, key);
}

// Writes all three ids or none. A false result makes applyPage() leave the list and the paging
// state as they are. Teacher and student conversations write to separate sets of ids.
bool ChatController::setAppWideIds(const Chat &chat, bool teacher)
{
    const auto &l = chat.lecture;
    if (!l.id || !l.courseId || !l.subCourseId)
        return false;
    Constans &c = constans();
    if (teacher) {
        c.setTeacherLectureId(int(*l.id));
        c.setTeacherSubCourseId(int(*l.subCourseId));
        c.setTeacherCourseId(int(*l.courseId));
    } else {
        c.setCurrentCourseId(int(*l.courseId));
        c.setCurrentSubCourseId(int(*l.subCourseId));
        c.setCurrentLectureId(int(*l.id));
    }
    return true;
}

void ChatController::setChat(Chat chat)
{
    m_chat = std::move(chat);
    Q_EMIT chatChanged();
}

// A key with a student id means the teacher's side. There the first page replaces the list, while
// later pages, and all pages on the student's side, add only messages whose id is not listed yet.
void ChatController::applyPage(const Chat &chat, int offset, const Key &key)
{
    const bool teacher = key.studentId.has_value();
    setChat(chat);
    if (!setAppWideIds(chat, teacher) || !chat.messages)
        return;
    const QList<Messages> &page = *chat.messages;
    if (teacher) {
        // A teacher page needs a total that is at least its own size. With 20 messages and a total
        // of 12, or with no total, the page is not applied and the paging stays put.
        if (!chat.total || *chat.total < page.size())
            return;
        if (offset == 0)
            m_messages->refresh(page);
    }
    if (!teacher || offset != 0) {
        // Pages shift when new messages arrive: after one new message, the last entry of page 0
        // comes again as the first of page 1. The set of listed ids keeps it from showing twice.
        // Messages without an id cannot be compared and are added as they are.
        QSet<qint64> listed;
        for (const Messages &m : m_messages->records())
            if (m.id)
                listed.insert(*m.id);
        QList<Messages> fresh;
        for (const Messages &m : page)
            if (!m.id || !listed.contains(*m.id))
                fresh.append(m);
        m_messages->append(fresh);
    }
    // Loading an earlier page again must not move the paging back: with m_nextPage at 3, a reload
    // of page 0 gives max(3, 1) and leaves 3.
    m_nextPage = std::max(m_nextPage, offset + 1);
    // A page that is not full is the last one. The total also ends the paging when the last page
    // happens to be exactly full, which saves a request for an empty page.
    if (page.size() < kPageSize || (chat.total && m_messages->count() >= *chat.total))
        m_atEnd = true;
}

// Brings in what is new without touching the paging state. Unseen messages are collected in the
// server's order and go in front together, so they keep that order among themselves.
void ChatController::applyRefresh(const Chat &chat, const Key &key)
{
    setChat(chat);
    setLectureName(chat.lecture.name.translated());
    if (!chat.messages)
        return;
    const bool teacher = key.studentId.has_value();
    QList<Messages> unseen;
    for (const Messages &m : *chat.messages) {
        const int row = m.id ? m_messages->indexOfId(m.id) : -1;
        if (row < 0) {
            // A message already listed is left as it is, except that on the teacher's side a file
            // that was missing in the row is filled in from the reply.
            unseen.append(m);
        } else if (teacher && !m_messages->at(row).file && m.file) {
            m_messages->update(row, [&m](Messages &shown) { shown.file = m.file; });
        }
    }
    m_messages->prepend(unseen);
}

void ChatController::loadOlder()
{
    if (!olderAvailable())
        return;
    if (m_key->studentId)
        detach(getChatTeacher(m_nextPage, m_key->lectureId, *m_key->studentId), lcChat, "older chat page", Report::Log);
    else
        detach(getChat(m_nextPage, m_key->lectureId), lcChat, "older chat page", Report::Log);
}

// m_nextPage is above 0 only after a page has been applied, so older pages wait for the first one.
// The in-flight check keeps repeated scroll events from asking for the same page twice. The key
// check comes first, and loadOlder() relies on it when it reads m_key.
bool ChatController::olderAvailable() const { return m_key && m_nextPage > 0 && !m_atEnd && m_pagesInFlight == 0; }

// ---------------------------------------------------------------- sending

QString ChatController::getMessageType(const QString &path) { return chat::messageType(path); }

QString ChatController::ownImage() const
{
    auto *drawer = ControllerRegistry::instance().findOrNull<MyDrawerController>();
    return drawer ? drawer->shortProfile().image.value_or(QString()) : QString();
}

// Rebuilds the server's message as an own one, with the picture from the drawer's profile. The
// picture is empty while no drawer controller is registered.
ChatController::Messages ChatController::confirmed(const Messages &data) const
{
    return Messages::local(data.id, data.message, ownImage(), data.createdAt, data.file, data.type, data.fileName);
}

QCoro::Task<bool> ChatController::addMessage(int lectureId, QString text)
{
    return send(lectureId, std::move(text), {});
}

QCoro::Task<bool> ChatController::addMessageTeacher(int lectureId, QString text, int studentId)
{
    return send(lectureId, std::move(text), studentId);
}

// Picked files take precedence: each becomes its own upload, and the text is not part of them. In
// that case true means that the uploads were started, not that they arrived. For a text, true
// means that the server accepted it and its reply could be read.
QCoro::Task<bool> ChatController::send(int lectureId, QString text, std::optional<int> studentId)
{
    if (!m_pickedFiles.isEmpty()) {
        // Copied before the member is cleared, since the loop still needs the paths. Clearing
        // first also keeps a second tap on send from uploading the same files again.
        const QStringList files = m_pickedFiles;
        setPickedFiles({});
        setIsVoiceMessage(false);
        for (const QString &file : files) {
            if (studentId)
                detach(sendTeacherFileMessage(lectureId, *studentId, file), lcChat, "file message", Report::Log);
            else
                detach(addStudentFileMessage(lectureId, file), lcChat, "file message", Report::Log);
        }
        co_return true;
    }
    JsonBody body{{QStringLiteral("lecture_id"), lectureId}, {QStringLiteral("message"), text}};
    if (studentId)
        body.insert(QStringLiteral("student_id"), *studentId);
    QPointer<ChatController> self(this);
    auto request = reported(net().postwithtokenReply(QStringLiteral("user/send_message"), body), lcChat, "text message",
                            Report::Message);
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!self || !reply || !reply->succeeded())
        co_return false;
    const auto data = reply->record<Messages>();
    if (!data.ok())
        co_return false;
    // A refresh during the request may have listed this message already, so it is inserted only if
    // its id is not there. A reply without an id cannot be looked up and is inserted.
    if (!data.value->id || m_messages->indexOfId(data.value->id) < 0)
        m_messages->insert(0, confirmed(*data.value));
    co_return true;
}

QCoro::Task<> ChatController::addStudentFileMessage(int lectureId, QString path)
{
    // Local ids count down from -1, so the first two files get -1 and -2 and stay apart from
    // positive server ids.
    const qint64 id = s_nextLocalId--;
    return sendFile(lectureId, {}, std::move(path), id);
}

QCoro::Task<> ChatController::sendTeacherFileMessage(int lectureId, int studentId, QString path)
{
    const qint64 id = s_nextLocalId--;
    return sendFile(lectureId, studentId, std::move(path), id);
}

// Serves first attempts and retries alike. The id ties together the row, its progress, its failed
// mark and the entry in m_uploads, so a retry has to pass the same one.
QCoro::Task<> ChatController::sendFile(int lectureId, std::optional<int> studentId, QString path, qint64 id)
{
    const QString type = chat::messageType(path);
    const QString name = chat::baseName(path);
    // Remembered before the upload starts and removed only on success, which gives retryUpload()
    // the target and the path after a failure.
    m_uploads.insert(id, Upload{lectureId, studentId, path});
    m_messages->setFailed(id, false);
    m_messages->setProgress(id, 1);
    // On a retry the row is still listed under this id and is used again; only a first attempt
    // adds one.
    if (m_messages->indexOfId(std::optional<qint64>(id)) < 0)
        m_messages->insert(0, Messages::local(id, QString(), ownImage(), chat::localIsoNow(), path, type, name));
    Q_EMIT uploadProgressChanged();

    NetworkService::Fields fields{{QStringLiteral("lecture_id"), QString::number(lectureId)},
                                  {QStringLiteral("type"), type}};
    if (studentId)
        fields.append({QStringLiteral("student_id"), QString::number(*studentId)});
    fields.append({QStringLiteral("filename"), name});

    QPointer<ChatController> self(this);
    // The upload may outlast the controller, so the callback holds a QPointer and not a bare this.
    auto progress = [self, id](double percent) {
        if (!self)
            return;
        self->m_messages->setProgress(id, percent);
        Q_EMIT self->uploadProgressChanged();
    };
    auto upload = reported(net().uploadFileReply(progress, fields, path), lcChat, "file upload", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(upload);
    if (!self)
        co_return;
    std::optional<Messages> data;
    if (reply && reply->succeeded()) {
        auto read = reply->record<Messages>();
        if (read.ok())
            data = *read.value;
    }
    // Looked up only now, because messages that arrived during the upload may have moved the row.
    // It is -1 when the list was cleared meanwhile, for example by open(), and then a successful
    // upload has no row to replace.
    const int row = m_messages->indexOfId(std::optional<qint64>(id));
    if (!data) {
        qCWarning(lcChat) << "a file message was not sent";
        // The row stays in the list with its failed mark, which retryUpload() checks before it
        // starts again.
        m_messages->setFailed(id, true);
        showCustomSnackBar(translate(QStringLiteral("The file was not sent")));
        co_return;
    }
    m_uploads.remove(id);
    if (row < 0)
        co_return;
    // A refresh may have brought the confirmed message first.
    if (data->id && m_messages->indexOfId(data->id) >= 0)
        m_messages->removeAt(row);
    else
        m_messages->replace(row, confirmed(*data));
}

void ChatController::retryUpload(qint64 messageId)
{
    // Only a failed upload can be repeated. sendFile() clears the mark when it starts, so a second
    // tap during the retry does nothing.
    if (!m_messages->isFailed(messageId) || !m_uploads.contains(messageId))
        return;
    const Upload u = m_uploads.value(messageId);
    detach(sendFile(u.lectureId, u.studentId, u.path, messageId), lcChat, "file upload", Report::Log);
}

QVariantMap ChatController::uploadProgressMap() const
{
    QVariantMap out;
    // The keys of a QVariantMap are strings, so the local id -3 is found under "-3".
    for (auto it = m_messages->progress().begin(); it != m_messages->progress().end(); ++it)
        out.insert(QString::number(it.key()), it.value());
    return out;
}

// ---------------------------------------------------------------- choosing files

QCoro::Task<> ChatController::pickChatFile(ImagePicker::Filter kind)
{
    if (m_isAttachOpen)
        toggleAttachAnimation();
    QPointer<ChatController> self(this);
    auto pick = ImagePicker::instance().pickFiles(kind);
    const QStringList paths = co_await std::move(pick);
    // A cancelled pick returns no paths and leaves the earlier selection in place.
    if (!self || paths.isEmpty())
        co_return;
    setPickedFiles(paths);
    setIsVoiceMessage(false);
    // Checked again because the attach panel may have been opened while the picker was waiting.
    if (m_isAttachOpen)
        toggleAttachAnimation();
}

void ChatController::pickAudio() { detach(pickChatFile(ImagePicker::Filter::Audio), lcChat, "file pick", Report::Log); }

void ChatController::pickAnyFile() { detach(pickChatFile(ImagePicker::Filter::Any), lcChat, "file pick", Report::Log); }

void ChatController::clearPickedFiles()
{
    setPickedFiles({});
    setIsVoiceMessage(false);
}

void ChatController::toggleAttachAnimation()
{
    Q_EMIT focusAwayRequested();
    setIsAttachOpen(!m_isAttachOpen);
    Q_EMIT attachToggled(m_isAttachOpen);
}

// ---------------------------------------------------------------- voice notes

VoiceRecorder &ChatController::recorder()
{
    if (!m_recorder)
        m_recorder = VoiceRecorder::create();
    return *m_recorder;
}

// Created on first use, with its signals connected in the same step, so later calls return the
// same player and connect nothing twice. The duration, position and state properties follow the
// player through these connections.
VoicePlayer &ChatController::player()
{
    if (!m_player) {
        m_player = VoicePlayer::create();
        connect(m_player.get(), &VoicePlayer::durationChanged, this, &ChatController::setAudioDuration);
        connect(m_player.get(), &VoicePlayer::positionChanged, this, &ChatController::setAudioPosition);
        connect(m_player.get(), &VoicePlayer::stateChanged, this, &ChatController::setPlayerState);
        connect(m_player.get(), &VoicePlayer::errorOccurred, this,
                [](const QString &message) { qCWarning(lcChat).noquote() << "voice player:" << message; });
    }
    return *m_player;
}

// Makes a single shot out of a repeating ticker. The callback must reach the ticker that every()
// returns only after taking the callback, so both share a slot on the heap. The first tick empties
// and deletes that slot and stops the ticker, and then() runs only if the guard still exists.
void ChatController::after(QObject *guard, std::chrono::milliseconds delay, std::function<void()> then)
{
    auto *slot = new std::unique_ptr<Ticker>;
    QPointer<QObject> alive(guard);
    *slot = Clock::instance().every(delay, [alive, slot, then = std::move(then)] {
        // Moved into a local, so the ticker lives until then() has returned and is released at the
        // end of this tick.
        std::unique_ptr<Ticker> mine = std::move(*slot);
        delete slot;
        if (mine)
            mine->stop();
        if (alive)
            then();
    });
}

void ChatController::recordTapped() { detach(onRecordTap(), lcChat, "record button", Report::Log); }

// One button starts and cancels. The start sound is awaited before the delay begins, and a sound
// that fails does not stop the recording. With files already picked the tap does nothing.
QCoro::Task<> ChatController::onRecordTap()
{
    if (!m_pickedFiles.isEmpty())
        co_return;
    QPointer<ChatController> self(this);
    if (!m_isRecording) {
        auto sound = player().playSound(QUrl(QStringLiteral("qrc:/assets/sounds/record3.wav")));
        const bool played = co_await std::move(sound);
        if (!self)
            co_return;
        if (!played)
            qCDebug(lcChat) << "the record sound did not play";
    }
    // Whether to start or cancel is decided when the delay ends, not at the tap, so it follows the
    // recording state of that moment.
    after(this, kRecordDelay, [this] {
        if (m_isRecording)
            detach(cancelRecording(), lcChat, "recording cancel", Report::Log);
        else
            detach(startRecording(), lcChat, "recording start", Report::Log);
    });
}

void ChatController::checkRecordPermission() { setHasRecordPermission(recorder().hasMicrophone()); }

QString ChatController::getVoiceFilePath() const
{
    return QDir(Settings::dataDir() + QStringLiteral("/voice")).filePath(m_voiceFileName + QStringLiteral(".wav"));
}

QCoro::Task<> ChatController::startRecording()
{
    Q_EMIT focusAwayRequested();
    if (m_isAttachOpen)
        toggleAttachAnimation();
    // Checked again, since files may have been picked or a recording started during the sound and
    // the delay.
    if (!m_pickedFiles.isEmpty() || m_isRecording)
        co_return;
    checkRecordPermission();
    if (!m_hasRecordPermission) {
        showCustomSnackBar(translate(QStringLiteral("No microphone was found")));
        co_return;
    }
    // The time in milliseconds names the file, so recordings begun at different times do not
    // overwrite each other.
    setVoiceFileName(QString::number(Clock::instance().now().toMSecsSinceEpoch()));
    const QString file = getVoiceFilePath();
    setVoiceFilePath(file);
    // The voice folder may not exist yet, and mkpath() creates it with its parents before the
    // recorder gets the path.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QPointer<ChatController> self(this);
    auto start = recorder().start(file);
    const bool started = co_await std::move(start);
    if (!self)
        co_return;
    if (!started) {
        const QString why = recorder().errorString();
        qCWarning(lcChat).noquote() << "recording failed:" << (why.isEmpty() ? QStringLiteral("Unhandled error") : why);
        showCustomSnackBar(translate(QStringLiteral("Recording could not start")));
        co_return;
    }
    // Set only after the recorder has really started, so a failed start leaves the button ready
    // for another try.
    setIsRecording(true);
}

QCoro::Task<> ChatController::cancelRecording()
{
    setIsRecording(false);
    QPointer<ChatController> self(this);
    auto stop = recorder().stop();
    co_await std::move(stop);
    if (!self)
        co_return;
    // Removed only after the recorder has stopped, so that it is no longer writing to the file.
    if (!m_voiceFilePath.isEmpty())
        QFile::remove(m_voiceFilePath);
}

QCoro::Task<> ChatController::stopRecording()
{
    QPointer<ChatController> self(this);
    auto stop = recorder().stop();
    co_await std::move(stop);
    if (!self)
        co_return;
    setIsVoiceMessage(true);
    // The recording takes the place of any picked files, and the next send() uploads it. This
    // waits for the recorder to stop, so the file is not offered while it is still being written.
    setPickedFiles({m_voiceFilePath});
    setIsRecording(false);
}

// ---------------------------------------------------------------- playback

void ChatController::playVoice(qint64 messageId, const QString &address)
{
    if (m_isRecording)
        return;
    VoicePlayer &p = player();
    // A tap on the message that is already loaded pauses or resumes it and keeps its position. An
    // id of 0 stands for no message, as resetAudio() sets it, so it never counts as the same one.
    if (m_playingMessageId == messageId && messageId != 0) {
        if (m_playerState == VoicePlayer::Playing)
            p.pause();
        else
            p.play();
        return;
    }
    resetAudio();
    const QUrl url(address);
    if (!FileDownload::addressAllowed(url))
        qCWarning(lcChat) << "a voice note at an address that is not allowed was not played";
    else if (!p.setSource(url))
        qCWarning(lcChat) << "the voice note could not be loaded";
    setPlayingMessageId(messageId);
    p.play();
}

void ChatController::seekVoice(double ms)
{
    if (m_player)
        m_player->seek(qint64(ms));
}

void ChatController::resetAudio()
{
    setAudioDuration(0);
    setAudioPosition(0);
    setPlayingMessageId(0);
}

// onClose() cannot wait, so the recorder's stop runs detached. The recording flag falls before it,
// and the player is released without creating one that was never used.
void ChatController::releaseMedia()
{
    if (m_player)
        m_player->release();
    setPlayerState(VoicePlayer::Stopped);
    if (m_recorder && m_isRecording) {
        setIsRecording(false);
        detach(m_recorder->stop(), lcChat, "recorder stop", Report::Log);
    }
}

// ---------------------------------------------------------------- pinning

void ChatController::pin(qint64 messageId)
{
    const int row = m_messages->indexOfId(std::optional<qint64>(messageId));
    if (row < 0)
        return;
    // The mark flips before the server answers, so the tap shows at once; pinUnpinMessage() flips
    // it back if the request fails. Values other than 1 count as unpinned and become 1.
    m_messages->update(row, [](Messages &m) { m.pinned = m.pinned == 1 ? 0 : 1; });
    detach(pinUnpinMessage(messageId), lcChat, "pin", Report::Log);
}

QCoro::Task<bool> ChatController::pinUnpinMessage(qint64 messageId)
{
    QPointer<ChatController> self(this);
    auto request = reported(net().postwithtokenReply(QStringLiteral("teacher/chats/pin_message"),
                                                     JsonBody{{QStringLiteral("message_id"), messageId}}),
                            lcChat, "pin", Report::Message);
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!self)
        co_return false;
    if (reply && reply->succeeded())
        co_return true;
    // The request toggles: undone here, the mark shows what the server holds.
    const int row = m_messages->indexOfId(std::optional<qint64>(messageId));
    if (row >= 0)
        m_messages->update(row, [](Messages &m) { m.pinned = m.pinned == 1 ? 0 : 1; });
    co_return false;
}

// ---------------------------------------------------------------- the teacher inbox

QCoro::Task<> ChatController::getChatCourses(bool selectFirst)
{
    setIsLoadingCourses(true);
    QPointer<ChatController> self(this);
    auto request = reported(net().getwithTokenReply(QStringLiteral("teacher/chats/courses")), lcChat, "chat courses",
                            Report::Message);
    const auto reply = co_await std::move(request);
    if (!self)
        co_return;
    // Set up only after the check on self, because it uses this. From here on each return lowers
    // the loading flag, including the ones for a failed or unreadable reply.
    const auto done = finally([this] { setIsLoadingCourses(false); });
    if (!reply || !reply->succeeded())
        co_return;
    auto read = reply->record<QList<models::chat::ChatCourse>>();
    if (!read.ok())
        co_return;
    m_chatCourses->refresh(*read.value);
    // An empty answer clears the courses but leaves the selected course and the lecture list as
    // they are, and no lectures are asked for.
    if (read.value->isEmpty())
        co_return;
    // Must come before getChatLectures(), which loads for the selected course. With false the
    // earlier choice stays and its lectures load again.
    if (selectFirst)
        setSelectedCourseId(int(read.value->first().id.value_or(0)));
    detach(getChatLectures(), lcChat, "chat lectures", Report::Log);
}

QCoro::Task<> ChatController::getChatLectures()
{
    // Kept for the comparison after the wait, since a tap on another course changes
    // m_selectedCourseId while this request runs.
    const int courseId = m_selectedCourseId;
    ++m_lectureLoads;
    setIsLoadingLectures(true);
    QPointer<ChatController> self(this);
    auto request = reported(
        net().getwithTokenReply(QStringLiteral("teacher/chats/lectures_by_course_id?course_id=%1").arg(courseId)),
        lcChat, "chat lectures", Report::Message);
    const auto reply = co_await std::move(request);
    if (!self)
        co_return;
    // Loads can overlap, so the flag follows a count. With two running, the first to end lowers it
    // from 2 to 1 and the flag stays true until the second ends.
    const auto done = finally([this] {
        m_lectureLoads = std::max(0, m_lectureLoads - 1);
        setIsLoadingLectures(m_lectureLoads > 0);
    });
    if (!reply || !reply->succeeded())
        co_return;
    // A chip tapped meanwhile: these lectures belong to a course no longer shown.
    if (courseId != m_selectedCourseId)
        co_return;
    auto read = reply->record<QList<models::chat::ChatLecture>>();
    if (read.ok())
        m_chatLectures->refresh(*read.value);
}

// ---------------------------------------------------------------- binding

namespace ChatBinding {
// Registers a factory rather than a controller. AllChatsState looks in the same registry for this
// type, so the inbox works on the shared controller.
void dependencies()
{
    ControllerRegistry::instance().lazyPut<ChatController>([] { return new ChatController; });
}
} // namespace ChatBinding
