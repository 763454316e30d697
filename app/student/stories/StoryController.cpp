/*
 * Subscribes a listener to state changes and replays the last state, if any.
 */
#include "student/stories/StoryController.h"

QMetaObject::Connection StoryController::listen(QObject *context, std::function<void(PlaybackState)> listener)
{
    auto c = connect(this, &StoryController::stateChanged, context, listener);
    if (m_last)
        listener(*m_last);
    return c;
}
