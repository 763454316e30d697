#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/state/Session.h"
#include "core/services/RequestBodies.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The profile wizard's state; an account deletion starts it afresh.
class ProfileController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
    // The image file picked on this machine and not sent yet; "" when none.
    PEXA_PROPERTY(QString, pickedImagePath, setPickedImagePath);
    PEXA_PROPERTY(QString, avatarUrl, setAvatarUrl);

public:
    explicit ProfileController(QObject *parent = nullptr);

    void onInit() override;

    // Asks for an image file and keeps its path; with `updateonly` sends it at once.
    QCoro::Task<> uploadImage(bool updateonly = false);
    Q_INVOKABLE void pickImage(bool updateonly) { uploadImage(updateonly); }
    // Sends the picked image alone, then reloads the short profile.
    QCoro::Task<> UpdateImage();

    // The `image` part: "image." + the extension as written, typed "image/" + it.
    static void addImagePart(MultipartForm &form, const QString &path);

Q_SIGNALS:
    void changed();
};
