#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/HomeModels.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The teacher home's state.
class HomeTeacherController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")

    // ---- Stories (HomeTeacherStories.cpp) ----
    // The story group on screen in the teacher's story pages.
    PEXA_PROPERTY(int, pageIndex, setPageIndex);

public:
    explicit HomeTeacherController(QObject *parent = nullptr) : Controller(parent), m_pageIndex(0) {}

    // ---- Stories (HomeTeacherStories.cpp) ----
    // The story groups of the teacher home payload.
    const QList<models::home::StoryModel> &stories() const { return m_stories; }
    void setStories(QList<models::home::StoryModel> stories) { m_stories = std::move(stories); }
    int storyGroupCount() const { return int(m_stories.size()); }
    // The same seen list as the student's, under the same store key "stories".
    const QList<std::optional<int>> &seenStories() const { return m_seenStories; }
    QCoro::Task<> changeStorySeenStatus(int id);
    QCoro::Task<> getSeenStoriesLocalStorage();

Q_SIGNALS:
    void seenStoriesChanged();

private:
    QList<models::home::StoryModel> m_stories;
    QList<std::optional<int>> m_seenStories;
};
