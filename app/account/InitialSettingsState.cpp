/*
 * Leads the user through three levels of the category tree and stores the result. start() loads
 * the tree if needed and restore() finds the earlier choice in it; pick() then takes one level per
 * step until finish() writes all three to Constans and to disk and leaves the page. The index
 * properties are positions in LevelTree's lists, while m_section, m_university and m_subject hold
 * the name and id that get saved. items() is built afresh from the step and the tree on each read.
 */
#include "account/InitialSettingsState.h"

#include "core/controllers/AppController.h"
#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Language.h"
#include "core/state/LevelTree.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLevels, "pexa.levels")

namespace {
using models::profile::SelectedSections;

// Keys shared by restore() and finish(); with a changed key, choices already on disk are no longer
// found.
const QString kSection = QStringLiteral("sectionData");
const QString kUniversity = QStringLiteral("unvData");
const QString kSubject = QStringLiteral("subjectData");

QString pictureOf(const QList<models::common::Media> &media)
{
    // Only the first medium counts; an empty list or a missing url gives an empty string.
    return media.isEmpty() ? QString() : media.first().url.value_or(QString());
}

QVariantMap card(const Name &name, const QList<models::common::Media> &media)
{
    return {{QStringLiteral("label"), name.translated(getLanguage()) + QLatin1Char(' ')},
            {QStringLiteral("picture"), pictureOf(media)}};
}

// Last match wins; no match leaves the position at 0.
template <class List>
int positionOf(const List &list, std::optional<qint64> id)
{
    // For ids 5, 8, 5 and the wanted id 5 the result is 2. An empty list also gives 0, so the
    // result has to be bounds-checked before use, as chosenSection() does.
    int at = 0;
    for (int i = 0; i < list.size(); ++i)
        if (list[i].id == id)
            at = i;
    return at;
}
} // namespace

InitialSettingsState::InitialSettingsState(QObject *parent)
    : QObject(parent), m_currentStep(0), m_fromProfile(false), m_fromLogin(false), m_sectionIndex(0),
      m_universityIndex(0), m_subjectIndex(0)
{
    m_tree = &LevelTree::instance();
    connect(m_tree, &LevelTree::changed, this, &InitialSettingsState::itemsChanged);
    connect(m_tree, &LevelTree::loadingChanged, this, &InitialSettingsState::loadingChanged);
    // The cards depend on the step. Index changes are not connected, so pick() sets the index
    // before the step, and the cards are read with both in place.
    connect(this, &InitialSettingsState::currentStepChanged, this, &InitialSettingsState::itemsChanged);
    connect(this, &InitialSettingsState::fromLoginChanged, this, &InitialSettingsState::showLoginChanged);
    // showLogin() depends on the token as well as on fromLogin, so either change announces it.
    connect(&constans(), &Constans::tokenChanged, this, &InitialSettingsState::showLoginChanged);
}

const QList<models::category::Sections> &InitialSettingsState::sections() const { return m_tree->sections(); }

const models::category::Sections *InitialSettingsState::chosenSection() const
{
    const auto &all = sections();
    // The pointer leads into the tree's own list: use it at once and do not keep it across a load.
    // An empty tree gives null even at index 0.
    return m_sectionIndex >= 0 && m_sectionIndex < all.size() ? &all[m_sectionIndex] : nullptr;
}

const models::category::DCategory *InitialSettingsState::chosenUniversity() const
{
    const auto *section = chosenSection();
    // The index may date from another section with more universities, so it is checked against
    // this one.
    if (!section || m_universityIndex < 0 || m_universityIndex >= section->secondCategories.size())
        return nullptr;
    return &section->secondCategories[m_universityIndex];
}

bool InitialSettingsState::loading() const { return m_tree->loading(); }

bool InitialSettingsState::showLogin() const { return constans().token().isEmpty() && !m_fromLogin; }

QVariantList InitialSettingsState::items() const
{
    QVariantList out;
    if (m_currentStep == 0) {
        for (const auto &s : sections())
            out.append(card(s.name, s.media));
    } else if (m_currentStep == 1) {
        if (const auto *section = chosenSection())
            for (const auto &u : section->secondCategories)
                out.append(card(u.name, u.media));
    } else if (const auto *university = chosenUniversity(); university && university->thirdCategories) {
        for (const auto &t : *university->thirdCategories)
            out.append(card(t.name, t.media));
    }
    return out;
}

// The QCoro task runs on without being awaited, which lets QML call this as a plain method.
void InitialSettingsState::begin(int startStep) { start(startStep); }

QCoro::Task<> InitialSettingsState::start(int startStep)
{
    // Out-of-range steps are pulled in: -1 becomes 0 and 5 becomes 2.
    setCurrentStep(qBound(0, startStep, 2));
    if (m_tree->held()) {
        // A failure leaves an empty step 0; the language and login stay usable.
        auto load = reported(m_tree->load(), lcLevels, "category tree", Report::Log);
        co_await std::move(load);
    }
    // Has to follow the load, because stored ids are looked up in the loaded lists.
    restore(m_currentStep);
    // restore() can move the indexes without changing the step, which by itself would not refresh
    // the cards.
    Q_EMIT itemsChanged();
}

void InitialSettingsState::restore(int step)
{
    // The first step depends on no earlier choice, so there is nothing to restore.
    if (step == 0)
        return;
    auto &storage = locator().get<LocalStorageService>();
    auto section = models::profile::readStoredSelection(storage.getFromDisk(kSection));
    // The entry must be readable and also present; otherwise the indexes stay as they are.
    if (!section.ok() || !storage.getFromDisk(kSection).isValid())
        return;
    m_section = *section.value;
    if (step == 1) {
        // Looked up by id rather than by a stored position, so the choice is still found after the
        // tree has been reordered.
        setSectionIndex(positionOf(sections(), m_section.id));
        return;
    }
    auto university = models::profile::readStoredSelection(storage.getFromDisk(kUniversity));
    if (!university.ok() || !storage.getFromDisk(kUniversity).isValid())
        return;
    m_university = *university.value;
    // The section index goes first: chosenSection() reads it to supply the list in which the
    // university is looked up.
    setSectionIndex(positionOf(sections(), m_section.id));
    if (const auto *s = chosenSection())
        setUniversityIndex(positionOf(s->secondCategories, m_university.id));
}

void InitialSettingsState::pick(int index)
{
    if (m_currentStep == 0) {
        const auto &all = sections();
        // An index that does not fit the current list is ignored and the step stays.
        if (index < 0 || index >= all.size())
            return;
        setSectionIndex(index);
        m_section = SelectedSections{all[index].name, all[index].id};
        // The section reaches Constans already at this step; the disk copy waits for finish().
        constans().sectionData = m_section;
        setCurrentStep(1);
        return;
    }
    if (m_currentStep == 1) {
        const auto *section = chosenSection();
        if (!section || index < 0 || index >= section->secondCategories.size())
            return;
        setUniversityIndex(index);
        const auto &u = section->secondCategories[index];
        m_university = SelectedSections{u.name, u.id};
        // With exactly one subject there is nothing to choose, so it is taken and the selection
        // ends here, skipping step 2. With two subjects the user goes on to that step.
        if (u.thirdCategories && u.thirdCategories->size() == 1) {
            setSubjectIndex(0);
            const auto &only = u.thirdCategories->first();
            m_subject = SelectedSections{only.name, only.id};
            finish();
            return;
        }
        setCurrentStep(2);
        return;
    }
    // From here on it is step 2, the last one: a valid pick completes the choice.
    const auto *university = chosenUniversity();
    if (!university || !university->thirdCategories || index < 0 || index >= university->thirdCategories->size())
        return;
    setSubjectIndex(index);
    const auto &t = (*university->thirdCategories)[index];
    m_subject = SelectedSections{t.name, t.id};
    finish();
}

void InitialSettingsState::chooseLanguage(const QString &name)
{
    // Does nothing when no AppController is registered.
    if (auto *app = ControllerRegistry::instance().findOrNull<AppController>())
        app->onPressLangButton(name);
}

void InitialSettingsState::back()
{
    // Only the step goes back; the indexes and recorded levels stay until the next pick overwrites
    // them. At step 0 nothing happens.
    if (m_currentStep > 0)
        setCurrentStep(m_currentStep - 1);
}

void InitialSettingsState::finish()
{
    auto &c = constans();
    // Constans and the disk are written before any navigation, so the page that comes next finds
    // the new levels.
    c.sectionData = m_section;
    c.unvData = m_university;
    c.subjectData = m_subject;
    auto &storage = locator().get<LocalStorageService>();
    storage.saveToDisk(kSection, models::profile::storedSelection(m_section));
    storage.saveToDisk(kUniversity, models::profile::storedSelection(m_university));
    storage.saveToDisk(kSubject, models::profile::storedSelection(m_subject));

    auto &router = Router::instance();
    if (m_fromProfile) {
        // Only pages above the basic-information step leave.
        if (router.names().contains(routes::basicInformation)) {
            // With basicInformation, A and B on the stack, B and A are popped and the loop stops.
            // The contains() test keeps it from emptying a stack without that page, and a back()
            // that returns false ends it.
            while (router.current() != routes::basicInformation && router.back()) {}
        } else {
            // Without that page in the stack, just one page is left.
            router.back();
        }
    } else if (c.roleId() == 2) {
        // Role id 2 goes to the teacher's home and any other value to routes::home. This applies
        // only when the selection was not opened from the profile.
        router.offAllNamed(routes::homePageTeacher);
    } else {
        router.offAllNamed(routes::home);
    }
    Q_EMIT finished();
}
