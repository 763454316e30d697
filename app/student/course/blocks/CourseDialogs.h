#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// The course pages' small dialogs: the subscribe notice (a visitor is sent to
// the sign-in page, a student told to subscribe) and the WhatsApp-group
// notice, whose OK runs the group callback and leaves the notice open.
class CourseDialogs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static CourseDialogs &instance();
    static CourseDialogs *create(QQmlEngine *, QJSEngine *);

    static QString subscribeBody();
    static QString whatsappSource();

    // The notice's id at the overlay.
    Q_INVOKABLE int showSubscribeDialog(int lectureId = 0, int courseId = 0);
    // `onConfirm` empty: the course page's group callback (openWhatsappGroup).
    int showWhatsappAlert(std::function<void()> onConfirm = {});
    Q_INVOKABLE int showWhatsappAlertForCourse() { return showWhatsappAlert(); }
    // The shown course's group when it is bought; else the message bar says why not.
    // An address the launcher refuses is logged ("Could not launch " + it); false then.
    Q_INVOKABLE bool openWhatsappGroup();

private:
    CourseDialogs() = default;
};
