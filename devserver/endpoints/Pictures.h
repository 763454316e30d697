#pragma once

#include "DevServer.h"

namespace devserver {
// The address of a generated picture of this stand-in: "pictures/{kind}/{id}.png".
QString pictureUrl(const Request &r, const QString &kind, qint64 id);
// Every `media` entry of the levels of a category tree, pointed at the generated pictures.
QJsonValue treeWithPictures(const Request &r, const QJsonValue &tree);
// A home payload whose courses, teachers and packages show generated pictures.
QJsonObject homeWithPictures(const Request &r, QJsonObject home);
// Every "/demo/images/{kind}-{id}.png" of the data files, pointed at the generated pictures.
QJsonValue demoPictures(const Request &r, const QJsonValue &value);
}
