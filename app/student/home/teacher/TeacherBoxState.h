#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One teacher box of the home feed or the see-all list: its follow mark and
// its two taps. The mark is read from the record once, at start; afterwards
// only an accepted follow flips it (the request toggles on the server, so a
// refused or lost one leaves it as it is).
class TeacherBoxState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap teacher READ teacher WRITE setTeacher NOTIFY teacherChanged)
    Q_PROPERTY(bool fromHome READ fromHome WRITE setFromHome NOTIFY fromHomeChanged)
    // The see-all list's title: the profile page's previous page label.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    // A favourite teacher: followed, and an accepted unfollow takes it out of the favourites.
    Q_PROPERTY(bool fromFav READ fromFav WRITE setFromFav NOTIFY fromFavChanged)
    Q_PROPERTY(bool following READ following NOTIFY followingChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY teacherChanged)
public:
    explicit TeacherBoxState(QObject *parent = nullptr) : QObject(parent) {}

    QVariantMap teacher() const { return m_teacher; }
    void setTeacher(const QVariantMap &teacher);
    bool fromHome() const { return m_fromHome; }
    void setFromHome(bool fromHome);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool fromFav() const { return m_fromFav; }
    void setFromFav(bool fromFav);
    bool following() const { return m_following; }
    QString fullName() const;

    // The box was built: the mark from `is_following` (always set for a favourite).
    Q_INVOKABLE void start();
    // The follow button: a visitor goes to sign in; otherwise one follow request.
    Q_INVOKABLE void follow();
    // The rest of the box: the teacher's profile; `profileClosed` when it goes.
    Q_INVOKABLE void open();

Q_SIGNALS:
    void teacherChanged();
    void fromHomeChanged();
    void titleChanged();
    void fromFavChanged();
    void followingChanged();
    void followFinished(bool accepted);
    void profileClosed();

private:
    QVariantMap m_teacher;
    bool m_fromHome = false;
    QString m_title;
    bool m_fromFav = false;
    bool m_following = false;
};
