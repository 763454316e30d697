#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/CategoryModels.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The student home's state: the category tree and the positions chosen in it.
class HomeController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
    PEXA_PROPERTY(bool, isSectionsLoading, setIsSectionsLoading);
    PEXA_PROPERTY(int, firstLevelIndex, setFirstLevelIndex);
    PEXA_PROPERTY(int, secondLevelIndex, setSecondLevelIndex);
    PEXA_PROPERTY(int, thirdLevelIndex, setThirdLevelIndex);
    Q_PROPERTY(QVariantList sections READ sectionMaps NOTIFY sectionsChanged)

public:
    explicit HomeController(QObject *parent = nullptr);

    void onInit() override;

    // Loads the category tree; a transport failure goes on to the caller after
    // the flag is lowered and the positions restored.
    QCoro::Task<> getSections();
    // The three positions from the stored selections.
    void initLevelsIndex();
    // Drops the tree (not reloaded).
    void clearSections();

    const QList<models::category::Sections> &sections() const { return m_sections; }
    QVariantList sectionMaps() const;

Q_SIGNALS:
    void sectionsChanged();

private:
    QList<models::category::Sections> m_sections;
};
