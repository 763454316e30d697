#pragma once

#include "core/state/SelfRegistration.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <vector>

class QJSEngine;
class QQmlEngine;

// A part one feature offers for another feature's page (the search row of the
// home's level panel), by name, so the page that shows it needs no import or
// address of the feature that makes it. Features add their parts with
// PEXA_PAGE_PARTS in their own files, as they add routes.
struct PagePart
{
    QString name;
    QUrl source;
};

class PageParts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static PageParts &instance();
    static PageParts *create(QQmlEngine *, QJSEngine *);

    void add(PagePart part);
    // The part's file; an empty address when no feature offers it (the first entry wins).
    Q_INVOKABLE QUrl source(const QString &name) const;

private:
    // One instance, shared with QML through create().
    PageParts() = default;
    std::vector<PagePart> m_parts;
};

namespace parts {
// The home level panel's search row (student/search).
inline constexpr auto levelSearchRow = "levelSearchRow";
// The lecture's description and comments (student/course), on the explanation video page.
inline constexpr auto lectureDescriptionComments = "lectureDescriptionComments";
}

using PagePartRegistrar = SelfRegistrar<PageParts, PagePart>;

#define PEXA_PAGE_PARTS(...) PEXA_SELF_REGISTER(PagePartRegistrar, pexaPageParts_, __VA_ARGS__)
