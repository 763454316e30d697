#pragma once

#include "models/CategoryModels.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

// The category tree the level pickers show (sections, their universities,
// their subjects). Its holder, the home controller that loads it from
// "sections", hands it over when it is registered; the level choice and the
// drawer read it here without knowing the holder. Without a holder the tree is
// empty and loads nothing.
class LevelTree : public QObject
{
    Q_OBJECT
public:
    static LevelTree &instance();

    struct Holder
    {
        std::function<const QList<models::category::Sections> &()> sections;
        std::function<bool()> loading;
        std::function<QCoro::Task<>()> load;
    };
    // `owner` holds the tree until it is destroyed or another owner takes it.
    void hold(QObject *owner, Holder holder);
    // The owner's tree changed (or only its loading flag); others are not heard.
    void tell(QObject *owner, bool loadingOnly);

    bool held() const { return !m_owner.isNull(); }
    const QList<models::category::Sections> &sections() const;
    bool loading() const;
    // Loads the tree afresh through its holder; a failure goes on to the caller.
    QCoro::Task<> load();

Q_SIGNALS:
    void changed();
    void loadingChanged();

private:
    LevelTree() = default;
    QPointer<QObject> m_owner;
    Holder m_holder;
};
