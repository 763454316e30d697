#pragma once

#include "models/Record.h"

namespace models::common {

struct Media;

// One attachment file, such as a course image.
struct Media
{
    std::optional<qint64> id{};
    QString name{};
    std::optional<QString> url{};
    std::optional<QString> thumb{};
    std::optional<QString> icon{};
    std::optional<QString> formatedSize{};
    std::optional<QString> uuid{};

    PEXA_RECORD(Media)
};

} // namespace models::common
