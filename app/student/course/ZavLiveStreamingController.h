#pragma once

#include "core/state/Controller.h"

#include <QtQml/qqmlregistration.h>

// The live broadcast's state.
class ZavLiveStreamingController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the start-up decision")
public:
    explicit ZavLiveStreamingController(QObject *parent = nullptr) : Controller(parent) {}
};
