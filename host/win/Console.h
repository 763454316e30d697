#pragma once

namespace host::win {
// Output of a GUI program: the parent's console when there is one, else a new
// one while a debugger is attached; otherwise the program runs without one.
void CreateAndAttachConsole();
}
