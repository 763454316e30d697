#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The home coupon strip and its sheet: units, the dashes between entries, the
// description as rich text and its links.
class HomeCouponRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit HomeCouponRules(QObject *parent = nullptr) : QObject(parent) {}

    // The strip: the translated "KD" only for `is_fixed` 1; "%" otherwise, also when absent.
    Q_INVOKABLE static QString stripUnit(const QVariantMap &coupon);
    // The sheet: "%" only for `is_fixed` 0; "KD" otherwise, also when absent. Never translated.
    Q_INVOKABLE static QString sheetUnit(const QVariantMap &coupon);
    // amount, the strip unit and the title, a blank between each.
    Q_INVOKABLE static QString stripText(const QVariantMap &coupon, const QString &title);
    // Dashes of the separator: the window width over 95 (large screen) or 70, cut.
    Q_INVOKABLE static int dashCount(double windowWidth, bool largeScreen);
    // The description for a rich-text view: "\r\n" as paragraphs, nothing that runs.
    Q_INVOKABLE static QString descriptionHtml(const QString &description);
    // A tapped link opens only when it is http(s).
    Q_INVOKABLE static bool openLink(const QString &link);
};
