#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/router/RouteTable.h"
#include "models/Record.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

// One row of the category sheet: the name in the UI language ("" when that
// side is missing), and for a room its capacity and its description, made safe.
struct ChoiceRow
{
    std::optional<qint64> id{};
    QString name{};
    std::optional<qint64> capacity{};
    std::optional<QString> description{};
    PEXA_RECORD(ChoiceRow)
};

namespace courseform {
inline const QString kModule = QStringLiteral("Pexa.Teacher.Course");
inline const QString kCategoriesSheet = RouteTable::address(kModule, "forms/CategoriesViewBottomSheet");

// The class form's choices (its courses and rooms), which the teacher home
// holds: it installs them at start, so the sheet reaches them without using it.
struct ClassChoicesSource
{
    std::function<QList<ChoiceRow>(int type)> rows;
    // Writes the choice of row `row` of `type`.
    std::function<void(int type, int row)> choose;
};
void setClassChoices(ClassChoicesSource source);
} // namespace courseform

// The category sheet: one choice of four (institute, specialty, course, room),
// read from its form's controller when it is made; a tap writes the choice
// back and closes the sheet.
class CategoriesSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString title READ title NOTIFY typeChanged)
    Q_PROPERTY(RecordListModel *rows READ rowsModel CONSTANT)

public:
    enum Type { Institute = 1, Specialty = 2, Course = 3, Room = 4 };
    Q_ENUM(Type)

    explicit CategoriesSheetState(QObject *parent = nullptr);

    // Shows the sheet over the page; its dialog id. `onClosed` runs once it
    // left, with a choice or without one.
    static int open(int type, std::function<void()> onClosed = {});

    int type() const { return m_type; }
    void setType(int type);
    QString title() const;
    RecordList<ChoiceRow> &rows() { return m_rows; }
    RecordListModel *rowsModel() { return &m_rows; }

    // Writes the choice of this row; the sheet then closes itself. False when there is no such row.
    Q_INVOKABLE bool choose(int row);

Q_SIGNALS:
    void typeChanged();
    void chosen();

private:
    void load();

    int m_type = Institute;
    RecordList<ChoiceRow> m_rows{50};
};
