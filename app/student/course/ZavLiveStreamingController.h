#pragma once

#include "core/state/Controller.h"

// The live broadcast's state.
class ZavLiveStreamingController : public Controller
{
    Q_OBJECT
public:
    explicit ZavLiveStreamingController(QObject *parent = nullptr) : Controller(parent) {}
};
