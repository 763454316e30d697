#pragma once

#include "account/SignInController.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Ticker;

// The code page's four boxes and its resend countdown. The digits live in
// SignInController; this model applies the box rules of CodeBoxes (digits
// only, the last one kept, a paste into box 1 spread over the boxes) and box
// 4's latch, and counts down on the injectable clock.
class CodeEntry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SignInController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // True: the login by code; false: the registration.
    Q_PROPERTY(bool login READ login WRITE setLogin NOTIFY loginChanged)
    Q_PROPERTY(int remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(bool canResend READ canResend NOTIFY remainingChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY remainingChanged)

public:
    explicit CodeEntry(QObject *parent = nullptr);
    ~CodeEntry() override;

    SignInController *controller() const { return m_controller; }
    void setController(SignInController *c);
    bool login() const { return m_login; }
    void setLogin(bool login);

    // Starts the countdown of the page on top of the stack. A page built again
    // for the same route (a language change) keeps the end time it had.
    Q_INVOKABLE void begin(int seconds);
    int remaining() const { return m_remaining; }
    bool canResend() const { return m_remaining <= 0; }
    QString timeText() const;
    // "02: 05" in English, "05 : 02" in Arabic (seconds first).
    static QString timeText(int seconds, const QString &language);

    // A change the user made to box 1…4.
    Q_INVOKABLE void edit(int box, const QString &text) { change(box, text); }
    QCoro::Task<> change(int box, QString text);
    // "Next" and box 4's keyboard action: the verification of the mode, without the latch.
    Q_INVOKABLE void submit();
    QCoro::Task<> verify();
    // Leaves the page and asks for a new code of the mode.
    Q_INVOKABLE void resend();

Q_SIGNALS:
    void controllerChanged();
    void loginChanged();
    void remainingChanged();
    void focusRequested(int box);

private:
    void refresh();
    void setBox(int box, const QString &text);
    QString box(int box) const;
    void setFilled(int box, bool filled);

    QPointer<SignInController> m_controller;
    bool m_login = true;
    QDateTime m_end;
    int m_remaining = 0;
    std::unique_ptr<Ticker> m_ticker;
};
