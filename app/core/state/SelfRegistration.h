#pragma once

#include <initializer_list>

// Tables that files fill at load time (routes, start-up steps): each file
// declares its entries with a static registrar, so no shared file lists them.
template <typename Table, typename Entry>
struct SelfRegistrar
{
    explicit SelfRegistrar(std::initializer_list<Entry> entries)
    {
        for (const auto &e : entries)
            Table::instance().add(e);
    }
};

#define PEXA_SELF_REGISTER_CAT2(a, b) a##b
#define PEXA_SELF_REGISTER_CAT(a, b) PEXA_SELF_REGISTER_CAT2(a, b)
// One registrar per use, named after its line.
#define PEXA_SELF_REGISTER(Registrar, prefix, ...)                                                                     \
    static const Registrar PEXA_SELF_REGISTER_CAT(prefix, __LINE__){__VA_ARGS__};
