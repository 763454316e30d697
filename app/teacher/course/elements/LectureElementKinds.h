#pragma once

#include "core/utils/ImagePicker.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The three kinds of lecture element a file is added as: 1 video, 2 note,
// 3 other file. Everything the add and edit sheets show or check follows from
// the kind, or from its word ("video", "note", "file").
namespace lectureelements {

struct ElementKind
{
    int kind = 0;
    QString word;         // the upload item's `type` and `fileNameToSend`
    QString title;        // translation keys from here to `arabicNameLabel`
    QString uploadSuffix; // after "Upload" in the empty file box
    QString nameLabel;    // the English-name input
    QString arabicNameLabel;
    QString sizeHint; // after "Max Size "
    bool sizeHintTranslated = false;
    QString extensionHint;
    bool extensionHintTranslated = false;
    ImagePicker::Filter filter = ImagePicker::Filter::Any;
    QStringList extensions; // lower-cased, compared exactly
    qint64 maxBytes = 0;    // inclusive
    QString extensionRefusal;
    QString sizeRefusal;
};

// The kind by number, or null for another number.
const ElementKind *byKind(int kind);
// The kind by word, or null for another word.
const ElementKind *byWord(const QString &word);

// The text after the last "." of the part of `path` after its last "/",
// lower-cased; empty when that part holds no ".".
QString extensionOf(const QString &path);
// The part of `path` after its last "/" (all of it when it has none).
QString fileNameOf(const QString &path);

} // namespace lectureelements
