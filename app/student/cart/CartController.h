#pragma once

#include "core/state/Controller.h"

#include <QtQml/qqmlregistration.h>

// The cart's state; registered lazily by the pages that lead to checkout.
class CartController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered lazily by the pages that lead to checkout")
public:
    explicit CartController(QObject *parent = nullptr) : Controller(parent) {}
};
