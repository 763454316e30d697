/*
 * Backs the teacher's profile page, its editing page and the two sheets opened from there. The
 * four state classes look up one shared ProfileTeacherController when they are built, so it has to
 * be registered before them; typed, picked and loaded values live in it, and the states turn them
 * into display text and start its coroutines detached. An experience is edited in a chain: the
 * editing page resets the controller's fields, opens the sheet and fills them, the institute sheet
 * writes the tapped institute into the same controller, and the experience sheet saves through it.
 */
#include "teacher/billing/profile/TeacherProfilePages.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/RichText.h"
#include "core/widgets/Overlay.h"
#include "core/widgets/shared/RichTextDocument.h"
#include "teacher/billing/TeacherBillingLog.h"
#include "teacher/course/CourseTeacherController.h"

#include <QTimer>

namespace {
const QString kExperienceSheet = RouteTable::address(QStringLiteral("Pexa.Teacher.Billing"), "profile/AddExperience");
const QString kInstituteSheet =
    RouteTable::address(QStringLiteral("Pexa.Teacher.Billing"), "profile/NewExperienceBottomSheet");

// Nothing is created here: the result is null while no profile controller is registered, which is
// why the states test their pointer before using it.
ProfileTeacherController *profile() { return ControllerRegistry::instance().findOrNull<ProfileTeacherController>(); }

MyDrawerController *drawer() { return ControllerRegistry::instance().findOrNull<MyDrawerController>(); }

// An absent number becomes an empty text, while a stored 0 is shown as "0".
QString number(const std::optional<qint64> &n) { return n ? QString::number(*n) : QString(); }

void openSheet(const QString &source, const QVariantMap &properties)
{
    Overlay::instance().openDialog(
        DialogRequest{QStringLiteral("WindowsDialog"),
                      {{QStringLiteral("childSource"), source}, {QStringLiteral("childProperties"), properties}},
                      false,
                      {},
                      {}});
}
} // namespace

namespace teacherprofile {
QString fullName(const models::notification::TeachersDetails &details)
{
    // The blank is added whatever is missing: a first name "Sara" alone gives "Sara " and no name
    // at all gives " ", so the result is never empty.
    return details.firstName.value_or(QString()) + QLatin1Char(' ') + details.lastName.value_or(QString());
}

QString photoOf(const models::notification::TeachersDetails &details)
{
    // The flag alone is not enough, because first() needs a list that is not empty; a record that
    // claims media but lists none gives no picture.
    if (details.hasMedia != true || details.media.isEmpty())
        return {};
    return details.media.first().url.value_or(QString());
}

void startExperience(ProfileTeacherController &controller, const std::optional<ProfileTeacherController::Entry> &entry)
{
    controller.setInstituteNameController(QString());
    controller.setYearController(QString());
    controller.setInstituteError(QString());
    // A change keeps its own institute unless another one is tapped.
    ProfileTeacherController::Entry institute;
    if (entry) {
        // The entry's own id names the experience, not the institute. For an entry with id 7 and
        // secondCategoryId 3 the selected institute gets id 3.
        institute.id = entry->secondCategoryId;
        institute.name = entry->name;
        institute.image = entry->image;
    }
    // Set without an entry too, so that an institute chosen in an earlier sheet does not carry
    // over into a new experience.
    controller.setSelectedInstitute(institute);
}

void fillExperience(ProfileTeacherController &controller, const ProfileTeacherController::Entry &entry)
{
    controller.setInstituteNameController(entry.name.translated());
    controller.setYearController(number(entry.year));
}
} // namespace teacherprofile

// ---- the profile page ----

TeacherDetailsState::TeacherDetailsState(QObject *parent) : QObject(parent), m_controller(profile())
{
    if (!m_controller)
        return;
    connect(m_controller, &ProfileTeacherController::teacherDetailsChanged, this, &TeacherDetailsState::detailsChanged);
    connect(m_controller, &ProfileTeacherController::isLoadingChanged, this, &TeacherDetailsState::loadingChanged);
}

// The last condition covers the time between building the page and the deferred start, when the
// controller is not loading yet and would look finished. Without a controller the page stays in
// its loading view.
bool TeacherDetailsState::loading() const { return !m_controller || m_controller->isLoading() || !m_firstReadEnded; }

QString TeacherDetailsState::fullName() const
{
    return m_controller ? teacherprofile::fullName(m_controller->teacherDetails()) : QString();
}

QString TeacherDetailsState::job() const { return m_controller ? m_controller->teacherDetails().job : QString(); }

QString TeacherDetailsState::photo() const
{
    return m_controller ? teacherprofile::photoOf(m_controller->teacherDetails()) : QString();
}

QString TeacherDetailsState::bioHtml() const
{
    if (!m_controller)
        return {};
    return RichText::fromServerHtml(m_controller->teacherDetails().bio.value_or(QString()) + QLatin1Char(' '));
}

QString TeacherDetailsState::bioFont() const
{
    // The markup is stripped before the font is chosen, so the letters of tags do not count as
    // letters of the biography.
    const QString bio = m_controller ? m_controller->teacherDetails().bio.value_or(QString()) : QString();
    return RichText::fontFor(RichText::toPlainText(bio));
}

QString TeacherDetailsState::coursesCount() const
{
    return m_controller ? number(m_controller->teacherDetails().coursesCount) : QString();
}

QString TeacherDetailsState::followers() const
{
    return m_controller ? number(m_controller->teacherDetails().followers) : QString();
}

void TeacherDetailsState::startLater()
{
    // A zero timer fires once control is back in the event loop. With this object as its context,
    // the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { detach(start(), lcTeacherBilling, "profile read", Report::Message); });
}

QCoro::Task<> TeacherDetailsState::start()
{
    QPointer<TeacherDetailsState> self(this);
    // Runs on every way out of the coroutine, an early return or an exception included, so a read
    // that fails still counts as ended. The guard captures the QPointer because the page may be
    // gone by then.
    const auto done = finally([self] {
        if (!self)
            return;
        self->m_firstReadEnded = true;
        Q_EMIT self->loadingChanged();
    });
    auto read = readPage(0);
    co_await std::move(read);
}

QCoro::Task<> TeacherDetailsState::readPage(int page)
{
    QPointer<TeacherDetailsState> self(this);
    QPointer<MyDrawerController> account(drawer());
    if (!m_controller || !account)
        co_return;
    // The reads need the teacher's id: a short profile not read yet is read first.
    if (!account->shortProfile().id) {
        auto load = account->myprofileShort();
        co_await std::move(load);
        // Checked again because the page or either controller may have been destroyed during the
        // wait. self comes first, since m_controller is itself read through this object.
        if (!self || !account || !m_controller)
            co_return;
    }
    // Read anew after the wait: the short profile may still have no id, and then no details are
    // asked for.
    const std::optional<qint64> id = account->shortProfile().id;
    if (!id)
        co_return;
    auto task = m_controller->getTeacherDetails(*id, page);
    co_await std::move(task);
}

void TeacherDetailsState::scrolled(bool nearEnd)
{
    // Counts only the step from false to true: the calls false, true, true, false, true make two
    // arrivals.
    const bool arrived = nearEnd && !m_nearEnd;
    // Stored before the early return, so an arrival during a running read is used up; the list has
    // to leave its end and come back to count again.
    m_nearEnd = nearEnd;
    if (!arrived || !m_controller || m_controller->isLoading())
        return;
    // start() asked for page 0, so the first arrival makes this 1. The number grows even when no
    // more courses are to be read.
    ++m_page;
    Q_EMIT profileCoursesPageChanged();
    if (m_controller->hasMoreCourses())
        detach(readPage(m_page), lcTeacherBilling, "profile courses", Report::Message);
}

void TeacherDetailsState::openCourse(const QVariantMap &course)
{
    // When the navigation does not succeed, the tree controller's loading flag is left untouched.
    if (!Router::instance().toNamed(routes::detailsCourse,
                                    {{QStringLiteral("id"), course.value(QStringLiteral("id"))}}))
        return;
    if (auto *tree = ControllerRegistry::instance().findOrNull<CourseTeacherController>())
        tree->setIsLoading(true);
}

void TeacherDetailsState::editProfile() { Router::instance().toNamed(routes::editProfileTeacher); }

// ---- the editing page ----

EditProfileTeacherState::EditProfileTeacherState(QObject *parent) : QObject(parent), m_controller(profile())
{
    if (!m_controller)
        return;
    connect(m_controller, &ProfileTeacherController::imagePathChanged, this, &EditProfileTeacherState::photoChanged);
    connect(m_controller, &ProfileTeacherController::imageUrlChanged, this, &EditProfileTeacherState::photoChanged);
}

QUrl EditProfileTeacherState::photoSource() const
{
    if (!m_controller)
        return {};
    // A picked file wins over the known photo. fromLocalFile() adds the file scheme, which a bare
    // path such as /tmp/a.png would lack as a QUrl.
    if (!m_controller->imagePath().isEmpty())
        return QUrl::fromLocalFile(m_controller->imagePath());
    if (m_controller->imageUrl().isEmpty())
        return QUrl(MyDrawerController::defaultAvatar());
    return QUrl(m_controller->imageUrl());
}

bool EditProfileTeacherState::photoIsDefault() const
{
    return m_controller && m_controller->imagePath().isEmpty() && m_controller->imageUrl().isEmpty();
}

void EditProfileTeacherState::startLater()
{
    QTimer::singleShot(0, this, [this] { start(); });
}

void EditProfileTeacherState::start()
{
    if (!m_controller)
        return;
    // Has to come before the editor is filled, because the editor's text is taken from the
    // biography this call prepares.
    m_controller->initControllerData();
    // The editor shows the biography as the server gave it, made safe first (setHtml).
    m_controller->bioEditorController()->setHtml(m_controller->bioController());
    detach(m_controller->getAllSecoundCategories(), lcTeacherBilling, "institute list", Report::Message);
}

void EditProfileTeacherState::pickPhoto()
{
    if (m_controller)
        detach(m_controller->uploadImage(), lcTeacherBilling, "photo pick", Report::Log);
}

// -1 stands for "no row": no entry is looked up here, and the sheet finds none for it either.
void EditProfileTeacherState::addExperience() { openExperience(-1); }

void EditProfileTeacherState::editExperience(int row)
{
    // openExperience() tests only for a negative row, so the upper bound is kept here.
    if (m_controller && row >= 0 && row < m_controller->teacherExperiences().count())
        openExperience(row);
}

void EditProfileTeacherState::openExperience(int row)
{
    if (!m_controller)
        return;
    std::optional<ProfileTeacherController::Entry> entry;
    if (row >= 0)
        entry = m_controller->teacherExperiences().at(row);
    // Goes before the sheet is opened, so that it does not start with the texts of an earlier one.
    teacherprofile::startExperience(*m_controller, entry);
    openSheet(kExperienceSheet, {{QStringLiteral("row"), row}});
    if (!entry)
        return;
    QPointer<ProfileTeacherController> c(m_controller);
    // The fields are filled on a later turn of the event loop, after the sheet was asked for. The
    // lambda owns a copy of the entry, so a change of the list in between does no harm, and the
    // controller as context drops the call if it is destroyed.
    QTimer::singleShot(0, m_controller, [c, e = *entry] {
        if (c)
            teacherprofile::fillExperience(*c, e);
    });
}

void EditProfileTeacherState::deleteExperience(int row)
{
    if (!m_controller || row < 0 || row >= m_controller->teacherExperiences().count())
        return;
    const auto id = m_controller->teacherExperiences().at(row).id;
    // An entry without an id is left alone, as the delete call needs one.
    if (id)
        detach(m_controller->deleteExperience(*id), lcTeacherBilling, "experience delete", Report::Message);
}

void EditProfileTeacherState::save()
{
    if (!m_controller)
        return;
    // The editor holds its own text, so it is taken over before the update starts; the other way
    // round the request could carry the old biography.
    m_controller->setBioController(m_controller->bioEditorController()->html());
    detach(m_controller->updateProfile(), lcTeacherBilling, "profile save", Report::Message);
}

// ---- the experience sheet ----

ExperienceSheetState::ExperienceSheetState(QObject *parent) : QObject(parent), m_controller(profile()) {}

void ExperienceSheetState::setRow(int row)
{
    if (m_row == row)
        return;
    m_row = row;
    // Emptied first, so a row outside the list leaves no entry: row 5 in a list of 3 makes isEdit
    // false, and save() then creates instead of updating.
    m_entry.reset();
    if (m_controller && row >= 0 && row < m_controller->teacherExperiences().count())
        m_entry = m_controller->teacherExperiences().at(row);
    Q_EMIT rowChanged();
}

void ExperienceSheetState::openInstitutes() { openSheet(kInstituteSheet, {}); }

void ExperienceSheetState::save()
{
    if (!m_controller)
        return;
    if (m_entry)
        detach(m_controller->UpdateExperience(*m_entry), lcTeacherBilling, "experience update", Report::Message);
    else
        detach(m_controller->CreateExperience(), lcTeacherBilling, "experience create", Report::Message);
}

// ---- the institute list ----

InstituteSheetState::InstituteSheetState(QObject *parent) : QObject(parent), m_controller(profile())
{
    // What was read when the sheet opened; a read still on its way does not fill it in.
    if (m_controller)
        m_institutes.setRecords(m_controller->allSecondCategories().records());
}

void InstituteSheetState::setDialogId(int id)
{
    if (m_dialogId == id)
        return;
    m_dialogId = id;
    Q_EMIT dialogIdChanged();
}

void InstituteSheetState::choose(int row)
{
    // The row counts in the sheet's own copy of the list, so it keeps its meaning when a later
    // read replaces the controller's institutes.
    if (!m_controller || row < 0 || row >= m_institutes.count())
        return;
    const auto &institute = m_institutes.at(row);
    m_controller->setInstituteNameController(institute.name.translated());
    // The name field and the selected institute are set together, so the text shown and the record
    // chosen agree; the error is cleared because an institute is now chosen.
    m_controller->setSelectedInstitute(institute);
    m_controller->setInstituteError(QString());
    // Closes by the number given through dialogId, which therefore has to be set before a tap.
    Overlay::instance().close(m_dialogId);
}
