#include "core/widgets/shared/EngineSetup.h"
#include "core/widgets/shared/PasswordAccessible.h"

#include "core/values/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QQmlEngine>
#include <QSvgRenderer>
#include <vector>

namespace {
// A picture's address names one picture: once the disk cache holds a good copy
// it is read from there, whatever the server said about freshness (without
// cache headers nothing counts as fresh, and every picture item made anew, a
// list row or a page opened again, asked the server again). A failed reply is
// never kept, so a picture that failed is asked for again.
class PictureNetworkManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        if (op != GetOperation || !cache())
            return QNetworkAccessManager::createRequest(op, request, data);
        const QNetworkCacheMetaData kept = cache()->metaData(request.url());
        if (!kept.isValid() || kept.attributes().value(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            return QNetworkAccessManager::createRequest(op, request, data);
        QNetworkRequest cached(request);
        cached.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysCache);
        return QNetworkAccessManager::createRequest(op, cached, data);
    }
};
} // namespace

ImageCacheFactory::ImageCacheFactory(QString folder) : m_folder(std::move(folder)) {}

QNetworkAccessManager *ImageCacheFactory::create(QObject *parent)
{
    auto *nam = new PictureNetworkManager(parent);
    auto *cache = new QNetworkDiskCache(nam);
    cache->setCacheDirectory(m_folder);
    cache->setMaximumCacheSize(200 * 1024 * 1024);
    nam->setCache(cache);
    return nam;
}

QString imageCacheFolder() { return Settings::dataDir() + QStringLiteral("/image_cache"); }

TintedIconProvider::TintedIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage TintedIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const int slash = id.indexOf(QLatin1Char('/'));
    const QColor colour(QLatin1Char('#') + id.left(slash));
    // Only our own assets: the path is looked up in the resources, nowhere else.
    QString path = id.mid(slash + 1);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    QSvgRenderer svg(QStringLiteral(":/") + path);
    const QSize natural = svg.isValid() ? svg.defaultSize() : QSize(24, 24);
    const QSize out = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : natural;
    QImage image(out, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (svg.isValid() && colour.isValid()) {
        QPainter p(&image);
        svg.render(&p);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), colour);
    }
    if (size)
        *size = out;
    return image;
}

namespace {
std::vector<std::pair<QString, ImageProviderFactory>> &registeredProviders()
{
    static std::vector<std::pair<QString, ImageProviderFactory>> providers;
    return providers;
}
} // namespace

void registerImageProvider(const QString &name, ImageProviderFactory factory)
{
    registeredProviders().emplace_back(name, std::move(factory));
}

void installSharedViews(QQmlEngine *engine)
{
    passwordaccess::install();
    // The engine does not own its factory; one per engine, kept for the process.
    engine->setNetworkAccessManagerFactory(new ImageCacheFactory(imageCacheFolder()));
    engine->addImageProvider(QStringLiteral("tinted"), new TintedIconProvider);
    for (const auto &[name, factory] : registeredProviders())
        engine->addImageProvider(name, factory());
}
