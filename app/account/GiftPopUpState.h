#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Ticker;

// The gift pop-up's delay: 5 s on the injectable clock, then the pop-up closes
// itself (only itself) and opens the wizard step it leads to. A pop-up closed
// before then opens nothing.
class GiftPopUpState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int dialogId READ dialogId WRITE setDialogId NOTIFY changed)
    Q_PROPERTY(int nextStep READ nextStep WRITE setNextStep NOTIFY changed)

public:
    static constexpr int kDelayMs = 5000;

    explicit GiftPopUpState(QObject *parent = nullptr);
    ~GiftPopUpState() override;

    int dialogId() const { return m_dialogId; }
    void setDialogId(int id);
    int nextStep() const { return m_nextStep; }
    void setNextStep(int step);

    Q_INVOKABLE void start();
    // 1 "/AlternateData", 2 "/DateOfBirth", 3 "/Interests" (each prepared first),
    // 4 "/Profile" in place of the top page, 0 nothing.
    static void openStep(int step);

Q_SIGNALS:
    void changed();

private:
    void finish();

    int m_dialogId = 0;
    int m_nextStep = 0;
    std::unique_ptr<Ticker> m_delay;
};
