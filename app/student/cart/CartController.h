#pragma once

#include "core/state/Controller.h"

#include <QtQml/qqmlregistration.h>

// The cart page's state. The subscriptions page and its sheet only need one
// to be registered; the cart's operations come with the cart page.
class CartController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the bindings that use it")

public:
    explicit CartController(QObject *parent = nullptr) : Controller(parent) {}
};
