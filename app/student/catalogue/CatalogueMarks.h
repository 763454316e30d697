#pragma once

#include "student/catalogue/CatalogueEvents.h"

#include <QHash>
#include <QPair>
#include <optional>

// The in-cart and favourite marks the student changed during this run, by
// (type, id). A list lays them over what it loads, so a card shows the same
// mark wherever it is, even from a reply that was put together before the
// change; every accepted change is also told through CatalogueEvents so the
// lists already on screen change that row in place.
class CatalogueMarks
{
public:
    static CatalogueMarks &instance();

    std::optional<bool> inCart(int type, qint64 id) const;
    std::optional<bool> favourite(int type, qint64 id) const;

    // An accepted change. `type` is any cart code; attendance options mark their course.
    void markCart(int type, qint64 id, bool inCart, CatalogueEvents::Origin origin = CatalogueEvents::Elsewhere);
    void markFavourite(int type, qint64 id, bool value);
    // The cart was emptied: the lists turn every in-cart mark off.
    void clearCart();
    // Another user, or none: nothing is known.
    void reset();

    // Lays the known marks over one record of `type`; true when one changed.
    template <class Record>
    bool apply(int type, Record &record) const
    {
        const qint64 id = idOf(record);
        bool changed = false;
        if (const auto mark = inCart(type, id); mark && record.inCart.value_or(0) != (*mark ? 1 : 0)) {
            record.inCart = *mark ? 1 : 0;
            changed = true;
        }
        if constexpr (requires { record.isFavorite; }) {
            if (const auto mark = favourite(type, id); mark && favouriteOf(record) != (*mark ? 1 : 0)) {
                record.isFavorite = *mark ? 1 : 0;
                changed = true;
            }
        }
        return changed;
    }
    template <class List>
    bool applyAll(int type, List &records) const
    {
        bool changed = false;
        for (auto &r : records)
            changed = apply(type, r) || changed;
        return changed;
    }

private:
    CatalogueMarks();
    using Key = QPair<int, qint64>;

    template <class Record>
    static qint64 idOf(const Record &r)
    {
        if constexpr (requires { r.id.value_or(0); })
            return r.id.value_or(0);
        else
            return qint64(r.id);
    }
    template <class Record>
    static qint64 favouriteOf(const Record &r)
    {
        if constexpr (requires { r.isFavorite.value_or(0); })
            return r.isFavorite.value_or(0);
        else
            return qint64(r.isFavorite);
    }

    QHash<Key, bool> m_inCart;
    QHash<Key, bool> m_favourite;
};
