/*
 * Builds the description of a file to be uploaded and turns it into JSON. make() settles the
 * values, filling in names and choosing the type words, and toJson() then writes them out
 * unchanged.
 */
#include "models/teacher/UploadFileModel.h"

namespace models::teacher {

Json UploadFileModel::toJson() const
{
    Json j = Json::object();
    j["funType"] = funType.toStdString();
    j["class_id"] = class_id;
    // `size` and `class_id` go out as numbers; `id` and `can_share` are texts even though they
    // look numeric.
    j["size"] = size;
    j["name_en"] = name_en.toStdString();
    j["name_ar"] = name_ar.toStdString();
    j["path"] = path.toStdString();
    j["fileNameToSend"] = fileNameToSend.toStdString();
    j["can_share"] = can_share.toStdString();
    j["type"] = type.toStdString();
    j["api_token"] = std::string();
    j["id"] = id.toStdString();
    j["description_en"] = description_en.toStdString();
    j["description_ar"] = description_ar.toStdString();
    return j;
}

UploadFileModel UploadFileModel::make(const QString &funType, const QString &id, int kind, qint64 classId, qint64 size,
                                      const QString &path, QString nameEn, QString nameAr, bool canShare,
                                      const QString &descriptionEn, const QString &descriptionAr)
{
    // Once the first test has filled nameEn, the second finds nameAr set already. With "" and "B"
    // both become "B"; with two empty names both stay empty.
    if (nameEn.isEmpty())
        nameEn = nameAr;
    if (nameAr.isEmpty())
        nameAr = nameEn;
    static const char *const kinds[] = {"video", "note", "file"};
    UploadFileModel m;
    m.id = id;
    m.size = size;
    m.funType = funType;
    m.class_id = classId;
    m.name_en = nameEn;
    m.name_ar = nameAr;
    m.path = path;
    // Kind 3 with "update" gives fileNameToSend "file" but type "OtherFile"; with "create" both
    // are "file".
    if (kind >= 1 && kind <= 3) {
        m.fileNameToSend = QString::fromLatin1(kinds[kind - 1]);
        m.type = kind == 3 && funType == QLatin1String("update") ? QStringLiteral("OtherFile") : m.fileNameToSend;
    } else {
        // For another kind, "/tmp/a.b/plan.pdf" gives "plan.pdf" and then ".pdf". A name without a
        // point is used whole, so "plan" gives ".plan". `type` stays empty on this path.
        const QString last = path.section(QLatin1Char('/'), -1);
        m.fileNameToSend = QLatin1Char('.') + last.section(QLatin1Char('.'), -1);
    }
    m.can_share = canShare ? QStringLiteral("1") : QStringLiteral("0");
    m.description_en = descriptionEn;
    m.description_ar = descriptionAr;
    return m;
}

} // namespace models::teacher
