/*
 * Carries the user's edits to SignInController and runs the resend countdown. change() asks
 * CodeBoxes for the outcome, then writes the boxes back or, for a digit typed into box 4, latches
 * isVerifying and awaits verify(). begin() fixes an end time per route, and a one-second ticker
 * calls refresh() until that time has passed. A controller has to be set first: change(), verify()
 * and resend() return at once without one.
 */
#include "account/CodeEntry.h"

#include "account/CodeBoxes.h"
#include "account/SignInController.h"
#include "core/router/Router.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"

#include <QHash>

namespace {
// End times by route entry, so that a page built again keeps its countdown.
QHash<int, QDateTime> &endTimes()
{
    // A function-local static outlives each CodeEntry, which is how a rebuilt page finds the entry
    // of its route.
    static QHash<int, QDateTime> ends;
    return ends;
}
}

CodeEntry::CodeEntry(QObject *parent) : QObject(parent) {}

// Defined here because the header only forward-declares Ticker, and unique_ptr needs the complete
// type to delete it.
CodeEntry::~CodeEntry() = default;

void CodeEntry::setController(SignInController *c)
{
    if (m_controller == c)
        return;
    m_controller = c;
    Q_EMIT controllerChanged();
}

void CodeEntry::setLogin(bool login)
{
    if (m_login == login)
        return;
    m_login = login;
    Q_EMIT loginChanged();
}

void CodeEntry::begin(int seconds)
{
    const int route = Router::instance().currentRouteId();
    const QDateTime now = Clock::instance().now();
    auto &ends = endTimes();
    // A route that has an entry keeps it and `seconds` is ignored; route 0 gets a new end time on
    // each call. The qint64 cast comes before the multiplication so that a large count cannot
    // overflow int.
    if (route == 0 || !ends.contains(route))
        ends.insert(route, now.addMSecs(qint64(qMax(seconds, 0)) * 1000));
    m_end = ends.value(route);
    // Runs before the ticker is made: the line is right at once, and a countdown that is already
    // over starts no ticker.
    refresh();
    if (m_remaining > 0)
        m_ticker = Clock::instance().every(std::chrono::seconds(1), [this] { refresh(); });
}

void CodeEntry::refresh()
{
    // Measured against the end time instead of counted down, so a late tick corrects itself. 1 ms
    // left gives 1, 1000 ms gives 1, 1001 ms gives 2.
    const qint64 left = Clock::instance().now().msecsTo(m_end);
    // Whole seconds, rounded up: the line reads 00: 01 until the end time passes.
    const int remaining = left <= 0 ? 0 : int((left + 999) / 1000);
    if (remaining <= 0 && m_ticker)
        m_ticker->stop();
    if (remaining == m_remaining)
        return;
    m_remaining = remaining;
    Q_EMIT remainingChanged();
}

QString CodeEntry::timeText() const { return timeText(m_remaining, getLanguage()); }

QString CodeEntry::timeText(int seconds, const QString &language)
{
    // 125 seconds give 125 / 60 = 2 and 125 % 60 = 5, each padded to two digits: "02: 05", or "05
    // : 02" in Arabic.
    const QString minutes = QStringLiteral("%1").arg(seconds / 60, 2, 10, QLatin1Char('0'));
    const QString secs = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return language == QLatin1String("ar") ? secs + QStringLiteral(" : ") + minutes
                                           : minutes + QStringLiteral(": ") + secs;
}

QString CodeEntry::box(int box) const
{
    // The default branch stands for box 4; change() has already turned away numbers outside 1 to
    // 4.
    switch (box) {
    case 1: return m_controller->code1Controller();
    case 2: return m_controller->code2Controller();
    case 3: return m_controller->code3Controller();
    default: return m_controller->code4Controller();
    }
}

// Always announced: the box on screen may hold what the user typed, which the
// field must drop even when the kept value did not change.
void CodeEntry::setBox(int box, const QString &text)
{
    SignInController *c = m_controller;
    switch (box) {
    case 1:
        c->setCode1Controller(text);
        Q_EMIT c->code1ControllerChanged();
        break;
    case 2:
        c->setCode2Controller(text);
        Q_EMIT c->code2ControllerChanged();
        break;
    case 3:
        c->setCode3Controller(text);
        Q_EMIT c->code3ControllerChanged();
        break;
    default:
        c->setCode4Controller(text);
        Q_EMIT c->code4ControllerChanged();
        break;
    }
}

void CodeEntry::setFilled(int box, bool filled)
{
    SignInController *c = m_controller;
    switch (box) {
    case 1: c->setCode1Filled(filled); break;
    case 2: c->setCode2Filled(filled); break;
    case 3: c->setCode3Filled(filled); break;
    default: c->setCode4Filled(filled); break;
    }
}

QCoro::Task<> CodeEntry::change(int box, QString text)
{
    if (!m_controller || box < 1 || box > 4)
        co_return;
    // `this->` is needed because the parameter `box` hides the method of the same name.
    const CodeBoxes::Change edit =
        CodeBoxes::change({this->box(1), this->box(2), this->box(3), this->box(4)}, box, text);
    if (edit.refused) {
        // Only characters the box refuses were added: nothing changes.
        setBox(box, this->box(box));
        co_return;
    }
    const QString kept = edit.boxes[box - 1];
    // Only a digit typed into box 4 itself verifies at once. A paste that reaches box 4 arrives
    // with box 1 and just fills the boxes.
    if (box == 4 && edit.written.size() == 1 && !kept.isEmpty()) {
        // After the await only this guarded local is used, no member.
        QPointer<SignInController> c = m_controller;
        // While a verification is running, a new digit is dropped and the one it was started with
        // is shown again.
        if (c->isVerifying()) {
            setBox(4, c->lastDigit());
            co_return;
        }
        setBox(4, kept);
        c->setLastDigit(kept);
        // Set before verify() starts, since another edit can arrive while this one is suspended.
        c->setIsVerifying(true);
        auto task = verify();
        co_await std::move(task);
        // A registration accepted meanwhile has replaced the controller.
        if (c) {
            c->setIsVerifying(false);
            c->setCode4Filled(true);
        }
        co_return;
    }
    for (const int b : edit.written) {
        setBox(b, edit.boxes[b - 1]);
        setFilled(b, !edit.boxes[b - 1].isEmpty());
    }
    // Pasting "123" writes boxes 1 to 3 and asks for focus on 4; clearing a box gives 0, so the
    // focus stays.
    if (edit.focus)
        Q_EMIT focusRequested(edit.focus);
}

QCoro::Task<> CodeEntry::verify()
{
    if (!m_controller)
        co_return;
    m_controller->adoptStoredPhone();
    auto task = m_controller->run(m_login ? SignInController::LoginOtpVerify : SignInController::RegisterOtpVerify);
    co_await std::move(task);
}

// A QCoro task starts running when called, so the verification goes ahead although nobody awaits
// it.
void CodeEntry::submit() { verify(); }

void CodeEntry::resend()
{
    if (!m_controller)
        return;
    // Controller and mode are copied before back(), which may take the page and this object with
    // it; after that only the locals are used.
    SignInController *c = m_controller;
    const bool login = m_login;
    c->adoptStoredPhone();
    Router::instance().back();
    c->start(login ? SignInController::LoginOtpSend : SignInController::RegisterOtpSend);
}
