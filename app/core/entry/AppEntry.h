#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

class QQuickView;

// Start-up of the application library, in order: service registry, window
// set-up (not awaited), language store, AppController, root view.
QCoro::Task<> setupLocator();
QCoro::Task<> setupWindowSize();
QCoro::Task<bool> appMain(QQuickView *view, QStringList arguments);
// The arguments the host passed (the application does not read them).
const QStringList &entryArguments();
