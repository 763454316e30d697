#include "student/catalogue/CatalogueMarks.h"

#include "core/state/Session.h"
#include "core/values/Constans.h"
#include "student/catalogue/ItemTypes.h"

CatalogueMarks &CatalogueMarks::instance()
{
    static CatalogueMarks *marks = new CatalogueMarks;
    return *marks;
}

CatalogueMarks::CatalogueMarks()
{
    QObject::connect(&Session::instance(), &Session::sessionCleared, &CatalogueEvents::instance(), [this] { reset(); });
    // The badge is the server's count: at zero nothing of this run is in the cart any more (a paid order),
    // so what loads from then on shows the server's marks. The rows on screen stay as they are.
    QObject::connect(&constans(), &Constans::cartCountChanged, &CatalogueEvents::instance(), [this] {
        if (constans().cartCount() == 0)
            m_inCart.clear();
    });
}

std::optional<bool> CatalogueMarks::inCart(int type, qint64 id) const
{
    const auto it = m_inCart.constFind(Key(catalogue::markedType(type), id));
    return it == m_inCart.cend() ? std::nullopt : std::optional<bool>(*it);
}

std::optional<bool> CatalogueMarks::favourite(int type, qint64 id) const
{
    const auto it = m_favourite.constFind(Key(type, id));
    return it == m_favourite.cend() ? std::nullopt : std::optional<bool>(*it);
}

void CatalogueMarks::markCart(int type, qint64 id, bool inCart, CatalogueEvents::Origin origin)
{
    const int marked = catalogue::markedType(type);
    m_inCart.insert(Key(marked, id), inCart);
    Q_EMIT CatalogueEvents::instance().cartMarked(marked, id, inCart, origin);
}

void CatalogueMarks::markFavourite(int type, qint64 id, bool value)
{
    m_favourite.insert(Key(type, id), value);
    Q_EMIT CatalogueEvents::instance().favouriteChanged(type, id, value);
}

void CatalogueMarks::clearCart()
{
    // Forgotten, not kept as "out": what loads from now on is the server's word.
    m_inCart.clear();
    Q_EMIT CatalogueEvents::instance().cartCleared();
}

void CatalogueMarks::reset()
{
    m_inCart.clear();
    m_favourite.clear();
}
