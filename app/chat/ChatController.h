#pragma once

#include "chat/ConversationList.h"
#include "chat/VoiceMedia.h"
#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/time/Clock.h"
#include "core/utils/ImagePicker.h"
#include "models/ChatModels.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One lecture conversation for both roles (the student's with the lecture's
// teacher, the teacher's with one student): its paged history merged by id,
// the 5 s refresh, the sends with their pending uploads, voice notes, pinning,
// and the teacher inbox's lists (docs/chat.md).
class ChatController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by ChatBinding")

    Q_PROPERTY(QVariantMap chat READ chatMap NOTIFY chatChanged)
    Q_PROPERTY(RecordListModel *messages READ messagesModel CONSTANT)
    PEXA_PROPERTY(QString, lectureName, setLectureName);
    PEXA_PROPERTY(QStringList, pickedFiles, setPickedFiles);
    Q_PROPERTY(QVariantMap uploadProgress READ uploadProgressMap NOTIFY uploadProgressChanged)
    // Milliseconds; 0 while nothing is loaded.
    PEXA_PROPERTY(qint64, audioDuration, setAudioDuration) = 0;
    PEXA_PROPERTY(qint64, audioPosition, setAudioPosition) = 0;
    // VoicePlayer::State.
    PEXA_PROPERTY(int, playerState, setPlayerState) = VoicePlayer::Stopped;
    PEXA_PROPERTY(qint64, playingMessageId, setPlayingMessageId) = 0;
    PEXA_PROPERTY(bool, isVoiceMessage, setIsVoiceMessage) = false;
    PEXA_PROPERTY(bool, isRecording, setIsRecording) = false;
    PEXA_PROPERTY(bool, isAttachOpen, setIsAttachOpen) = false;
    PEXA_PROPERTY(bool, hasRecordPermission, setHasRecordPermission) = false;
    PEXA_PROPERTY(QString, voiceFileName, setVoiceFileName);
    PEXA_PROPERTY(QString, voiceFilePath, setVoiceFilePath);
    // More older messages may be asked for.
    Q_PROPERTY(bool olderAvailable READ olderAvailable NOTIFY pagingChanged)

    // The teacher inbox.
    PEXA_PROPERTY(bool, isLoadingCourses, setIsLoadingCourses) = false;
    PEXA_PROPERTY(bool, isLoadingLectures, setIsLoadingLectures) = false;
    Q_PROPERTY(RecordListModel *chatCourses READ chatCoursesModel CONSTANT)
    PEXA_PROPERTY(int, selectedCourseId, setSelectedCourseId) = 0;
    Q_PROPERTY(RecordListModel *chatLectures READ chatLecturesModel CONSTANT)
    PEXA_PROPERTY(int, selectedLectureId, setSelectedLectureId) = 0;

public:
    using Chat = models::chat::Chat;
    using Messages = models::chat::Messages;
    static constexpr int kPageSize = 10;
    static constexpr std::chrono::milliseconds kRecordDelay{700};

    explicit ChatController(QObject *parent = nullptr);
    ~ChatController() override;

    void onInit() override;
    void onClose() override;

    // ---- the conversation ----
    // Starts a conversation afresh (the page's opening): the list, the picked
    // files, the voice state and the paging emptied; replies of another one are dropped.
    void open(int lectureId, std::optional<int> studentId);
    // One page of the student's conversation, appended (ids listed already are skipped).
    QCoro::Task<> getChat(int offset, int lectureId);
    // One page of the teacher's conversation with the student; page 0 replaces the list.
    QCoro::Task<> getChatTeacher(int offset, int lectureId, int studentId);
    // The first page again: unseen messages go to the front.
    QCoro::Task<> getChatRefresh(int lectureId);
    QCoro::Task<> getChatTeacherRefresh(int lectureId, int studentId);
    // The next older page of the open conversation, unless one is on its way or none is left.
    Q_INVOKABLE void loadOlder();
    bool olderAvailable() const;
    bool pageInFlight() const { return m_pagesInFlight > 0; }
    // Whether a refresh is on its way (the poll skips a tick meanwhile).
    bool refreshInFlight() const { return m_refreshesInFlight > 0; }

    // ---- sending ----
    // The send rule: picked files first (the text is not sent), else the text.
    // True when the text was taken (sent, or files went instead); false gives it back.
    QCoro::Task<bool> addMessage(int lectureId, QString text);
    QCoro::Task<bool> addMessageTeacher(int lectureId, QString text, int studentId);
    // One file as a pending item, replaced by the server's record when its upload answers.
    QCoro::Task<> addStudentFileMessage(int lectureId, QString path);
    QCoro::Task<> sendTeacherFileMessage(int lectureId, int studentId, QString path);
    // A failed upload, once more.
    Q_INVOKABLE void retryUpload(qint64 messageId);
    Q_INVOKABLE static QString getMessageType(const QString &path);

    // ---- choosing files ----
    QCoro::Task<> pickChatFile(ImagePicker::Filter kind);
    Q_INVOKABLE void pickAudio();
    Q_INVOKABLE void pickAnyFile();
    Q_INVOKABLE void clearPickedFiles();
    // Opens or closes the attachment panel; the panel plays its steps on attachToggled.
    Q_INVOKABLE void toggleAttachAnimation();

    // ---- voice notes ----
    // The record button: the sound, then 700 ms on the clock, then a start or a cancel.
    Q_INVOKABLE void recordTapped();
    QCoro::Task<> onRecordTap();
    QCoro::Task<> startRecording();
    QCoro::Task<> cancelRecording();
    // Waits for the recorder's stop, then queues the note in pickedFiles.
    QCoro::Task<> stopRecording();
    void checkRecordPermission();
    // <data folder>/voice/<voiceFileName>.wav
    QString getVoiceFilePath() const;

    // ---- playback ----
    // The play button of a voice note.
    Q_INVOKABLE void playVoice(qint64 messageId, const QString &address);
    Q_INVOKABLE void seekVoice(double ms);
    Q_INVOKABLE void resetAudio();
    // The page is leaving: the player lets its audio go, the recorder stops.
    Q_INVOKABLE void releaseMedia();

    // ---- pinning ----
    // Flips the mark at once, then asks the server; a failed request flips it back.
    Q_INVOKABLE void pin(qint64 messageId);
    QCoro::Task<bool> pinUnpinMessage(qint64 messageId);

    // ---- the teacher inbox ----
    // The courses that have chats; with selectFirst the first one is chosen.
    // Its lectures load after a list that is not empty. A refused or missing
    // reply changes no list.
    QCoro::Task<> getChatCourses(bool selectFirst = true);
    // The lectures of selectedCourseId; a reply for a course no longer chosen is dropped.
    QCoro::Task<> getChatLectures();
    RecordList<models::chat::ChatCourse> &chatCourses() { return *m_chatCourses; }
    RecordList<models::chat::ChatLecture> &chatLectures() { return *m_chatLectures; }

    // ---- records ----
    const Chat &chat() const { return m_chat; }
    QVariantMap chatMap() const { return m_chat.toMap(); }
    ConversationList &messages() { return *m_messages; }
    RecordListModel *messagesModel() const { return m_messages.get(); }
    QVariantMap uploadProgressMap() const;
    RecordListModel *chatCoursesModel() const { return m_chatCourses.get(); }
    RecordListModel *chatLecturesModel() const { return m_chatLectures.get(); }
    VoicePlayer &player();

    // Runs `then` once after `delay` on the clock, unless `guard` is gone by then.
    static void after(QObject *guard, std::chrono::milliseconds delay, std::function<void()> then);

Q_SIGNALS:
    void chatChanged();
    void uploadProgressChanged();
    void pagingChanged();
    // The panel opens (true) or closes.
    void attachToggled(bool open);
    // The message field gives up the keyboard focus.
    void focusAwayRequested();

private:
    struct Key
    {
        int lectureId = 0;
        std::optional<int> studentId;
        bool operator==(const Key &) const = default;
    };
    enum class Kind { Page, Refresh };

    static QString path(int offset, const Key &key);
    QCoro::Task<> load(Kind kind, int offset, Key key);
    QCoro::Task<> fetch(Kind kind, int offset, Key key, int epoch);
    void applyPage(const Chat &chat, int offset, const Key &key);
    void applyRefresh(const Chat &chat, const Key &key);
    bool setAppWideIds(const Chat &chat, bool teacher);
    void setChat(Chat chat);

    QCoro::Task<bool> send(int lectureId, QString text, std::optional<int> studentId);
    QCoro::Task<> sendFile(int lectureId, std::optional<int> studentId, QString path, qint64 id);
    Messages confirmed(const Messages &data) const;
    QString ownImage() const;

    VoiceRecorder &recorder();

    Chat m_chat;
    std::unique_ptr<ConversationList> m_messages;
    std::unique_ptr<RecordList<models::chat::ChatCourse>> m_chatCourses;
    std::unique_ptr<RecordList<models::chat::ChatLecture>> m_chatLectures;

    std::optional<Key> m_key;
    int m_epoch = 0;
    int m_nextPage = 0;
    bool m_atEnd = false;
    int m_pagesInFlight = 0;
    int m_refreshesInFlight = 0;

    struct Upload
    {
        int lectureId;
        std::optional<int> studentId;
        QString path;
    };
    QHash<qint64, Upload> m_uploads;
    static qint64 s_nextLocalId;

    std::unique_ptr<VoiceRecorder> m_recorder;
    std::unique_ptr<VoicePlayer> m_player;
    std::vector<std::unique_ptr<Ticker>> m_timers;
    int m_lectureLoads = 0;
};

namespace ChatBinding {
// One ChatController, made at its first lookup, unless one is registered.
void dependencies();
} // namespace ChatBinding
