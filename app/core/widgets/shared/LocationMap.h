#pragma once

#include "core/state/Property.h"

#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// State of the location map view: the point parsed once from a `Locations`
// record, the zoom and the centre, and the tiles that cover the viewport.
class LocationMap : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap location READ location WRITE setLocation NOTIFY locationChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY locationChanged)
    Q_PROPERTY(double latitude READ latitude NOTIFY locationChanged)
    Q_PROPERTY(double longitude READ longitude NOTIFY locationChanged)
    Q_PROPERTY(int zoom READ zoom NOTIFY viewChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY viewChanged)
    Q_PROPERTY(QPointF pin READ pin NOTIFY viewChanged)
    Q_PROPERTY(QString tilePattern READ tilePattern WRITE setTilePattern NOTIFY viewChanged)
    PEXA_PROPERTY(double, viewWidth, setViewWidth);
    PEXA_PROPERTY(double, viewHeight, setViewHeight);

public:
    explicit LocationMap(QObject *parent = nullptr);

    static constexpr int kFirstZoom = 10;

    QVariantMap location() const { return m_location; }
    void setLocation(const QVariantMap &location);
    bool valid() const { return m_valid; }
    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    int zoom() const { return m_zoom; }
    QVariantList tiles() const { return m_tiles; }
    QPointF pin() const; // the point in view pixels
    QString tilePattern() const { return m_pattern; }
    void setTilePattern(const QString &pattern);

    Q_INVOKABLE void pan(double dx, double dy);
    // Zooms by `steps` about the view's centre, within the zoom limits.
    Q_INVOKABLE void zoomBy(int steps);
    // Opens the record's point (never the tapped one) in a maps application.
    Q_INVOKABLE bool openInMaps() const;

Q_SIGNALS:
    void locationChanged();
    void viewChanged();

private:
    void relayout();

    QVariantMap m_location;
    bool m_valid = false;
    double m_latitude = 0;
    double m_longitude = 0;
    int m_zoom = kFirstZoom;
    QPointF m_centre; // world pixels at m_zoom
    QString m_pattern;
    QVariantList m_tiles;
};
