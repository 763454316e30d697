/*
 * Reads a teacher's profile page by page, copies it into editable fields and saves the edits, the
 * photo and the experience entries. getTeacherDetails fills m_details and the list models;
 * initControllerData then copies from m_details into the editing state, so it needs a loaded
 * profile to have anything to show. Experience entries are held in three places: the record, the
 * profile's list model and the editing page's list model. Changes to an entry are applied locally
 * only after the server reports success. Requests that touch members after an await hold a
 * QPointer, since the controller may be gone by then.
 */
#include "teacher/billing/profile/ProfileTeacherController.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "core/widgets/shared/RichTextDocument.h"

#include <QJsonObject>
#include <QPointer>

namespace {
NetworkService &net() { return locator().get<NetworkService>(); }

// False for no reply, for JSON that is not an object, and for a `success` that is missing or not a
// boolean.
bool succeededReply(const NetworkService::Result &reply)
{
    return reply && reply->toObject().value(QStringLiteral("success")).toBool(false);
}
} // namespace

ProfileTeacherController::ProfileTeacherController(QObject *parent)
    : Controller(parent), m_isLoading(false), m_bioEditor(new RichTextDocument(this))
{}

ProfileTeacherController::~ProfileTeacherController() = default;

void ProfileTeacherController::setDetails(Details details)
{
    m_details = std::move(details);
    // The list model holds its own copy of the entries, so whoever changes
    // m_details.secondCategory later must change the model too, as UpdateExperience does.
    m_profileExperiences.setRecords(m_details.secondCategory);
    Q_EMIT teacherDetailsChanged();
}

void ProfileTeacherController::setSelectedInstitute(Entry institute)
{
    m_selectedInstitute = std::move(institute);
    Q_EMIT selectedInstituteChanged();
}

QCoro::Task<> ProfileTeacherController::getTeacherDetails(qint64 id, int page)
{
    QPointer<ProfileTeacherController> self(this);
    setIsLoading(true);
    const auto done = finally([self] {
        if (self)
            self->setIsLoading(false);
    });
    auto request = net().getReply(QStringLiteral("teachers/%1?limit=%2&offset=%3").arg(id).arg(kPageSize).arg(page));
    const ApiReply reply = co_await std::move(request);
    if (!self)
        co_return;
    // A refusal keeps the profile: it was shown already and says nothing about it.
    if (!reply.succeeded()) {
        // Listeners are told on a refusal as well, though no data changed.
        Q_EMIT updated();
        co_return;
    }
    auto read = reply.record<Details>();
    // Thrown before anything is stored, so an unreadable reply leaves the record and the course
    // list as they were.
    if (!read.ok())
        throw models::ReadError(read.error);
    Details details = std::move(*read.value);
    if (page == 0) {
        // The courses are copied because they are needed twice: the list model takes this copy,
        // while the record keeps its own when `details` is moved into setDetails. The move comes
        // last, after totalCourses has been read.
        QList<models::home::Course> rows = details.courses;
        m_paging.take(m_courses, 0, std::optional(std::move(rows)), details.totalCourses);
        setDetails(std::move(details));
    } else {
        // The record gets its copy before the next line moves the courses away; the other way
        // round it could append an emptied list. The later page's other fields are dropped, and no
        // new total is handed to the paging.
        m_details.courses.append(details.courses);
        m_paging.take(m_courses, page, std::optional(std::move(details.courses)), std::nullopt);
        Q_EMIT teacherDetailsChanged();
    }
    Q_EMIT updated();
}

void ProfileTeacherController::initControllerData()
{
    // Overwrites the text fields and entries from the loaded record, so calling it again discards
    // edits not yet in that record. Missing optional texts become empty.
    m_teacherExperiences.clear();
    setFirstNameController(m_details.firstName.value_or(QString()));
    setLastNameController(m_details.lastName.value_or(QString()));
    setJobController(m_details.job);
    setBioController(m_details.bio.value_or(QString()));
    m_teacherExperiences.setRecords(m_details.secondCategory);
    // first() must not be called on an empty list; without media, imageUrl keeps its previous
    // value.
    if (!m_details.media.isEmpty())
        setImageUrl(m_details.media.first().url.value_or(QString()));
    Q_EMIT updated();
}

QCoro::Task<> ProfileTeacherController::getAllSecoundCategories()
{
    QPointer<ProfileTeacherController> self(this);
    // Emptied before the request, so a refused or unreadable reply leaves the list empty instead
    // of showing earlier institutes.
    m_allSecondCategories.clear();
    setIsLoading(true);
    // Lowers the flag and then signals on each way out, so a listener to `updated` already sees
    // loading as finished.
    const auto done = finally([self] {
        if (!self)
            return;
        self->setIsLoading(false);
        Q_EMIT self->updated();
    });
    auto request = net().getwithTokenReply(QStringLiteral("teacher/profile/second_categories"));
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!self || !reply || !reply->succeeded())
        co_return;
    auto read = reply->record<QList<Entry>>();
    if (!read.ok())
        throw models::ReadError(read.error);
    m_allSecondCategories.append(*read.value);
}

QCoro::Task<> ProfileTeacherController::uploadImage()
{
    QPointer<ProfileTeacherController> self(this);
    auto pick = ImagePicker::instance().pickFile(ImagePicker::Filter::Image);
    const QString path = co_await std::move(pick);
    // The picker may stay open longer than the page lives, so the controller is checked before the
    // path is stored.
    if (!self || path.isEmpty())
        co_return;
    setImagePath(path);
    Q_EMIT updated();
}

QString ProfileTeacherController::imageFileName(const QString &path)
{
    // "/tmp/a.b/photo.JPG" gives "photo.JPG", then "JPG", and finally "image.JPG". Cutting at the
    // slash first keeps dots in folder names out of it. A name without a dot counts whole as the
    // extension: "photo" gives "image.photo".
    const QString name = path.section(QLatin1Char('/'), -1);
    const QString extension = name.section(QLatin1Char('.'), -1);
    // The extension names the part only: no separator, dot or other sign passes.
    QString kept;
    // isLetterOrNumber accepts letters of other scripts too; the limit of 128 narrows it to ASCII.
    // "jp-g" becomes "jpg".
    for (const QChar c : extension)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            kept.append(c);
    return QStringLiteral("image.") + kept;
}

MultipartForm ProfileTeacherController::profileForm() const
{
    MultipartForm form;
    form.addField(QStringLiteral("first_name"), m_firstNameController);
    form.addField(QStringLiteral("last_name"), m_lastNameController);
    form.addField(QStringLiteral("job"), m_jobController);
    form.addField(QStringLiteral("bio"), m_bioController);
    // The image part is present either way: empty text when no new photo was picked, otherwise the
    // file under its reduced name.
    if (m_imagePath.isEmpty())
        form.addField(QStringLiteral("image"), QString());
    else
        form.addFile(QStringLiteral("image"), m_imagePath, imageFileName(m_imagePath));
    return form;
}

QCoro::Task<> ProfileTeacherController::updateProfile()
{
    Overlay::instance().showLoading();
    const auto done = finally([] { closeAllLoading(); });
    // The form is built from the fields here, before the wait. Nothing after the await touches a
    // member, which is why no QPointer is held; code that uses one there would need it.
    auto send = net().postWithFormData(QStringLiteral("teacher/profile/update"), profileForm());
    const NetworkService::Result reply = co_await std::move(send);
    // A refusal was shown by the request already.
    if (!succeededReply(reply))
        co_return;
    showCustomSnackBar(reply->toObject().value(QStringLiteral("message")).toString(), false);
    Router::instance().toNamed(routes::teacherDetailsPage);
}

QCoro::Task<> ProfileTeacherController::CreateExperience()
{
    // An institute without an id counts as not chosen. The validator is given an empty text just
    // to obtain its message, and the dereference of institute.id below depends on this early
    // return.
    if (!m_selectedInstitute.id) {
        setInstituteError(Validator::validateInstitute(QString()));
        co_return;
    }
    setInstituteError(QString());
    QPointer<ProfileTeacherController> self(this);
    // Institute and year are copied before the await, so the entry added afterwards matches what
    // was sent even if the selection changes meanwhile.
    const Entry institute = m_selectedInstitute;
    const QString year = m_yearController;
    Overlay::instance().showLoading();
    const auto done = finally([] { closeAllLoading(); });
    auto send = net().postwithtokenReply(
        QStringLiteral("teacher/profile/create_experience"),
        JsonBody{{QStringLiteral("second_category_id"), *institute.id}, {QStringLiteral("year"), year}});
    const std::optional<ApiReply> reply = co_await std::move(send);
    if (!self || !reply || !reply->succeeded())
        co_return;
    // Starts as the institute so that its name and image carry over, then takes the entry's own id
    // from `data.id` in the reply. That id is 0 if the reply has none. Later edits and deletions
    // find the row by it.
    Entry entry = institute;
    // Text that is not a whole number becomes 0 here, while the request carried the text itself.
    entry.year = year.toLongLong();
    entry.id =
        reply->json().toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("id")).toInteger();
    m_teacherExperiences.append({entry});
    Overlay::instance().back();
}

// `entry` is taken by value so that it lives in the coroutine for the whole wait; a reference
// could outlast the caller's object.
QCoro::Task<> ProfileTeacherController::UpdateExperience(Entry entry)
{
    QPointer<ProfileTeacherController> self(this);
    const Entry institute = m_selectedInstitute;
    const QString year = m_yearController;
    Overlay::instance().showLoading();
    const auto done = finally([self] {
        closeAllLoading();
        if (self)
            Q_EMIT self->updated();
    });
    // Two different ids travel here: `second_category_id` names the institute, `id` the entry
    // being changed. A missing one is sent as 0.
    auto send = net().postwithtokenReply(QStringLiteral("teacher/profile/update_experience"),
                                         JsonBody{{QStringLiteral("second_category_id"), institute.id.value_or(0)},
                                                  {QStringLiteral("year"), year},
                                                  {QStringLiteral("id"), entry.id.value_or(0)}});
    const std::optional<ApiReply> reply = co_await std::move(send);
    if (!self || !reply || !reply->succeeded())
        co_return;
    // Shared by the record and both list models so they end up with the same values. The entry's
    // own id is left alone, since the loops below match on it.
    const auto change = [&](Entry &e) {
        e.secondCategoryId = institute.id;
        e.image = institute.image;
        e.name = institute.name;
        e.year = year.toLongLong();
    };
    for (int row = 0; row < m_teacherExperiences.count(); ++row)
        if (m_teacherExperiences.at(row).id == entry.id)
            m_teacherExperiences.update(row, change);
    // The editing page's entries are the profile's own: a change shows in both.
    bool profileChanged = false;
    for (Entry &e : m_details.secondCategory)
        if (e.id == entry.id) {
            change(e);
            profileChanged = true;
        }
    // Skipped when the record does not hold the entry, as with one added by CreateExperience since
    // the last profile read. The signal follows the model updates, so listeners find record and
    // model in agreement.
    if (profileChanged) {
        for (int row = 0; row < m_profileExperiences.count(); ++row)
            if (m_profileExperiences.at(row).id == entry.id)
                m_profileExperiences.update(row, change);
        Q_EMIT teacherDetailsChanged();
    }
    Overlay::instance().back();
}

QCoro::Task<> ProfileTeacherController::deleteExperience(qint64 id)
{
    QPointer<ProfileTeacherController> self(this);
    setIsLoading(true);
    const auto done = finally([self] {
        if (!self)
            return;
        self->setIsLoading(false);
        Q_EMIT self->updated();
    });
    auto request = net().getwithTokenOnceReply(QStringLiteral("teacher/profile/delete_experience?id=%1").arg(id));
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!self || !reply || !reply->succeeded())
        co_return;
    // Goes from the last row up because removeAt shifts the rows behind it. With the id in rows 1
    // and 2, removing row 2 first leaves row 1 in place; counting upwards, the second match would
    // slide into row 1 and be missed.
    for (int row = m_teacherExperiences.count() - 1; row >= 0; --row)
        if (m_teacherExperiences.at(row).id == id)
            m_teacherExperiences.removeAt(row);
}

namespace ProfileTeacherControllerBinding {
// Only a factory is handed over here; the controller itself is created when it is first looked up.
void dependencies()
{
    ControllerRegistry::instance().lazyPut<ProfileTeacherController>([] { return new ProfileTeacherController; });
}
} // namespace ProfileTeacherControllerBinding
