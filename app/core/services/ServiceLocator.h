#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Process-wide registry of services by type. Entries are singletons: either
// handed in ready or made by their factory at first lookup.
class ServiceLocator
{
public:
    struct NotRegistered : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    template <class T>
    void registerLazySingleton(std::function<T *()> factory)
    {
        auto &e = m_entries[typeid(T)];
        e.factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return std::shared_ptr<T>(f()); };
        e.instance.reset();
        remember(typeid(T));
    }

    template <class T>
    void registerSingleton(T *instance)
    {
        auto &e = m_entries[typeid(T)];
        e.factory = nullptr;
        e.instance = std::shared_ptr<T>(instance);
        remember(typeid(T));
    }

    // Makes a lazy entry on first use; a factory that throws leaves the entry lazy.
    template <class T>
    T &get()
    {
        auto it = m_entries.find(typeid(T));
        if (it == m_entries.end())
            throw NotRegistered(std::string("service not registered: ") + typeid(T).name());
        if (!it->second.instance)
            it->second.instance = it->second.factory();
        return *static_cast<T *>(it->second.instance.get());
    }

    template <class T>
    bool isRegistered() const
    {
        return m_entries.count(typeid(T)) > 0;
    }

    template <class T>
    bool isReady() const
    {
        auto it = m_entries.find(typeid(T));
        return it != m_entries.end() && it->second.instance;
    }

    // Registration order, for start-up checks.
    const std::vector<std::type_index> &order() const { return m_order; }

    // Drops every entry, newest first (tests and shutdown).
    void reset();

private:
    struct Entry
    {
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> instance;
    };
    void remember(std::type_index t);

    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_order;
};

ServiceLocator &locator();
