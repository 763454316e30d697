/*
 * Builds the two kinds of request body, ordered JSON and multipart forms. JsonBody keeps a list of
 * pairs that its constructors fill through insert, so a key occurs at most once, and toJson writes
 * the list in that order. MultipartForm only records its parts; build turns them into a
 * QHttpMultiPart, so a file is opened when the request is built and not when it is added.
 */
#include "core/services/RequestBodies.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkRequest>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

JsonBody::JsonBody(std::initializer_list<std::pair<QString, QJsonValue>> fields)
{
    for (const auto &f : fields)
        insert(f.first, f.second);
}

JsonBody::JsonBody(const QJsonObject &object)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        insert(it.key(), it.value());
}

void JsonBody::insert(const QString &key, const QJsonValue &value)
{
    // A repeated key takes the new value at its old place: inserting a, b and then a again leaves
    // the order a, b.
    for (auto &f : m_fields) {
        if (f.first == key) {
            f.second = value;
            return;
        }
    }
    m_fields.push_back({key, value});
}

QStringList JsonBody::keys() const
{
    QStringList k;
    for (const auto &f : m_fields)
        k << f.first;
    return k;
}

// The order given is lost here, since QJsonObject sorts its keys; toJson therefore writes the
// pairs itself.
QJsonObject JsonBody::toObject() const
{
    QJsonObject o;
    for (const auto &f : m_fields)
        o.insert(f.first, f.second);
    return o;
}

QByteArray JsonBody::toJson() const
{
    // Each key and value is written by the JSON writer as a one-element list.
    const auto written = [](const QJsonValue &v) {
        const QByteArray list = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        // Cuts the brackets off the one-element list, so [5] becomes 5. The list is needed because
        // a QJsonDocument holds only an array or an object at its root.
        return list.mid(1, list.size() - 2);
    };
    QByteArray out = "{";
    for (const auto &f : m_fields) {
        // Anything longer than the opening brace means a pair is already written, so no comma
        // comes first and an empty body gives {}.
        if (out.size() > 1)
            out += ',';
        out += written(f.first) + ':' + written(f.second);
    }
    return out + '}';
}

void MultipartForm::addField(const QString &name, const QString &value)
{
    m_parts.append(Part{name, value, {}, false});
}

void MultipartForm::addFile(const QString &name, const QString &path, const QString &fileName,
                            const QByteArray &contentType)
{
    // Without a name the last part of the path is sent: pictures/a.png goes out as a.png.
    m_parts.append(Part{name, path, fileName.isEmpty() ? QFileInfo(path).fileName() : fileName, true, contentType});
}

MultipartForm MultipartForm::fromMap(const QVariantMap &fields)
{
    MultipartForm form;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QVariant &v = it.value();
        // A URL that is no local file is sent as a text field.
        if (v.typeId() == QMetaType::QUrl && v.toUrl().isLocalFile())
            form.addFile(it.key(), v.toUrl().toLocalFile());
        else
            form.addField(it.key(), v.toString());
    }
    return form;
}

QHttpMultiPart *MultipartForm::build() const
{
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const Part &p : m_parts) {
        QHttpPart part;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(p.name);
        if (!p.isFile) {
            part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
            part.setBody(p.value.toUtf8());
            multi->append(part);
            continue;
        }
        // The part only points to its device, so the file must live as long as the form; as a
        // child of multi it does. The form itself has no parent and belongs to the caller.
        auto *file = new QFile(p.value, multi);
        if (!file->open(QIODevice::ReadOnly)) {
            qCWarning(lcNet) << "file part left out, cannot open it:" << p.name;
            delete file;
            continue;
        }
        disposition += QStringLiteral("; filename=\"%1\"").arg(p.fileName);
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        part.setHeader(QNetworkRequest::ContentTypeHeader,
                       p.contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream") : p.contentType);
        part.setBodyDevice(file); // streamed from disk
        multi->append(part);
    }
    return multi;
}
