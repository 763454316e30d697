/*
 * Turns a progress node into a checked entry and answers how far the processing has come. from()
 * is the gate: it tests the shape, then the schema, then the decimal form, and fraction() and
 * done() rely on that last test having passed.
 */
#include "models/teacher/UploadProgressModels.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace models::teacher {

using namespace ::models::rules;

const Schema<UploadProgressEntry> &UploadProgressEntry::schema()
{
    using R = UploadProgressEntry;
    static const Schema<R> s{{field<&R::id, TextRequired>("id"), field<&R::progress, AnyText>("progress")},
                             {"id", "progress"}};
    return s;
}

std::optional<UploadProgressEntry> UploadProgressEntry::from(const QJsonValue &value, QString *why)
{
    const auto refuse = [why](const QString &reason) -> std::optional<UploadProgressEntry> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (!value.isObject())
        return refuse(QStringLiteral("not a record"));
    // The object is written back to bytes so that it passes through the same schema reader as
    // other records.
    const QByteArray bytes = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    ReadResult<UploadProgressEntry> read = readBytes<UploadProgressEntry>(bytes);
    if (!read.ok())
        return refuse(read.error);
    // Digits with at most one point: no exponent, no blanks, no "nan".
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$"));
    // "45.", ".5" and "+7" pass; "." and "1e2" do not.
    if (!decimal.match(read.value->progress).hasMatch())
        return refuse(QStringLiteral("progress: not a decimal"));
    return read.value;
}

// "45.5" gives 0.455. There is no clamp, so "120" gives 1.2.
double UploadProgressEntry::fraction() const { return progress.toDouble() / 100.0; }

// Compares text, not value: "100" has the fraction 1.0 and still is not done.
bool UploadProgressEntry::done() const { return progress == QLatin1String("100.00"); }

} // namespace models::teacher
