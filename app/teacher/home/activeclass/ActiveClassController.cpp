#include "teacher/home/activeclass/ActiveClassController.h"

#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"

#include <QPointer>

ActiveClassController::ActiveClassController(QObject *parent)
    : Controller(parent), m_isLoading(true), m_courseId(0), m_roomID(0)
{}

QCoro::Task<> ActiveClassController::getActiveClassLists()
{
    QPointer<ActiveClassController> self(this);
    setIsLoading(true);
    const auto done = finally([self] {
        if (self)
            self->setIsLoading(false);
    });
    auto request =
        locator().get<NetworkService>().getwithTokenReply(QStringLiteral("teacher/active_classes/lists_lite"));
    const auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    auto read = reply->record<models::teacher_home::ActiveClassLists>();
    if (!read.ok())
        throw models::ReadError(read.error);
    m_activeClassLists = std::move(*read.value);
    Q_EMIT activeClassListsChanged();
}

namespace ActiveClassControllerBinding {
void dependencies()
{
    ControllerRegistry::instance().lazyPut<ActiveClassController>([] { return new ActiveClassController; });
}
} // namespace ActiveClassControllerBinding
