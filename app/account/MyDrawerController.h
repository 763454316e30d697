#pragma once

#include "core/state/Controller.h"
#include "models/UserModels.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The shared account state of the drawer: the short profile the start-up resets.
class MyDrawerController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
    Q_PROPERTY(QVariantMap shortProfile READ shortProfileMap NOTIFY changed)

public:
    explicit MyDrawerController(QObject *parent = nullptr) : Controller(parent) {}

    // Empties the short profile (a visitor's drawer) and announces a change.
    void onInit() override
    {
        m_shortProfile = {};
        Q_EMIT changed();
    }

    const models::profile::Shortprofile &shortProfile() const { return m_shortProfile; }
    QVariantMap shortProfileMap() const { return m_shortProfile.toMap(); }

Q_SIGNALS:
    void changed();

private:
    models::profile::Shortprofile m_shortProfile;
};
