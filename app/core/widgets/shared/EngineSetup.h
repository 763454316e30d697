#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QQuickImageProvider>
#include <QString>

class QQmlEngine;

// Network images of the views go through one disk cache in the data folder.
class ImageCacheFactory : public QQmlNetworkAccessManagerFactory
{
public:
    explicit ImageCacheFactory(QString folder);
    QNetworkAccessManager *create(QObject *parent) override;

private:
    QString m_folder;
};

// "image://tinted/<rgb hex>/<asset path>": a vector asset drawn in one colour.
class TintedIconProvider : public QQuickImageProvider
{
public:
    TintedIconProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

// What the shared views need of the engine: the image cache and the tinted
// icons. Call before the engine loads anything.
void installSharedViews(QQmlEngine *engine);
QString imageCacheFolder();
