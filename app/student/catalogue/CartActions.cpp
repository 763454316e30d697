/*
 * Converts cart options to and from a variant map, and keeps the one function through which pages
 * reach the shared cart actions. The source has to be set before cartActions can return anything
 * but null. Each lookup asks the source again, so no pointer to the actions is held here.
 */
#include "student/catalogue/CartActions.h"

CartOptions CartOptions::fromMap(const QVariantMap &m)
{
    CartOptions o;
    // A missing key reads as false, the same as the field's default.
    const auto flag = [&m](const char *key) { return m.value(QLatin1String(key)).toBool(); };
    o.addaon = flag("addaon");
    o.alert = flag("alert");
    o.detailsDialog = flag("detailsDialog");
    o.fromCourse = flag("fromCourse");
    o.fromFav = flag("fromFav");
    o.fromTeach = flag("fromTeach");
    o.fromdet = flag("fromdet");
    o.fromhome = flag("fromhome");
    o.fromseeAll = flag("fromseeAll");
    o.isService = flag("isService");
    const auto number = [&m](const char *key) -> std::optional<qint64> {
        const QVariant v = m.value(QLatin1String(key));
        // Absent, null and unreadable values all become "not set", which keeps them apart from a
        // real 0.
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    };
    if (auto n = number("noteIndex"))
        o.noteIndex = int(*n);
    o.sub = number("sub");
    o.subDet = number("subDet");
    o.subCourseId = int(number("subCourseId").value_or(-1));
    return o;
}

QVariantMap CartOptions::toMap() const
{
    QVariantMap m{{QStringLiteral("addaon"), addaon},
                  {QStringLiteral("alert"), alert},
                  {QStringLiteral("detailsDialog"), detailsDialog},
                  {QStringLiteral("fromCourse"), fromCourse},
                  {QStringLiteral("fromFav"), fromFav},
                  {QStringLiteral("fromTeach"), fromTeach},
                  {QStringLiteral("fromdet"), fromdet},
                  {QStringLiteral("fromhome"), fromhome},
                  {QStringLiteral("fromseeAll"), fromseeAll},
                  {QStringLiteral("isService"), isService},
                  {QStringLiteral("subCourseId"), subCourseId}};
    // Unset options leave their key out, so fromMap reads them back as unset; `subCourseId` is
    // written even at -1.
    if (noteIndex)
        m.insert(QStringLiteral("noteIndex"), *noteIndex);
    if (sub)
        m.insert(QStringLiteral("sub"), *sub);
    if (subDet)
        m.insert(QStringLiteral("subDet"), *subDet);
    return m;
}

namespace catalogue {
namespace {
CartActionsSource &source()
{
    // Built on first use, so it exists however early setCartActions is called.
    static CartActionsSource s;
    return s;
}
} // namespace

void setCartActions(CartActionsSource s) { source() = std::move(s); }

CartActions *cartActions(bool make)
{
    const auto &s = source();
    // Without a source the result is null even when `make` is true.
    return s ? s(make) : nullptr;
}
} // namespace catalogue
