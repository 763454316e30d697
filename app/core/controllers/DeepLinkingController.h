#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"

#include <QtQml/qqmlregistration.h>

// A link flag and text; registered by the root view, nothing reads them yet.
class DeepLinkingController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the root view")
    PEXA_PROPERTY(bool, isLink, setIsLink);
    PEXA_PROPERTY(QString, link, setLink);

public:
    explicit DeepLinkingController(QObject *parent = nullptr) : Controller(parent), m_isLink(false) {}
};
