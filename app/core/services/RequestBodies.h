#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

class QHttpMultiPart;

// A JSON request body that keeps its keys in the order given (QJsonObject
// sorts them); a QJsonObject converts to one in its own order.
class JsonBody
{
public:
    JsonBody() = default;
    JsonBody(std::initializer_list<std::pair<QString, QJsonValue>> fields);
    JsonBody(const QJsonObject &object);

    void insert(const QString &key, const QJsonValue &value);
    QStringList keys() const;
    QJsonObject toObject() const;
    QByteArray toJson() const;

private:
    QList<std::pair<QString, QJsonValue>> m_fields;
};

// A multipart form: text fields and files streamed from disk.
class MultipartForm
{
public:
    void addField(const QString &name, const QString &value);
    // An empty content type sends application/octet-stream.
    void addFile(const QString &name, const QString &path, const QString &fileName = {},
                 const QByteArray &contentType = {});
    // Text, number and yes/no values become fields; local file URLs become files.
    static MultipartForm fromMap(const QVariantMap &fields);

    // Files that cannot be opened are left out (and logged).
    QHttpMultiPart *build() const;

private:
    struct Part
    {
        QString name;
        QString value; // text, or the path of a file
        QString fileName;
        bool isFile = false;
        QByteArray contentType;
    };
    QList<Part> m_parts;
};
