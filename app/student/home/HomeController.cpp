#include "student/home/HomeController.h"

#include "core/constatns/Constans.h"
#include "models/UserModels.h"
#include "core/services/LogService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Session.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHome, "pexa.home")

HomeController::HomeController(QObject *parent)
    : Controller(parent), m_isSectionsLoading(false), m_firstLevelIndex(0), m_secondLevelIndex(0), m_thirdLevelIndex(0)
{}

void HomeController::onInit()
{
    connect(&Session::instance(), &Session::levelsInvalid, this, &HomeController::clearSections, Qt::UniqueConnection);
}

QCoro::Task<> HomeController::getSections()
{
    setIsSectionsLoading(true);
    clearSections();
    std::exception_ptr failure;
    try {
        NetworkService &net = locator().get<NetworkService>();
        auto task = net.getReply(QStringLiteral("sections"));
        const ApiReply reply = co_await std::move(task);
        if (reply.succeeded()) {
            auto read = reply.record<QList<models::category::Sections>>();
            if (!read.ok())
                throw DecodeError(QStringLiteral("sections: ") + read.error);
            m_sections = std::move(*read.value);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    setIsSectionsLoading(false);
    initLevelsIndex();
    Q_EMIT sectionsChanged();
    if (failure)
        std::rethrow_exception(failure);
}

void HomeController::initLevelsIndex()
{
    if (m_sections.isEmpty())
        return;
    const auto &c = constans();
    for (int i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].id == c.sectionData.id)
            setFirstLevelIndex(i);
    if (m_firstLevelIndex >= m_sections.size())
        return;
    const auto &second = m_sections[m_firstLevelIndex].secondCategories;
    for (int i = 0; i < second.size(); ++i)
        if (second[i].id == c.unvData.id)
            setSecondLevelIndex(i);
    if (m_secondLevelIndex >= second.size() || !second[m_secondLevelIndex].thirdCategories)
        return;
    const auto &third = *second[m_secondLevelIndex].thirdCategories;
    for (int i = 0; i < third.size(); ++i)
        if (third[i].id == c.subjectData.id)
            setThirdLevelIndex(i);
}

void HomeController::clearSections()
{
    if (m_sections.isEmpty())
        return;
    m_sections.clear();
    Q_EMIT sectionsChanged();
}

QVariantList HomeController::sectionMaps() const
{
    QVariantList out;
    for (const auto &s : m_sections)
        out.append(s.toMap());
    return out;
}
