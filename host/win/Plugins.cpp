#include "Plugins.h"

#include <array>

namespace host::win {
namespace {
// The application library does this with Qt inside the engine (multimedia, web
// views, dialogs, desktop services, the window itself), so there is no native
// library to start; the name stays registered so the order is kept in one place.
void ProvidedInsideTheEngine(PluginRegistrar *) {}

constexpr std::array<PluginEntry, 22> plugins{{
    {"audio_playback", ProvidedInsideTheEngine},   {"window_frame", ProvidedInsideTheEngine},
    {"network_status", ProvidedInsideTheEngine},   {"web_view_window", ProvidedInsideTheEngine},
    {"file_save", ProvidedInsideTheEngine},        {"file_dialogs", ProvidedInsideTheEngine},
    {"realtime_db_core", ProvidedInsideTheEngine}, {"sound_recorder", ProvidedInsideTheEngine},
    {"device_auth", ProvidedInsideTheEngine},      {"map_opener", ProvidedInsideTheEngine},
    {"permissions", ProvidedInsideTheEngine},      {"print_service", ProvidedInsideTheEngine},
    {"voice_recorder", ProvidedInsideTheEngine},   {"animation_runtime", ProvidedInsideTheEngine},
    {"screen_info", ProvidedInsideTheEngine},      {"share_sheet", ProvidedInsideTheEngine},
    {"pdf_view", ProvidedInsideTheEngine},         {"link_opener", ProvidedInsideTheEngine},
    {"video_playback", ProvidedInsideTheEngine},   {"embedded_web_view", ProvidedInsideTheEngine},
    {"window_control", ProvidedInsideTheEngine},   {"window_placement", ProvidedInsideTheEngine},
}};
}

std::span<const PluginEntry> PluginTable() { return plugins; }

void RegisterPlugins(EngineViewController &engine, std::span<const PluginEntry> table)
{
    for (const PluginEntry &plugin : table)
        plugin.registerWith(engine.RegistrarForPlugin(plugin.name));
}
}
