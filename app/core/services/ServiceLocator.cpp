#include "core/services/ServiceLocator.h"

#include <algorithm>

ServiceLocator &locator()
{
    // Never destroyed: services may hold Qt objects that must not outlive the
    // application object at static destruction time.
    static auto *l = new ServiceLocator;
    return *l;
}

void ServiceLocator::remember(std::type_index t)
{
    if (std::find(m_order.begin(), m_order.end(), t) == m_order.end())
        m_order.push_back(t);
}

void ServiceLocator::reset()
{
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        m_entries.erase(*it);
    m_entries.clear();
    m_order.clear();
}
