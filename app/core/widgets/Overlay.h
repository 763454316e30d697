#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// A dialog put up by C++: a view of the widgets folder with its properties.
struct DialogRequest
{
    QString view;           // "CustomDialog", "WindowsDialog", ...: a QML file of core/widgets
    QVariantMap properties; // handed to the view
    bool keepOpen = false;  // a tap beside it does nothing
    std::function<void(int id, const QString &action)> onAction; // the view's buttons
    std::function<void(int id)> onClosed;                        // it left the stack, however it was closed
};

// The root view's overlay layer: the message bar queue, the loading overlay
// and the dialog stack. QML only draws what these properties say.
class Overlay : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppOverlay) // "Overlay" is taken by Qt Quick Controls
    QML_SINGLETON
    Q_PROPERTY(bool barVisible READ barVisible NOTIFY barChanged)
    Q_PROPERTY(QString barText READ barText NOTIFY barChanged)
    Q_PROPERTY(bool barIsError READ barIsError NOTIFY barChanged)
    Q_PROPERTY(QString barView READ barView NOTIFY barChanged)
    Q_PROPERTY(QVariantMap barProperties READ barProperties NOTIFY barChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QVariantList dialogs READ dialogs NOTIFY dialogsChanged)

public:
    static Overlay &instance();
    static Overlay *create(QQmlEngine *, QJSEngine *);

    static constexpr int kBarMs = 6000;
    static constexpr int kCardBarMs = 3000;
    static constexpr int kSlideMs = 1000;

    // Message bar: queued, one on screen at a time.
    Q_INVOKABLE void showSnackBar(const QString &message, bool isError = true);
    // A card view (by its QML URL) in a bar of its own, 3 s, on a transparent background.
    Q_INVOKABLE void showAddToCartSnackBar(const QUrl &card, const QVariantMap &properties = {});
    Q_INVOKABLE void dismissBar(); // swiped away
    // Every message bar at once, queued ones too; the loading overlay stays.
    Q_INVOKABLE void closeAllBars();
    // A bar is on screen, sliding out, or waiting its turn.
    bool barPending() const { return m_barVisible || m_leaving || !m_queue.isEmpty(); }
    bool barVisible() const { return m_barVisible; }
    QString barText() const { return m_barText; }
    bool barIsError() const { return m_barIsError; }
    QString barView() const { return m_barView.toString(); }
    QVariantMap barProperties() const { return m_barProperties; }
    int queuedBars() const { return int(m_queue.size()); }

    // Loading overlay: not counted, one closeLoading removes every one.
    Q_INVOKABLE void showLoading();
    Q_INVOKABLE void closeLoading();
    bool loading() const { return m_loading; }
    // Every message bar and loading overlay on screen.
    Q_INVOKABLE void closeAll();

    // Dialogs. Returns the dialog's id.
    int openDialog(DialogRequest request);
    Q_INVOKABLE int openDialog(const QString &view, const QVariantMap &properties = {}, bool keepOpen = false);
    // Closes the top dialog (one level back).
    Q_INVOKABLE void back();
    // The program's one back step (Escape, the app bars' arrows, the pages'
    // own back actions): while a message bar shows or waits it closes only
    // that bar; else the top dialog (not one that refuses the back key); else
    // the top page. Returns what it closed.
    enum class Step { Bar, Dialog, Page, Nothing };
    Q_ENUM(Step)
    Q_INVOKABLE Overlay::Step backStep();
    Q_INVOKABLE void close(int id);
    // A button of dialog `id`: runs the action given when it was opened.
    Q_INVOKABLE void act(int id, const QString &action);
    // A tap beside dialog `id`.
    Q_INVOKABLE void tapOutside(int id);
    // "Done" of JoinedActiveClassWidget: closes dialog `id`, then only the home page is left.
    Q_INVOKABLE void doneToHome(int id);
    // Ends the program (the exit question's "Yes").
    Q_INVOKABLE void quitApp();
    QVariantList dialogs() const;
    int dialogCount() const { return int(m_dialogs.size()); }

    void reset(); // tests

Q_SIGNALS:
    void barChanged();
    void loadingChanged();
    void dialogsChanged();
    void messageShown(const QString &message, bool isError);
    void actionTriggered(int id, const QString &action);

private:
    Overlay();
    void next();

    struct Bar
    {
        QString text;
        bool isError = true;
        QUrl view; // a card instead of a text
        QVariantMap properties;
    };
    struct Dialog
    {
        int id;
        DialogRequest request;
    };
    QList<Bar> m_queue;
    bool m_barVisible = false;
    bool m_leaving = false;
    QString m_barText;
    bool m_barIsError = true;
    QUrl m_barView;
    QVariantMap m_barProperties;
    QTimer m_barTimer;
    bool m_loading = false;
    QList<Dialog> m_dialogs;
    int m_nextId = 1;
};

// The message bar (red by default). An empty message shows nothing.
void showCustomSnackBar(const QString &message, bool isError = true);
// One loading overlay; closeAllLoading removes every one.
void BotToastOverride();
void closeAllLoading();
