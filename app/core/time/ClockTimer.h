#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>

class Ticker;

// Runs `done` once after `delay` on the app's clock; nothing cancels it.
void afterDelay(std::chrono::milliseconds delay, std::function<void()> done);

// A one-shot timer on the app's clock, so the dialogs' delays can be driven by tests.
class ClockTimer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval MEMBER m_interval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;
    bool running() const;
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void intervalChanged();
    void runningChanged();
    void triggered();

private:
    int m_interval = 1000;
    std::unique_ptr<Ticker> m_ticker;
};
