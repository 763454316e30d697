#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "teacher/course/CourseTeacherController.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>
#include <QtQml/qqmlregistration.h>

// The inputs of a lecture's add-element and edit-element sheets, kept between
// their openings while the controller lives: the names and descriptions, the
// chosen file, the can-share mark and the live switch; the file dialogs and
// the checks of a chosen file; the creation of a live video.
class ManagerInnerElementLectureController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the lecture page's binding or by a sheet")

    PEXA_PROPERTY(bool, hasPickedFile, setHasPickedFile) = false;
    // The four inputs; each sets its filled flag on every change.
    Q_PROPERTY(QString nameEnController READ nameEnController WRITE setNameEnController NOTIFY inputsChanged)
    Q_PROPERTY(QString nameArController READ nameArController WRITE setNameArController NOTIFY inputsChanged)
    Q_PROPERTY(QString descriptionEnController READ descriptionEnController WRITE setDescriptionEnController NOTIFY
                   inputsChanged)
    Q_PROPERTY(QString descriptionArController READ descriptionArController WRITE setDescriptionArController NOTIFY
                   inputsChanged)
    Q_PROPERTY(CourseTeacherController *courseTeacherController READ courseTeacherController CONSTANT)
    PEXA_PROPERTY(bool, shareAllowed, setShareAllowed) = false;
    Q_PROPERTY(bool nameEnFilled READ nameEnFilled NOTIFY inputsChanged)
    Q_PROPERTY(bool nameArFilled READ nameArFilled NOTIFY inputsChanged)
    Q_PROPERTY(bool descriptionEnFilled READ descriptionEnFilled NOTIFY inputsChanged)
    Q_PROPERTY(bool descriptionArFilled READ descriptionArFilled NOTIFY inputsChanged)
    PEXA_PROPERTY(QString, pickedFileName, setPickedFileName);
    PEXA_PROPERTY(QString, pickedFilePath, setPickedFilePath);
    PEXA_PROPERTY(qint64, pickedFileSize, setPickedFileSize) = 0;
    PEXA_PROPERTY(bool, isLiveMode, setIsLiveMode) = false;
    PEXA_PROPERTY(bool, showLiveConfirm, setShowLiveConfirm) = false;
    PEXA_PROPERTY(QString, checkMessage, setCheckMessage);

public:
    // Takes the registered CourseTeacherController (there should be one by then).
    explicit ManagerInnerElementLectureController(QObject *parent = nullptr);
    ~ManagerInnerElementLectureController() override;

    // Inputs, file name and path emptied; no file, no can-share mark.
    void onInit() override;
    void onClose() override;

    QString nameEnController() const { return m_nameEn; }
    QString nameArController() const { return m_nameAr; }
    QString descriptionEnController() const { return m_descriptionEn; }
    QString descriptionArController() const { return m_descriptionAr; }
    void setNameEnController(const QString &text);
    void setNameArController(const QString &text);
    void setDescriptionEnController(const QString &text);
    void setDescriptionArController(const QString &text);
    bool nameEnFilled() const { return m_nameEnFilled; }
    bool nameArFilled() const { return m_nameArFilled; }
    bool descriptionEnFilled() const { return m_descriptionEnFilled; }
    bool descriptionArFilled() const { return m_descriptionArFilled; }
    CourseTeacherController *courseTeacherController() const { return m_courseTeacher; }

    // The file dialogs of kinds 1 (videos), 2 (any file, under the loading
    // overlay) and 3 (any file); a cancel keeps the earlier choice.
    QCoro::Task<> uploadIntroFromGallary();
    QCoro::Task<> pickFile();
    QCoro::Task<> uploadOtherFromGallary();
    // The dialog of an element kind (1, 2 or 3); nothing for another.
    QCoro::Task<> pickForKind(int kind);
    Q_INVOKABLE void removeFile();

    // True when the word's kind takes the (lower-cased) extension. A refusal
    // sets `checkMessage` and asks for the sheet to close; another word is
    // false without either.
    Q_INVOKABLE bool checkExt(const QString &word, const QString &extension);
    // True when the file, read now, is within the word's bound (inclusive).
    // A refusal as for checkExt; a file that cannot be read is false, silent.
    Q_INVOKABLE bool checkSize(const QString &word, const QString &path);
    // The size of a file as it is now, or nothing when it cannot be read.
    static std::optional<qint64> readableSize(const QString &path);

    // Creates a live video for the lecture and opens the broadcast screen with
    // the server's ingest address, stream key and element id. The stream key
    // is never logged.
    QCoro::Task<> createLiveVideo(int lectureId, QString arabicName, QString englishName);

    // Sends the inputs as the new texts of element `elementId` ("Video", "Note" or
    // "OtherFile"), under the loading overlay; true when the server took them (the
    // held lecture then shows them and the server's message is shown). A refusal
    // is told by the request, a missing reply here.
    QCoro::Task<bool> updateElement(QString word, int elementId, QString fileUrl);

Q_SIGNALS:
    void inputsChanged();
    // A check refused the file: the open sheet closes.
    void sheetCloseRequested();

private:
    // The four inputs, the file's name and path, the can-share mark.
    void emptyInputs();
    QCoro::Task<> pickWith(int filter, bool overlay);
    bool refuse(const QString &message);

    QString m_nameEn;
    QString m_nameAr;
    QString m_descriptionEn;
    QString m_descriptionAr;
    bool m_nameEnFilled = false;
    bool m_nameArFilled = false;
    bool m_descriptionEnFilled = false;
    bool m_descriptionArFilled = false;
    QPointer<CourseTeacherController> m_courseTeacher;
};

namespace ManagerInnerElementLectureControllerBinding {
// One controller for the route, made at its first lookup.
void dependencies();
// The lecture page's route: the teacher home's lists and this controller.
void lecturePage();
} // namespace ManagerInnerElementLectureControllerBinding
