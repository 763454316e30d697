#pragma once

#include "EngineViewController.h"

#include <span>

namespace host::win {
using RegisterPluginFunction = void (*)(PluginRegistrar *registrar);

struct PluginEntry
{
    const char *name;
    RegisterPluginFunction registerWith;
};

// Every native plugin, in the order they are registered.
std::span<const PluginEntry> PluginTable();

// Hands each plugin the engine's registrar for its name, in table order.
void RegisterPlugins(EngineViewController &engine, std::span<const PluginEntry> plugins = PluginTable());
}
