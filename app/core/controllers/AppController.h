#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The UI language state that the language pickers show.
class AppController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the entry point")
    PEXA_PROPERTY(QString, appLocale, setAppLocale);
    PEXA_PROPERTY(int, languageIndex, setLanguageIndex);
    Q_PROPERTY(QStringList languageNames READ languageNames CONSTANT)

public:
    explicit AppController(QObject *parent = nullptr);

    QStringList languageNames() const;
    void onInit() override;
    QCoro::Task<> detectLanguageLocale();

    // A language picker's choice, one of languageNames: switches the language
    // (not awaited) and tells the backend (awaited).
    Q_INVOKABLE QCoro::Task<> onPressLangButton(QString name);
    // Tells the backend about the new language.
    QCoro::Task<> changeLanguage();
};
