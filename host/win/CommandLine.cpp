/*
 * Turns the Windows command line into UTF-8 arguments: the system splits the UTF-16 line, and each
 * piece after the program path goes through the strict converter.
 */
#include "CommandLine.h"

#include "HostLayout.h"

#include <windows.h>

#include <shellapi.h>

namespace host::win {
std::optional<std::string> Utf8FromUtf16(std::wstring_view text)
{
    // WideCharToMultiByte fails on a length of 0, which would make an empty argument look invalid.
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    // This call only measures: "é" is one UTF-16 unit and gives 2. The length is passed
    // explicitly, so no terminator is counted.
    const int size =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::nullopt;
    std::string out(static_cast<size_t>(size), '\0');
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, out.data(), size, nullptr, nullptr)
        != size)
        return std::nullopt;
    return out;
}

std::vector<std::string> ArgumentsFromCommandLine(const wchar_t *commandLine)
{
    int argc = 0;
    wchar_t **argv = ::CommandLineToArgvW(commandLine, &argc);
    if (!argv)
        return {};
    auto out =
        layout::argumentsAfterProgram<std::string>(argc, argv, [](const wchar_t *arg) { return Utf8FromUtf16(arg); });
    ::LocalFree(argv);
    return out;
}

std::vector<std::string> CommandLineArguments() { return ArgumentsFromCommandLine(::GetCommandLineW()); }
}
