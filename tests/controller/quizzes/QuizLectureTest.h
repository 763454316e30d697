#pragma once

#include "Await.h"
#include "QuizCards.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "student/course/CourseController.h"
#include "student/quizzes/QuizzeController.h"

#include <QtTest>

// What the quiz controller tests share: the stand-in, a manual clock, lecture
// 901 with its quiz cards on the course controller, the lecture page under the
// quiz and a fresh quiz controller, and the stand-in's log of their requests.
class QuizLectureTest : public QObject
{
protected:
    StandInFixture f;
    std::unique_ptr<ScopedManualClock> clock;
    CourseController *course = nullptr;
    QuizzeController *quiz = nullptr;

    models::lecture_details::Quizze quizOf(qint64 id) const
    {
        // Not on a lecture card (9019).
        models::lecture_details::Quizze hidden;
        hidden.attempt = 1;
        hidden.timeInSeconds = 60;
        return quizCard(*course, id, hidden);
    }
    // The queries of the requests to `path`, in order.
    QStringList queriesOf(const QString &path)
    {
        QStringList out;
        for (const auto &r : f.requestsTo(path))
            out << r.toObject().value("query").toString();
        return out;
    }
    // Opens the quiz as its start dialog does: true when the quiz page opened with a question.
    bool open(qint64 id)
    {
        auto r = pexa::test::awaitTask(quiz->getCurrentQuestion(quizOf(id), true));
        if (!r)
            qWarning() << "question fetch:" << r.failure();
        return r && r.take();
    }
    void endOfFlow()
    {
        QVERIFY(!quiz->isLoading());
        QVERIFY(!Overlay::instance().loading());
    }

    void setUpLecture()
    {
        QVERIFY(f.init());
        clock = std::make_unique<ScopedManualClock>();
        Router::instance().reset();
        Router::instance().setHome(QUrl("qrc:/home.qml"));
        f.signIn();
        course = ControllerRegistry::instance().put(new CourseController);
        PEXA_AWAIT(course->getLectureDetails(901, false));
        QCOMPARE(course->lectureData().quizzes.size(), 6);
        QVERIFY(Router::instance().toNamed(routes::lectureDetails));
        // Looks the course controller up as it is made.
        quiz = ControllerRegistry::instance().put(new QuizzeController);
    }
    void tearDown()
    {
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        clock.reset();
        constans().reset();
        f.cleanup();
    }
};
