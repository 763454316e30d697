#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One teacher box of the home feed or the see-all list: its follow mark and
// its two taps, over its row's roles. The mark is read from `isFollowing` once, at start; afterwards
// only an accepted follow flips it (the request toggles on the server, so a
// refused or lost one leaves it as it is).
class TeacherBoxState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A number to QML (qmllint 6.4 knows no qint64).
    Q_PROPERTY(double teacherId READ teacherNumber WRITE setTeacherNumber NOTIFY teacherChanged)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY teacherChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY teacherChanged)
    // The row's `is_following`.
    Q_PROPERTY(bool isFollowing READ isFollowing WRITE setIsFollowing NOTIFY teacherChanged)
    Q_PROPERTY(bool fromHome READ fromHome WRITE setFromHome NOTIFY fromHomeChanged)
    // The see-all list's title: the profile page's previous page label.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    // A favourite teacher: followed, and an accepted unfollow takes it out of the favourites.
    Q_PROPERTY(bool fromFav READ fromFav WRITE setFromFav NOTIFY fromFavChanged)
    Q_PROPERTY(bool following READ following NOTIFY followingChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY teacherChanged)
public:
    explicit TeacherBoxState(QObject *parent = nullptr) : QObject(parent) {}

    qint64 teacherId() const { return m_teacherId; }
    void setTeacherId(qint64 id);
    double teacherNumber() const { return double(m_teacherId); }
    void setTeacherNumber(double id) { setTeacherId(qint64(id)); }
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString &name);
    QString lastName() const { return m_lastName; }
    void setLastName(const QString &name);
    bool isFollowing() const { return m_isFollowing; }
    void setIsFollowing(bool following);
    bool fromHome() const { return m_fromHome; }
    void setFromHome(bool fromHome);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool fromFav() const { return m_fromFav; }
    void setFromFav(bool fromFav);
    bool following() const { return m_following; }
    QString fullName() const;

    // The box was built: the mark from `isFollowing` (always set for a favourite).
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
    qint64 m_teacherId = 0;
    QString m_firstName;
    QString m_lastName;
    bool m_isFollowing = false;
    bool m_fromHome = false;
    QString m_title;
    bool m_fromFav = false;
    bool m_following = false;
};
