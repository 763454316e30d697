#pragma once

class QObject;

// What a password field tells the accessibility layer: its name, that it is a
// password field, whether it has the focus, and none of its characters, hidden
// or shown on screen. Qt Quick's own interface for a text field reads its
// `text` property out, password or not.
//
// Every text field (TextField, TextInput) gets this interface, asked each time:
// its name, its text unless it is a password field, its focus. A field counts
// as a password field while its echo mode hides characters, or when it carries
// `passwordField: true` (a field whose eye can show them). Installed once.
namespace passwordaccess {
void install();
// Whether the interface above hides this field's text.
bool isPasswordField(const QObject *object);
}
