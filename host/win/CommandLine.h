#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::win {
// UTF-8 of a UTF-16 text; none when the text is not valid UTF-16 (a lone surrogate).
std::optional<std::string> Utf8FromUtf16(std::wstring_view text);

// The arguments of a command line split by the system's rules, without the
// program path; an argument that is not valid UTF-16 becomes an empty text.
std::vector<std::string> ArgumentsFromCommandLine(const wchar_t *commandLine);

// The same for this process.
std::vector<std::string> CommandLineArguments();
}
