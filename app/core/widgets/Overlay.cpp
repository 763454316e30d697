/*
 * Runs the layer above the pages: a queue of message bars shown one at a time, one loading flag
 * and a stack of dialogs. A bar goes from the queue to the screen, slides out and makes room for
 * the next; the single m_barTimer times both phases, and m_leaving tells which one has just ended.
 * Dialogs are found by id, and onClosed runs after the dialog has left the list. backStep() puts
 * the layers in order: bars, then the top dialog, then the router's page.
 */
#include "core/widgets/Overlay.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/shell/Toast.h"
#include "core/utils/WindowManager.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QWindow>
#include <QGuiApplication>

Overlay &Overlay::instance()
{
    static auto *o = new Overlay;
    return *o;
}

Overlay *Overlay::create(QQmlEngine *, QJSEngine *)
{
    auto *o = &instance();
    QJSEngine::setObjectOwnership(o, QJSEngine::CppOwnership);
    return o;
}

Overlay::Overlay()
{
    m_barTimer.setSingleShot(true);
    connect(&m_barTimer, &QTimer::timeout, this, [this] {
        // Set while the old bar slides out, so this timeout ends the slide and the next bar may
        // come; otherwise the bar's time on screen is over.
        if (m_leaving) {
            m_leaving = false;
            next();
        } else {
            dismissBar();
        }
    });
}

void Overlay::showSnackBar(const QString &message, bool isError)
{
    if (message.isEmpty())
        return;
    m_queue.append(Bar{message, isError, {}, {}});
    Q_EMIT messageShown(message, isError);
    // A bar that is sliding out still holds the place: its timeout calls next(), so the new bar
    // just waits in the queue.
    if (!m_barVisible && !m_leaving)
        next();
}

void Overlay::showAddToCartSnackBar(const QUrl &card, const QVariantMap &properties)
{
    if (card.isEmpty())
        return;
    m_queue.append(Bar{{}, false, card, properties});
    if (!m_barVisible && !m_leaving)
        next();
}

void Overlay::next()
{
    if (m_queue.isEmpty())
        return;
    const Bar b = m_queue.takeFirst();
    m_barText = b.text;
    m_barIsError = b.isError;
    m_barView = b.view;
    m_barProperties = b.properties;
    m_barVisible = true;
    Q_EMIT barChanged();
    // Time on screen counts from the end of the slide in.
    m_barTimer.start(kSlideMs + (b.view.isEmpty() ? kBarMs : kCardBarMs));
}

void Overlay::dismissBar()
{
    // A bar that is already leaving is no longer visible, so a second call does not start its
    // slide again.
    if (!m_barVisible)
        return;
    m_barVisible = false;
    Q_EMIT barChanged();
    m_leaving = true;
    // Restarts the running timer: a bar swiped away early gives up its remaining time and has just
    // the slide left.
    m_barTimer.start(kSlideMs);
}

void Overlay::closeAllBars()
{
    m_queue.clear();
    m_barTimer.stop();
    // No slide out is waited for here, so a bar shown right after this call comes up at once.
    m_leaving = false;
    if (m_barVisible) {
        m_barVisible = false;
        Q_EMIT barChanged();
    }
}

Overlay::Step Overlay::backStep()
{
    if (m_barVisible) {
        dismissBar();
        return Step::Bar;
    }
    // The slide-out timer keeps running; its next() takes the bar after the removed one, or
    // returns on an empty queue.
    if (!m_queue.isEmpty()) {
        // Between two bars: the one about to show is the current one.
        m_queue.removeFirst();
        return Step::Bar;
    }
    if (m_leaving)
        return Step::Bar; // the bar already on its way out
    // A dialog kept under a page pushed over its own ("pageDepth") is not the top one then.
    const int depth =
        m_dialogs.isEmpty() ? 0 : m_dialogs.last().request.properties.value(QStringLiteral("pageDepth")).toInt();
    // Without "pageDepth" the depth reads as 0 and the dialog counts as top on any page. With 2,
    // and the router at 3, the step passes over the dialog and goes to the page.
    if (!m_dialogs.isEmpty() && (depth <= 0 || depth == Router::instance().depth())) {
        // A refusing dialog uses up the step: the page below it stays too.
        if (m_dialogs.last().request.properties.value(QStringLiteral("refuseBack")).toBool())
            return Step::Nothing;
        // A dialog with its own back handler ("backAction") answers the step itself.
        const QString backAction = m_dialogs.last().request.properties.value(QStringLiteral("backAction")).toString();
        if (!backAction.isEmpty()) {
            // act() closes nothing by itself, so the dialog stays open unless its handler closes
            // it.
            act(m_dialogs.last().id, backAction);
            return Step::Dialog;
        }
        back();
        return Step::Dialog;
    }
    return Router::instance().back() ? Step::Page : Step::Nothing;
}

void Overlay::showLoading()
{
    if (m_loading)
        return;
    m_loading = true;
    Q_EMIT loadingChanged();
}

void Overlay::closeLoading()
{
    if (!m_loading)
        return;
    m_loading = false;
    Q_EMIT loadingChanged();
}

void Overlay::closeAll()
{
    // Open dialogs are not touched.
    closeAllBars();
    closeLoading();
    Toast::instance().dismiss(); // the toast layer's remove-all takes the notice too
}

int Overlay::openDialog(DialogRequest request)
{
    // Ids count up and are not reused, even after reset(), so a late close() with an old id finds
    // nothing instead of hitting another dialog.
    const int id = m_nextId++;
    m_dialogs.append(Dialog{id, std::move(request)});
    Q_EMIT dialogsChanged();
    return id;
}

int Overlay::openDialog(const QString &view, const QVariantMap &properties, bool keepOpen)
{
    return openDialog(DialogRequest{view, properties, keepOpen, {}});
}

void Overlay::back()
{
    if (m_dialogs.isEmpty())
        return;
    // Taken out of the list before onClosed runs, so the callback can open or close dialogs
    // itself.
    const Dialog gone = m_dialogs.takeLast();
    Q_EMIT dialogsChanged();
    if (gone.request.onClosed)
        gone.request.onClosed(gone.id);
}

void Overlay::close(int id)
{
    for (qsizetype i = 0; i < m_dialogs.size(); ++i) {
        if (m_dialogs[i].id == id) {
            const Dialog gone = m_dialogs.takeAt(i);
            Q_EMIT dialogsChanged();
            if (gone.request.onClosed)
                gone.request.onClosed(id);
            // onClosed may have changed the list, so the loop must not go on.
            return;
        }
    }
}

void Overlay::act(int id, const QString &action)
{
    // A copy of the handler: a slot of actionTriggered, or the handler itself, may close the
    // dialog and destroy its entry. With an unknown id the signal still goes out, but no handler
    // runs.
    std::function<void(int, const QString &)> run;
    for (const auto &d : std::as_const(m_dialogs))
        if (d.id == id)
            run = d.request.onAction;
    Q_EMIT actionTriggered(id, action);
    if (run)
        run(id, action);
}

void Overlay::tapOutside(int id)
{
    for (const auto &d : std::as_const(m_dialogs))
        if (d.id == id && !d.request.keepOpen) {
            // close() removes the entry the loop stands on, hence the return straight after it.
            close(id);
            return;
        }
}

void Overlay::doneToHome(int id)
{
    // Closed first, so onClosed runs before the page stack is replaced.
    close(id);
    Router::instance().offAllNamed(routes::home);
}

void Overlay::quitApp()
{
    // Destroying the main window ends the program; the close is the user's answer, not a new request.
    WindowManager::instance().setPreventClose(false);
    for (QWindow *w : QGuiApplication::topLevelWindows())
        w->close();
    QCoreApplication::quit();
}

QVariantList Overlay::dialogs() const
{
    QVariantList out;
    // Bottom to top, the last entry being the top dialog. The handlers are left out; a view
    // reaches them through act() and close() with its id.
    for (const auto &d : m_dialogs)
        out.append(QVariantMap{{QStringLiteral("id"), d.id},
                               {QStringLiteral("view"), d.request.view},
                               {QStringLiteral("properties"), d.request.properties},
                               {QStringLiteral("keepOpen"), d.request.keepOpen}});
    return out;
}

void Overlay::reset()
{
    closeAll();
    // Drops the dialogs without calling their onClosed.
    m_dialogs.clear();
    Q_EMIT dialogsChanged();
}

void showCustomSnackBar(const QString &message, bool isError) { Overlay::instance().showSnackBar(message, isError); }
void BotToastOverride() { Overlay::instance().showLoading(); }
void closeAllLoading() { Overlay::instance().closeLoading(); }
