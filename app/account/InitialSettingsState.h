#pragma once

#include "core/state/Property.h"
#include "models/CategoryModels.h"
#include "models/UserModels.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LevelTree;

// The first-start level selection: section (step 0), university (1), subject
// (2). Reads the category tree (LevelTree); stores the three levels only when
// the choice is complete.
class InitialSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    PEXA_PROPERTY(int, currentStep, setCurrentStep);
    PEXA_PROPERTY(bool, fromProfile, setFromProfile);
    PEXA_PROPERTY(bool, fromLogin, setFromLogin);
    PEXA_PROPERTY(int, sectionIndex, setSectionIndex);
    PEXA_PROPERTY(int, universityIndex, setUniversityIndex);
    PEXA_PROPERTY(int, subjectIndex, setSubjectIndex);
    // The cards of the current step: label (name and a blank), picture (may be empty).
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(bool showLogin READ showLogin NOTIFY showLoginChanged)
    // The tree is loading: the body stays empty.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    explicit InitialSettingsState(QObject *parent = nullptr);

    // Reloads the tree, then restores the earlier choice for the starting step.
    QCoro::Task<> start(int startStep);
    Q_INVOKABLE void begin(int startStep);
    Q_INVOKABLE void pick(int index);
    Q_INVOKABLE void back();
    // The top bar's language control.
    Q_INVOKABLE void chooseLanguage(const QString &name);

    QVariantList items() const;
    bool showLogin() const;
    bool loading() const;

    const models::profile::SelectedSections &selectedSection() const { return m_section; }
    const models::profile::SelectedSections &selectedUniversity() const { return m_university; }
    const models::profile::SelectedSections &selectedSubject() const { return m_subject; }

Q_SIGNALS:
    void itemsChanged();
    void showLoginChanged();
    void loadingChanged();
    // The choice is stored and the page has left.
    void finished();

private:
    const QList<models::category::Sections> &sections() const;
    const models::category::Sections *chosenSection() const;
    const models::category::DCategory *chosenUniversity() const;
    void restore(int step);
    void finish();

    LevelTree *m_tree = nullptr;
    models::profile::SelectedSections m_section{Name(), 0};
    models::profile::SelectedSections m_university{Name(), 0};
    models::profile::SelectedSections m_subject{Name(), 0};
};
