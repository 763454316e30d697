/*
 * Fills a sheet with the rows of one type and writes the picked row back. Institutes and
 * specialties come from the registered NewCourseController; other types go to the functions given
 * to setClassChoices(), which must be installed before a sheet loads. load() runs when the state
 * is made and when its type changes. choose() takes a position, not an id, so the source must keep
 * the order it had at load. Specialty rows hang from the institute already chosen in the form.
 */
#include "teacher/course/forms/CategoriesSheet.h"

#include "core/state/ControllerRegistry.h"
#include "core/utils/RichText.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/forms/NewCourseController.h"

using namespace models::rules;

const models::Schema<ChoiceRow> &ChoiceRow::schema()
{
    static const models::Schema<ChoiceRow> s{{models::field<&ChoiceRow::id, Int>("id"),
                                              models::field<&ChoiceRow::name, TextOrEmpty>("name"),
                                              models::field<&ChoiceRow::capacity, Int>("capacity"),
                                              models::field<&ChoiceRow::description, Text>("description")},
                                             {"id", "name", "capacity", "description"}};
    return s;
}

namespace courseform {
namespace {
// A function-local static is built at its first use, so installing the source does not depend on
// the initialisation order of other globals.
ClassChoicesSource &classChoices()
{
    static ClassChoicesSource s;
    return s;
}
} // namespace
void setClassChoices(ClassChoicesSource source) { classChoices() = std::move(source); }
} // namespace courseform

// Loads at once for the default type: setType(Institute) on a new state returns early, and its
// list would otherwise stay empty.
CategoriesSheetState::CategoriesSheetState(QObject *parent) : QObject(parent) { load(); }

int CategoriesSheetState::open(int type, std::function<void()> onClosed)
{
    DialogRequest request{QStringLiteral("WindowsDialog"),
                          {{QStringLiteral("childSource"), courseform::kCategoriesSheet},
                           {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("type"), type}}}},
                          false,
                          {},
                          {}};
    // Wrapped only when callable, since calling an empty std::function throws. The dialog's int
    // result is dropped.
    if (onClosed)
        request.onClosed = [onClosed = std::move(onClosed)](int) { onClosed(); };
    return Overlay::instance().openDialog(std::move(request));
}

void CategoriesSheetState::setType(int type)
{
    if (m_type == type)
        return;
    m_type = type;
    // Rows are replaced before the signal, so a listener that reads both title and rows sees the
    // same type.
    load();
    Q_EMIT typeChanged();
}

QString CategoriesSheetState::title() const
{
    switch (m_type) {
    case Institute: return translate(QStringLiteral("Institute Name"));
    case Specialty: return translate(QStringLiteral("specialty"));
    case Course: return translate(QStringLiteral("Course"));
    case Room: return translate(QStringLiteral("Room Number"));
    }
    return {};
}

namespace {
QList<ChoiceRow> rowsOf(const QList<models::teacher::Categories> &entries)
{
    QList<ChoiceRow> rows;
    for (const auto &c : entries)
        rows.append(ChoiceRow{c.id, c.name.translated(), std::nullopt, std::nullopt});
    return rows;
}
} // namespace

// Ends by setting the records whatever happened, so a missing form, institute or source gives an
// empty list and not the previous type's rows.
void CategoriesSheetState::load()
{
    QList<ChoiceRow> rows;
    if (m_type == Institute || m_type == Specialty) {
        if (auto *form = ControllerRegistry::instance().findOrNull<NewCourseController>()) {
            if (m_type == Institute)
                rows = rowsOf(form->categories().records());
            else if (const auto *institute = form->instituteNamed(form->instituteController()))
                rows = rowsOf(institute->thirdCategories.value_or(QList<models::teacher::Categories>{}));
        }
    } else if (courseform::classChoices().rows) {
        rows = courseform::classChoices().rows(m_type);
        // Room descriptions are server HTML: nothing in them may run or fetch.
        for (ChoiceRow &row : rows)
            if (row.description)
                row.description = RichText::fromServerHtml(*row.description);
    }
    m_rows.setRecords(std::move(rows));
}

bool CategoriesSheetState::choose(int row)
{
    // QML passes the position, so negative and past-the-end values are turned away before anything
    // is written.
    if (row < 0 || row >= m_rows.count())
        return false;
    if (m_type == Institute || m_type == Specialty) {
        auto *form = ControllerRegistry::instance().findOrNull<NewCourseController>();
        if (!form)
            return false;
        if (m_type == Institute) {
            const auto &entry = form->categories().records().value(row);
            form->setInstituteController(entry.name.translated());
            // A missing id is written as 0, the value clearCourseData() also uses for no category.
            form->setSecondCategoryId(int(entry.id.value_or(0)));
        } else {
            // Looked up again by the chosen institute's id, at the tapped position.
            const auto *institute = form->institute(form->secondCategoryId());
            const auto thirds = institute ? institute->thirdCategories.value_or(QList<models::teacher::Categories>{})
                                          : QList<models::teacher::Categories>{};
            // The first range check was against the loaded rows; this one is against the list just
            // looked up, which may be shorter and would make at() fail.
            if (row >= thirds.size())
                return false;
            form->setSpecialtyController(thirds.at(row).name.translated());
            form->setThirdCategoryId(int(thirds.at(row).id.value_or(0)));
        }
    } else if (courseform::classChoices().choose) {
        courseform::classChoices().choose(m_type, row);
    } else {
        return false;
    }
    // Reached only after a choice was handed on; the early returns above leave the sheet without
    // this signal.
    Q_EMIT chosen();
    return true;
}
