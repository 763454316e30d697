#pragma once

#include "core/state/Controller.h"
#include "core/time/Clock.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>

// The live broadcast's state: the countdown before sending, the elapsed clock
// and the flags the screen shows. Its timers run on Clock::instance().
class ZavLiveStreamingController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the start-up decision")
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds NOTIFY elapsedSecondsChanged)
    Q_PROPERTY(bool isPreviewing READ isPreviewing WRITE setIsPreviewing NOTIFY isPreviewingChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedTextChanged)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY isStreamingChanged)
public:
    // The action at the end of the countdown; the clock starts when it gives true.
    using StartAction = std::function<QCoro::Task<bool>()>;

    explicit ZavLiveStreamingController(QObject *parent = nullptr);
    ~ZavLiveStreamingController() override;

    int elapsedSeconds() const { return m_elapsedSeconds; }
    bool isPreviewing() const { return m_isPreviewing; }
    void setIsPreviewing(bool value);
    QString elapsedText() const { return m_elapsedText; }
    int countdown() const { return m_countdown; }
    bool isStreaming() const { return m_isStreaming; }
    bool hasElapsedTimer() const { return m_elapsedTimer != nullptr; }
    bool hasCountdownTimer() const { return m_countdownTimer != nullptr; }

    Q_INVOKABLE void resetData();
    void startCountDown(StartAction action);
    void startTimer();
    // Cancels and clears both timers (and a start action still on its way).
    void cancelTimers();
    // Hours (not capped at two digits), minutes and seconds, each at least two digits.
    static QString formatDuration(std::chrono::seconds duration);
    Q_INVOKABLE static QString formatDuration(int seconds) { return formatDuration(std::chrono::seconds(seconds)); }
    // Closes the live video on the server under the loading overlay; true on `success`.
    // A transport failure closes the overlay and is thrown on.
    QCoro::Task<bool> stopLiveApi(int id);

Q_SIGNALS:
    void elapsedSecondsChanged();
    void isPreviewingChanged();
    void elapsedTextChanged();
    void countdownChanged();
    void isStreamingChanged();

private:
    void setCountdown(int value);
    void setIsStreaming(bool value);
    void setElapsed(int seconds, const QString &text);
    QCoro::Task<> runAction(StartAction action, int generation);

    int m_elapsedSeconds = 0;
    bool m_isPreviewing = false;
    QString m_elapsedText;
    int m_countdown = 5;
    bool m_isStreaming = false;
    std::unique_ptr<Ticker> m_elapsedTimer;
    std::unique_ptr<Ticker> m_countdownTimer; // the 1 s ticks, then the 0.5 s hold at 0
    int m_generation = 0;                     // moves on every cancel, so a late start action starts no clock
};
