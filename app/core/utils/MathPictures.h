#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;
class QQuickWindow;

// The picture form of the math view: one typesetting page per window (the
// typesetter, made on first need below the pages) draws each formula once,
// and every view of the same TeX, colour and size shows the cached picture.
// A list of many formulas then holds pictures, not one web page each.
class MathPictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The formula the typesetter is to draw next ({key, tex, color, pixelSize}; empty when none waits).
    Q_PROPERTY(QVariantMap job READ job NOTIFY jobChanged)

public:
    static MathPictures &instance();
    static MathPictures *create(QQmlEngine *engine, QJSEngine *);

    // {source, width, height, failed} of a drawn formula; {} for one not drawn yet, which is
    // queued (once) for the typesetter of `view`'s window.
    Q_INVOKABLE QVariantMap picture(const QString &tex, const QColor &color, double pixelSize, QQuickItem *view);
    // The typesetter's picture of `key`: `image` holds the formula's box at its top left.
    Q_INVOKABLE void store(const QString &key, const QImage &image, double width, double height, bool failed);
    QVariantMap job() const;

    // How often a formula was drawn (tests and the benchmark read it).
    int typesetCount() const { return m_typeset; }
    int cachedCount() const { return int(m_pictures.size()); }
    QImage image(const QString &id) const;
    void clear();

    static QString keyOf(const QString &tex, const QColor &color, double pixelSize);

Q_SIGNALS:
    void jobChanged();
    // The picture of `key` is ready: the views waiting for it ask again.
    void ready(const QString &key);

private:
    MathPictures() = default;
    void ensureTypesetter(QQuickItem *view);

    struct Picture
    {
        QString id;
        QImage image;
        double width = 0;
        double height = 0;
        bool failed = false;
    };
    struct Job
    {
        QString key;
        QString tex;
        QColor color;
        double pixelSize = 16;
    };
    QHash<QString, Picture> m_pictures;
    QList<Job> m_queue;
    QHash<QString, QString> m_keyOfId;
    QPointer<QQuickItem> m_typesetter;
    int m_typeset = 0;
    int m_lastId = 0;
};
