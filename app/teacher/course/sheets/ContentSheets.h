#pragma once

#include "core/router/RouteTable.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/elements/AttachBottomSheetState.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace ContentSheetPages {
inline const QString kSettingSheet = RouteTable::address(ElementSheetPages::kModule, "sheets/SettingBottomSheet");
inline const QString kLectureAddSheet =
    RouteTable::address(ElementSheetPages::kModule, "sheets/SettingLectureBottomSheet");
inline const QString kUpdateFileSheet = RouteTable::address(ElementSheetPages::kModule, "sheets/UpdateFileBottomSheet");
} // namespace ContentSheetPages

// One opening of an item's settings sheet: its entries ("edit", "visibility",
// "delete") and what each does. The arguments are the cards' own: the course
// tree's {positional: [active, id, word], named: {...}} or an element's flat map.
class SettingBottomSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(int dialogId MEMBER m_dialogId NOTIFY dialogIdChanged)
    // [{action, title, icon}], top to bottom.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    explicit SettingBottomSheetState(QObject *parent = nullptr);

    // Shows the sheet; gives its dialog id.
    static int open(const QVariantMap &arguments);

    QVariantMap arguments() const { return m_arguments; }
    // Sets the controller's `visibleView` from `active`.
    void setArguments(const QVariantMap &arguments);
    void setDialogId(int id) { m_dialogId = id; }
    QVariantList entries() const;

    int itemId() const { return m_id; }
    QString itemType() const { return m_itemType; }
    bool currentCourse() const { return m_currentCourse; }

    // The entries' actions; false when nothing was started.
    Q_INVOKABLE bool run(const QString &action);
    bool edit();
    bool toggleVisibility();
    bool remove();

Q_SIGNALS:
    void argumentsChanged();
    void dialogIdChanged();
    void entriesChanged();

private:
    void close();

    QPointer<CourseTeacherController> m_controller;
    QVariantMap m_arguments;
    QVariantMap m_named;
    int m_dialogId = 0;
    int m_id = 0;
    QString m_itemType;
    bool m_currentCourse = false;
};

// Opens the content sheets from QML: the item settings sheet, the lecture's
// add sheet and its entries, the element edit sheet.
class ContentSheets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ContentSheets *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static int openSettings(const QVariantMap &arguments);
    // The lecture page's "+": only the lecture's `id` is used.
    Q_INVOKABLE static int openLectureAdd(const QVariantMap &shownLecture);
    // [{action, title, icon}] of the add sheet; the action is the element kind.
    Q_INVOKABLE static QVariantList lectureAddEntries();
    // An add-sheet entry: kinds 1 to 3 close the sheet and open the add-element
    // sheet; 4 pushes the new quiz page over it.
    Q_INVOKABLE static bool addEntry(int kind, int lectureId, int dialogId);

private:
    ContentSheets() = default;
};
