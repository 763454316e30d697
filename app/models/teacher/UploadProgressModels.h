#pragma once

#include "models/Record.h"

#include <QJsonValue>
#include <QString>
#include <optional>

namespace models::teacher {

// One file the server is processing, as a progress node of the realtime
// database holds it. `progress` is a percentage that the server writes as a
// text ("45.5", "100.00") or a number; it is kept in its text form.
struct UploadProgressEntry
{
    QString id{};
    QString progress{};

    PEXA_RECORD(UploadProgressEntry)

    // The entry, or nothing when the value is not a record with a text `id`
    // and a decimal `progress`; `why` then says what was wrong.
    static std::optional<UploadProgressEntry> from(const QJsonValue &value, QString *why = nullptr);
    // The progress text read as a decimal, over 100.
    double fraction() const;
    // Only the text "100.00" means that processing is complete.
    bool done() const;
};

} // namespace models::teacher
