#include "account/ProfileController.h"

#include "account/MyDrawerController.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/ImagePicker.h"
#include "core/widgets/Overlay.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProfile, "pexa.profile")

ProfileController::ProfileController(QObject *parent) : Controller(parent) {}

void ProfileController::onInit()
{
    connect(&Session::instance(), &Session::accountDeleted, this, &ProfileController::onInit, Qt::UniqueConnection);
    setAvatarUrl({});
    setPickedImagePath({});
}

void ProfileController::addImagePart(MultipartForm &form, const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot + 1) : QString();
    form.addFile(QStringLiteral("image"), path, QStringLiteral("image.") + extension,
                 QByteArrayLiteral("image/") + extension.toUtf8());
}

QCoro::Task<> ProfileController::uploadImage(bool updateonly)
{
    auto pick = ImagePicker::instance().pickImage();
    const QString path = co_await std::move(pick);
    if (path.isEmpty())
        co_return;
    setPickedImagePath(path);
    if (updateonly) {
        auto send = UpdateImage();
        co_await std::move(send);
    }
    Q_EMIT changed();
}

QCoro::Task<> ProfileController::UpdateImage()
{
    if (m_pickedImagePath.isEmpty())
        co_return;
    MultipartForm form;
    addImagePart(form, m_pickedImagePath);
    BotToastOverride();
    bool accepted = false;
    try {
        auto send = locator().get<NetworkService>().postWithFormData(QStringLiteral("user/update"), form);
        const NetworkService::Result reply = co_await std::move(send);
        accepted = reply && reply->toObject().value(QStringLiteral("success")).toBool();
    } catch (const std::exception &e) {
        qCWarning(lcProfile) << "image not sent:" << e.what();
    }
    closeAllLoading();
    // The drawer shows the picked file while the path is set: a refused one must not stay.
    if (!accepted)
        setPickedImagePath({});
    if (auto *drawer = ControllerRegistry::instance().find<MyDrawerController>())
        drawer->reloadShortProfile();
}
