#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The rules of the section title row: its layout, its help icons and texts,
// and where its link leads.
class TitleRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Layout { LayoutA, LayoutB, LayoutC };
    Q_ENUM(Layout)
    enum Link { OpenSubscriptions, OpenSeeAll, OpenSeeAllTeacher, OpenNewCourse, OpenNewActiveCourse };
    Q_ENUM(Link)

    static TitleRules &instance();
    static TitleRules *create(QQmlEngine *, QJSEngine *);

    // A: compact and short (< 15), B: compact and long (> 15), C: anything else.
    Q_INVOKABLE static int layout(bool fromCart, const QString &translatedTitle);
    Q_INVOKABLE static bool linkPresent(bool fromCart, bool seeAll);
    Q_INVOKABLE static QString linkText(bool empty, bool isCourse);
    Q_INVOKABLE static bool isCreateLink(bool empty) { return empty; }
    Q_INVOKABLE static int linkFor(bool isSubscription, bool teacher, bool empty, bool isCourse);
    // An unset description counts as not empty; a teacher row has no home help.
    Q_INVOKABLE static bool showHomeHelp(bool fromHome, const QVariant &description, bool teacher);
    Q_INVOKABLE static bool showDescriptionHelp(bool withdes, const QVariant &description);
    // The help text of a home section, by its untranslated title.
    Q_INVOKABLE static QString getDescription(const QString &title);
    Q_INVOKABLE static QString homeHelpTitle(const QString &translatedTitle);

    // Runs the link. Returns the stack depth of the student see-all page it
    // pushed, so the row can run its callback when that page closes; else 0.
    Q_INVOKABLE int openLink(const QString &title, bool isSubscription, bool teacher, bool empty, bool isCourse,
                             bool isPackages, bool isCourseActive);
    Q_INVOKABLE void openNewActiveCourse();

private:
    TitleRules() = default;
};
