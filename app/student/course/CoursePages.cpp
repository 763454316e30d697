#include "student/course/CourseController.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "student/course/lecture/NoteDownload.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCourse)

std::optional<CourseController::Video> CourseController::introRecord() const
{
    if (!m_courseDetails.introVideo)
        return std::nullopt;
    Video intro;
    intro.url = m_courseDetails.introVideo;
    // A present vimeo_uri sends the watch report down its video branch.
    intro.vimeoUri = QStringLiteral(" jjjj");
    intro.thumbnail = m_courseDetails.thumbnail;
    intro.name = m_courseDetails.name;
    return intro;
}

QCoro::Task<> CourseController::openIntroVideo(Video intro)
{
    // A record without a url sends an empty string, so the page still receives the key.
    const QVariantMap arguments{{QStringLiteral("url"), intro.url.value_or(QString())},
                                {QStringLiteral("video"), QVariant::fromValue(intro)},
                                {QStringLiteral("copyrightJs"), m_courseDetails.showCopyrightJs}};
    auto page = Router::instance().toNamedForResult(QString(routes::videoWebViewWindows), arguments);
    co_await std::move(page);
}

QCoro::Task<std::optional<QString>> CourseController::createFileOfPdfUrl(Note note)
{
    // Both fields are dereferenced below, so a missing id or address ends here; an empty address
    // counts as missing.
    if (!note.id || !note.url || note.url->isEmpty()) {
        qCWarning(lcCourse) << NoteDownload::kFailure << "(a note without an address)";
        co_return std::nullopt;
    }
    auto fetch = NoteDownload::fetch(*note.id, *note.url);
    const NoteDownload::Result result = co_await std::move(fetch);
    if (!result.ok()) {
        qCWarning(lcCourse) << NoteDownload::kFailure << result.error;
        co_return std::nullopt;
    }
    co_return result.path;
}

namespace CourseBinding {
void dependencies()
{
    ControllerRegistry::instance().lazyPut<CourseController>([] { return new CourseController; });
}
} // namespace CourseBinding
