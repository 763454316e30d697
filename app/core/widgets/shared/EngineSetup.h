#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QQuickImageProvider>
#include <QString>
#include <functional>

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

// A feature's own "image://<name>/..." pictures, given to every engine that
// installSharedViews sets up. Register at load time, before any engine exists.
using ImageProviderFactory = std::function<QQmlImageProviderBase *()>;
void registerImageProvider(const QString &name, ImageProviderFactory factory);

// What the shared views need of the engine: the image cache, the tinted icons
// and the registered pictures. Call before the engine loads anything.
void installSharedViews(QQmlEngine *engine);
QString imageCacheFolder();
