#pragma once

#include "core/router/RouteTable.h"
#include "teacher/course/elements/ManagerInnerElementLectureController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace ElementSheetPages {
inline const QString kModule = QStringLiteral("Pexa.Teacher.Course");
inline const QString kAttachSheet = RouteTable::address(kModule, "elements/AttachBottomSheet");
}

// One opening of the sheet that adds a video (kind 1), a note (2) or an other
// file (3) to a lecture: the texts of its kind, the one save of this opening
// into the upload queue, and the live video's confirmation. Made when the sheet
// opens: it finds or makes the controller and clears only `showLiveConfirm`.
class AttachBottomSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int elementKind READ elementKind WRITE setElementKind NOTIFY kindChanged)
    Q_PROPERTY(int parentLectureId MEMBER m_parentLectureId NOTIFY parentLectureIdChanged)
    Q_PROPERTY(int dialogId MEMBER m_dialogId NOTIFY dialogIdChanged)
    Q_PROPERTY(ManagerInnerElementLectureController *controller READ controller CONSTANT)
    Q_PROPERTY(bool saveStarted READ saveStarted NOTIFY saveStartedChanged)
    // The kind's texts, translated where they are shown translated.
    Q_PROPERTY(QString typeWord READ typeWord NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title NOTIFY kindChanged)
    Q_PROPERTY(QString uploadText READ uploadText NOTIFY kindChanged)
    Q_PROPERTY(QString nameLabel READ nameLabel NOTIFY kindChanged)
    Q_PROPERTY(QString arabicNameLabel READ arabicNameLabel NOTIFY kindChanged)
    Q_PROPERTY(QString sizeHint READ sizeHint NOTIFY kindChanged)
    Q_PROPERTY(QString extensionHint READ extensionHint NOTIFY kindChanged)

public:
    explicit AttachBottomSheetState(QObject *parent = nullptr);

    // Shows the sheet over the page; gives its dialog id.
    static int open(int elementKind, int parentLectureId);

    int elementKind() const { return m_kind; }
    void setElementKind(int kind);
    int parentLectureId() const { return m_parentLectureId; }
    void setParentLectureId(int id) { m_parentLectureId = id; }
    void setDialogId(int id) { m_dialogId = id; }
    ManagerInnerElementLectureController *controller() const { return m_controller; }
    bool saveStarted() const { return m_saveStarted; }

    QString typeWord() const;
    QString title() const;
    QString uploadText() const;
    QString nameLabel() const;
    QString arabicNameLabel() const;
    QString sizeHint() const;
    QString extensionHint() const;

    // The kind's file dialog (not awaited).
    Q_INVOKABLE void pick();
    // The button: checks, then one item into the upload queue and the sheet
    // closes; on the video sheet in live mode the confirmation instead.
    Q_INVOKABLE void save();
    // The confirmation's "OK": the sheet closes and the live video is created.
    Q_INVOKABLE void confirmLive();
    Q_INVOKABLE void cancelLive();

Q_SIGNALS:
    void kindChanged();
    void parentLectureIdChanged();
    void dialogIdChanged();
    void saveStartedChanged();

protected:
    void close();
    void setSaveStarted(bool started);
    // True when the sheet is to close.
    virtual bool trySave();
    // The chosen file's checks, then one item of `funType` with `itemId` into the
    // upload queue; true when the sheet is to close. `saveStarted` is set.
    bool queueFile(const QString &funType, const QString &itemId);

    QPointer<ManagerInnerElementLectureController> m_controller;
    int m_kind = 0;
    int m_parentLectureId = 0;
    int m_dialogId = 0;
    bool m_saveStarted = false;
    bool m_saving = false;
    bool m_closeWanted = false;
};

// Opens the element sheets from QML.
class ElementSheets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ElementSheets *create(QQmlEngine *, QJSEngine *);
    Q_INVOKABLE int openAttach(int elementKind, int parentLectureId);

private:
    ElementSheets() = default;
};
