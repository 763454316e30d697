#pragma once

#include "teacher/course/ItemTypeWords.h"

#include <QLatin1StringView>
#include <QString>

// The quiz forms' rules over texts and files.
namespace quizzauthor {
// `text`, or `other` when `text` shows nothing (RichTextDocument::hasVisibleText): a name or answer given in one
// language only.
QString orOther(const QString &text, const QString &other);
// The last part of a path: the text after its last "/" or "\".
QString fileNameOf(const QString &path);
// The name of the image's file part: "image." and the letters and digits of
// the extension ("image.png"); "image" without one.
QString imagePartName(const QString &path);
// A media's name or address reduced to the text after its last "/".
QString afterLastSlash(const QString &text);
// Whether a saved answer's text reads `word` ("Right", "Wrong"), markup aside.
bool readsAs(const QString &html, QLatin1StringView word);
} // namespace quizzauthor
