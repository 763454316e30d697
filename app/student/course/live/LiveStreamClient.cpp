#include "student/course/live/LiveStreamClient.h"

#include "student/course/live/FfmpegStreamClient.h"

namespace {
LiveStreamClient::Factory &factory()
{
    static LiveStreamClient::Factory f;
    return f;
}
}

std::unique_ptr<LiveStreamClient> LiveStreamClient::create(const LiveConfig &config)
{
    if (factory())
        return factory()(config);
    return std::make_unique<FfmpegStreamClient>(config, liveSourceSetting());
}

void LiveStreamClient::setFactory(Factory f) { factory() = std::move(f); }
