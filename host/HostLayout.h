#pragma once

// What every form of the host shares, in plain C++: the layout of the data
// folder, the window it makes, and the rule for the command line.

#include <optional>
#include <vector>

namespace host::layout {
inline constexpr char dataFolder[] = "data";
inline constexpr char assetsFolder[] = "assets";
inline constexpr char icuDataFile[] = "icudtl.dat";
inline constexpr char applicationLibrary[] = "app.so";

inline constexpr char windowTitle[] = "PEXA";
// Origin and size in logical units; the Windows host scales them by the monitor's DPI.
inline constexpr int windowX = 10;
inline constexpr int windowY = 10;
inline constexpr int windowWidth = 1280;
inline constexpr int windowHeight = 720;

inline constexpr char failureMessage[] = "Failed to create view controller.";

// The arguments without the program path, in their order. `convert` returns
// no value for an argument it cannot decode, which then becomes an empty text.
template <class Out, class Arg, class Convert>
std::vector<Out> argumentsAfterProgram(int argc, const Arg *const *argv, Convert convert)
{
    std::vector<Out> out;
    for (int i = 1; i < argc; ++i) {
        std::optional<Out> text = convert(argv[i]);
        out.push_back(text ? std::move(*text) : Out());
    }
    return out;
}
}
