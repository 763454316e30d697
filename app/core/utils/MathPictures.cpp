/*
 * Caches drawn formulas and hands the missing ones, one at a time, to a typesetting item in the
 * asking view's window. picture() answers from the cache or queues a job, job() shows the head of
 * the queue, and store() takes the drawing for that head, then announces the next job and the
 * finished picture. Pictures are stored under the text of their render call, while a running
 * number forms the image URL; the provider follows that number back to the key.
 */
#include "core/utils/MathPictures.h"

#include "core/utils/MathText.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// "image://mathpicture/<id>": a drawn formula from the cache.
class PictureProvider : public QQuickImageProvider
{
public:
    PictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        const QImage image = MathPictures::instance().image(id);
        if (size)
            *size = image.size();
        return image;
    }
};
} // namespace

MathPictures &MathPictures::instance()
{
    static auto *one = new MathPictures;
    return *one;
}

MathPictures *MathPictures::create(QQmlEngine *engine, QJSEngine *)
{
    MathPictures *one = &instance();
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    // The engine owns the provider it is given, so each engine gets its own, and only once.
    if (engine && !engine->imageProvider(QStringLiteral("mathpicture")))
        engine->addImageProvider(QStringLiteral("mathpicture"), new PictureProvider);
    return one;
}

QString MathPictures::keyOf(const QString &tex, const QColor &color, double pixelSize)
{
    // The call text holds the bounded size and the CSS colour, so requests that draw alike share
    // one key: pixel sizes 2 and 16 both count as 16.
    return MathText::renderCall(tex, color, pixelSize);
}

QVariantMap MathPictures::picture(const QString &tex, const QColor &color, double pixelSize, QQuickItem *view)
{
    if (!MathText::hasFormula(tex))
        return {};
    const QString key = keyOf(tex, color, pixelSize);
    if (auto it = m_pictures.constFind(key); it != m_pictures.constEnd())
        return {{QStringLiteral("source"), QStringLiteral("image://mathpicture/") + it->id},
                {QStringLiteral("width"), it->width},
                {QStringLiteral("height"), it->height},
                {QStringLiteral("failed"), it->failed}};
    const bool queued = std::any_of(m_queue.cbegin(), m_queue.cend(), [&](const Job &j) { return j.key == key; });
    if (!queued) {
        m_queue.append(Job{key, tex, color, MathText::boundedPixelSize(pixelSize)});
        // Only a job that lands at the head changes what job() returns; one behind others is
        // announced when store() has removed those before it.
        if (m_queue.size() == 1)
            Q_EMIT jobChanged();
    }
    // A view not yet in a window still gets its formula queued; the typesetter is made by a later
    // call from a view that has one.
    if (view && view->window())
        ensureTypesetter(view);
    return {};
}

QVariantMap MathPictures::job() const
{
    if (m_queue.isEmpty())
        return {};
    const Job &j = m_queue.first();
    return {{QStringLiteral("key"), j.key},
            {QStringLiteral("tex"), j.tex},
            {QStringLiteral("color"), j.color},
            {QStringLiteral("pixelSize"), j.pixelSize}};
}

void MathPictures::store(const QString &key, const QImage &image, double width, double height, bool failed)
{
    // Only the head job can be answered, so a drawing that arrives after clear() emptied the queue
    // is ignored.
    if (m_queue.isEmpty() || m_queue.first().key != key)
        return;
    m_queue.removeFirst();
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
    // The width and height are in logical units and the image in device pixels: at ratio 2 a box
    // of 50.2 by 20 keeps 101 by 40 pixels, cut to what the image holds.
    const QRect box(0, 0, qMin(image.width(), qCeil(width * ratio)), qMin(image.height(), qCeil(height * ratio)));
    // The counter runs on through clear(), so an old image URL never names a newer picture.
    Picture p{QString::number(++m_lastId), image.copy(box), width, height, failed};
    p.image.setDevicePixelRatio(ratio);
    m_keyOfId.insert(p.id, key);
    m_pictures.insert(key, std::move(p));
    ++m_typeset;
    Q_EMIT jobChanged();
    Q_EMIT ready(key);
}

QImage MathPictures::image(const QString &id) const
{
    // The provider may be asked for "<id>" with a query the view appends.
    const QString bare = id.section(QLatin1Char('?'), 0, 0);
    return m_pictures.value(m_keyOfId.value(bare)).image;
}

void MathPictures::clear()
{
    m_pictures.clear();
    m_keyOfId.clear();
    m_queue.clear();
    m_typeset = 0;
    if (m_typesetter)
        m_typesetter->deleteLater();
    Q_EMIT jobChanged();
}

void MathPictures::ensureTypesetter(QQuickItem *view)
{
    QQuickWindow *window = view->window();
    // One typesetter is held at a time: a view in another window has it replaced by a new one
    // there.
    if (m_typesetter && m_typesetter->window() == window)
        return;
    if (m_typesetter)
        m_typesetter->deleteLater();
    QQmlEngine *engine = qmlEngine(view);
    if (!engine)
        return;
    QQmlComponent component(engine,
                            QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/widgets/shared/MathPictureTypesetter.qml")));
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        qWarning("math pictures: %s", qPrintable(component.errorString()));
        return;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // Below every page: its drawing is grabbed, never seen.
    item->setParentItem(window->contentItem());
    // The visual parent does not own the item; this QObject parent deletes it with the window's
    // content, and the QPointer then turns null.
    item->setParent(window->contentItem());
    item->setZ(-1000);
    m_typesetter = item;
}
