#include "account/CodeEntry.h"

#include "account/SignInController.h"
#include "core/router/Router.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"

#include <QHash>

namespace {
// End times by route entry, so that a page built again keeps its countdown.
QHash<int, QDateTime> &endTimes()
{
    static QHash<int, QDateTime> ends;
    return ends;
}

QString digitsOf(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}
}

CodeEntry::CodeEntry(QObject *parent) : QObject(parent) {}

CodeEntry::~CodeEntry() = default;

void CodeEntry::setController(SignInController *c)
{
    if (m_controller == c)
        return;
    m_controller = c;
    m_box1Length = c ? int(c->code1Controller().size()) : 0;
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
    if (route == 0 || !ends.contains(route))
        ends.insert(route, now.addMSecs(qint64(qMax(seconds, 0)) * 1000));
    m_end = ends.value(route);
    refresh();
    if (m_remaining > 0)
        m_ticker = Clock::instance().every(std::chrono::seconds(1), [this] { refresh(); });
}

void CodeEntry::refresh()
{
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
    const QString minutes = QStringLiteral("%1").arg(seconds / 60, 2, 10, QLatin1Char('0'));
    const QString secs = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return language == QLatin1String("ar") ? secs + QStringLiteral(" : ") + minutes
                                           : minutes + QStringLiteral(": ") + secs;
}

QString CodeEntry::box(int box) const
{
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

// A paste into box 1: one digit per box, as many boxes as there are digits.
void CodeEntry::spread(const QString &digits)
{
    const int n = int(qMin<qsizetype>(digits.size(), 4));
    for (int i = 0; i < n; ++i) {
        setBox(i + 1, digits.mid(i, 1));
        setFilled(i + 1, true);
    }
    m_box1Length = 1;
    Q_EMIT focusRequested(qMin(n + 1, 4));
}

QCoro::Task<> CodeEntry::change(int box, QString text)
{
    if (!m_controller || box < 1 || box > 4)
        co_return;
    const QString before = this->box(box);
    const QString digits = digitsOf(text);
    if (digits == before) {
        // Only characters the box refuses were added: nothing changes.
        setBox(box, before);
        co_return;
    }
    if (box == 1 && digits.size() - m_box1Length > 1) {
        spread(digits);
        co_return;
    }
    if (digits.isEmpty()) {
        setBox(box, {});
        setFilled(box, false);
        if (box == 1)
            m_box1Length = 0;
        co_return;
    }
    const QString last = digits.right(1);
    if (box < 4) {
        setBox(box, last);
        setFilled(box, true);
        if (box == 1)
            m_box1Length = 1;
        Q_EMIT focusRequested(box + 1);
        co_return;
    }
    QPointer<SignInController> c = m_controller;
    if (c->isVerifying()) {
        setBox(4, c->lastDigit());
        co_return;
    }
    setBox(4, last);
    c->setLastDigit(last);
    c->setIsVerifying(true);
    auto task = verify();
    co_await std::move(task);
    // A registration accepted meanwhile has replaced the controller.
    if (c) {
        c->setIsVerifying(false);
        c->setCode4Filled(true);
    }
}

QCoro::Task<> CodeEntry::verify()
{
    if (!m_controller)
        co_return;
    m_controller->adoptStoredPhone();
    auto task = m_controller->run(m_login ? SignInController::LoginOtpVerify : SignInController::RegisterOtpVerify);
    co_await std::move(task);
}

void CodeEntry::submit() { verify(); }

void CodeEntry::resend()
{
    if (!m_controller)
        return;
    SignInController *c = m_controller;
    const bool login = m_login;
    c->adoptStoredPhone();
    Router::instance().back();
    c->start(login ? SignInController::LoginOtpSend : SignInController::RegisterOtpSend);
}
