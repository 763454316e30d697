#pragma once

#include "models/Record.h"

#include <QString>

namespace models::teacher {

// One pending teacher upload: a picked file and the form values sent with it.
// Made in the program, never read from a reply.
struct UploadFileModel
{
    QString id;      // create: a counter value; update: the element's id
    qint64 size = 0; // bytes, as the picker reports it
    QString funType; // "create" or "update"
    qint64 class_id = 0;
    QString name_en;
    QString name_ar;
    QString path;
    QString fileNameToSend;
    QString can_share; // "1" or "0"
    QString type;      // create: "video"/"note"/"file"; update: "video"/"note"/"OtherFile"
    QString description_en;
    QString description_ar;

    // The thirteen keys in their order. `api_token` is always empty: the
    // request reads the stored token when it is sent.
    Json toJson() const;

    // An item as the element sheets build it: kind 1 video, 2 note, 3 other file;
    // an empty name takes the other language's.
    static UploadFileModel make(const QString &funType, const QString &id, int kind, qint64 classId, qint64 size,
                                const QString &path, QString nameEn, QString nameAr, bool canShare,
                                const QString &descriptionEn, const QString &descriptionAr);
};

} // namespace models::teacher
