/*
 * Finds which labels contain a query and returns their positions, not their text, so callers can
 * index their own parallel data.
 */
#include "core/widgets/shared/SearchFilter.h"

#include <QJSEngine>

SearchFilter &SearchFilter::instance()
{
    static auto *f = new SearchFilter;
    return *f;
}

SearchFilter *SearchFilter::create(QQmlEngine *, QJSEngine *)
{
    auto *f = &instance();
    // Without this, the QML engine could delete the shared object.
    QJSEngine::setObjectOwnership(f, QJSEngine::CppOwnership);
    return f;
}

QVariantList SearchFilter::matches(const QStringList &labels, const QString &query)
{
    const QString q = query.trimmed();
    QVariantList out;
    for (int i = 0; i < labels.size(); ++i)
        if (q.isEmpty() || labels.at(i).contains(q, Qt::CaseInsensitive))
            out.append(i);
    return out;
}
