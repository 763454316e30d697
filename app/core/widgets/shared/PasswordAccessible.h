#pragma once

class QObject;

// What a password field tells the accessibility layer: its name, that it is a
// password field, whether it has the focus, and none of its characters, hidden
// or shown on screen. Qt Quick's own interface for a text field reads its
// `text` property out, password or not.
//
// A text field (TextField, TextInput) counts as a password field while its
// echo mode hides characters, or when it carries `passwordField: true` (a
// field whose eye can show them). Installed once, for every engine.
namespace passwordaccess {
void install();
// The interface above is used for this object.
bool isPasswordField(const QObject *object);
}
