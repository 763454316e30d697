#pragma once

#include "teacher/course/elements/AttachBottomSheetState.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// One opening of the sheet that edits a lecture's video (kind 1), note (2) or
// other file (3): its names, a note's descriptions and can-share mark, and a
// replacement file. Opening fills the shared controller from the held element;
// "Save" renames at once, or queues the new file with the texts.
class UpdateFileBottomSheetState : public AttachBottomSheetState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int elementId MEMBER m_elementId NOTIFY elementIdChanged)
    Q_PROPERTY(QString elementFileUrl MEMBER m_elementFileUrl NOTIFY elementIdChanged)
    Q_PROPERTY(QString editTitle READ editTitle NOTIFY kindChanged)

public:
    explicit UpdateFileBottomSheetState(QObject *parent = nullptr);

    // Fills the controller from the element of the held lecture and shows the
    // sheet; 0, with nothing shown, when the element is not held.
    static int open(int elementKind, int parentLectureId, int elementId);
    // The controller's inputs from the held element; its `url`, or nothing when not held.
    static std::optional<QString> fill(int elementKind, int elementId);

    void setElementId(int id) { m_elementId = id; }
    void setElementFileUrl(const QString &url) { m_elementFileUrl = url; }
    // The request's word: "Video", "Note" or "OtherFile".
    QString itemWord() const;
    QString editTitle() const;

Q_SIGNALS:
    void elementIdChanged();

protected:
    bool trySave() override;

private:
    int m_elementId = 0;
    QString m_elementFileUrl;
};
