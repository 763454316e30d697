#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Keeps the display awake while a player shows: the desktop's screen saver
// inhibit call on the session bus. Without a bus (or a screen saver service)
// it does nothing.
class ScreenAwakeBackend
{
public:
    virtual ~ScreenAwakeBackend() = default;
    // A cookie for the inhibition, or nothing when it could not be made.
    virtual std::optional<uint> inhibit(const QString &reason) = 0;
    virtual void release(uint cookie) = 0;

    static ScreenAwakeBackend &instance();
    static void setInstance(ScreenAwakeBackend *backend); // nullptr restores the bus
};

// QML: `ScreenAwake { active: player is shown }`; released when inactive or destroyed.
class ScreenAwake : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    explicit ScreenAwake(QObject *parent = nullptr) : QObject(parent) {}
    ~ScreenAwake() override { setActive(false); }

    bool active() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void activeChanged();

private:
    bool m_active = false;
    std::optional<uint> m_cookie;
};
