#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Field checks of the forms. Each returns a null text when the value is valid,
// otherwise the error shown under the field, in the UI language at the moment
// it runs (Arabic for "ar", English for any other code). Labels passed in are
// already translated by the caller.
//
// Which form uses which check:
//   NewAccount                 phone: validatePhone(value, chosen phone code)
//   SignUpForm                 first/father's/last name: validateValueSignUpForm with
//                              "First Name", "Father Name", "Last Name";
//                              password: validateLoginPassword (empty not allowed)
//   Login                      password: validateLoginPassword(value, false)
//   BasicInformation           phone, e-mail: validatePhone, validateEmail
//   AlternateData              both phones: validatePhone
//   ChangePassword             new password: validatePassword;
//                              confirmation: validatePasswordConf(confirmation, new password)
//   TransferBalanceBottomSheet phone: validatePhone
//   NewCourse                  price: validateprice; specialty: validateSpecialty;
//                              institute: validateInstitute; attendance price and names:
//                              validateValue with "attendance Price", "Arabic course name",
//                              "courses Name", "Course"
//   NewSubCourse               names, dates: validateValue with "Arabic Term name",
//                              "Term Name", "Start Date", "End Date"
//   NewLectureCourse           names: validateValue with "Arabic Lecture name", "Lecture name"
//   AttachBottomSheet          both names empty: validateValue with "Name Video",
//                              "Name Note" or "Name File", by element kind
//   updateFileBottomSheet      element names: validateName
//   NewQuizzes                 quiz name: validateName; repeats: validateNumberOfReplays
//   NotificationCenter         title, body: validateValue with "Title ", "Body "
class Validator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Required fields: the empty text is refused, blanks are a value.
    Q_INVOKABLE static QString validateName(const QString &value);
    Q_INVOKABLE static QString validateprice(const QString &value);
    Q_INVOKABLE static QString validateSpecialty(const QString &value);
    Q_INVOKABLE static QString validateInstitute(const QString &value);
    Q_INVOKABLE static QString validateNumberOfReplays(const QString &value);
    Q_INVOKABLE static QString validateValue(const QString &label, const QString &value);
    // Required, and at least 3 characters.
    Q_INVOKABLE static QString validateValueSignUpForm(const QString &label, const QString &value);
    // Required; exactly 8 characters when the code is "+965", anything otherwise.
    Q_INVOKABLE static QString validatePhone(const QString &value, const QString &phoneCode);
    Q_INVOKABLE static QString validateEmail(const QString &value);
    // At least 6 characters with a Latin letter and a digit.
    Q_INVOKABLE static QString validatePassword(const QString &value);
    Q_INVOKABLE static QString validateLoginPassword(const QString &value, bool checkEmpty = true);
    Q_INVOKABLE static QString validatePasswordConf(const QString &value, const QString &other);
};
