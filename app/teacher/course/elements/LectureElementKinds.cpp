/*
 * Holds one constant table of the three element kinds, answers lookups into it by number or by
 * word, and cuts a file name or extension out of a path. Both lookups walk the same table and hand
 * out pointers into it, so callers read a kind's texts and limits without a copy. The extension
 * helper builds on the file-name helper and returns lower case, the form in which the table lists
 * its extensions.
 */
#include "teacher/course/elements/LectureElementKinds.h"

#include <array>

namespace lectureelements {
namespace {
// Binary units: 2 * 1024^3 bytes here and 100 * 1024^2 below. The first is one more than a 32-bit
// int can hold, so these bounds have to stay 64-bit.
constexpr qint64 kTwoGiB = 2147483648LL;
constexpr qint64 kHundredMiB = 104857600LL;

const std::array<ElementKind, 3> &kinds()
{
    // Built at the first call and kept until the program ends, which keeps the pointers from the
    // lookups valid. The values are positional: they must follow the field order of ElementKind,
    // and two neighbouring strings swapped by mistake would still compile.
    static const std::array<ElementKind, 3> all{{
        {1,
         QStringLiteral("video"),
         QStringLiteral("Video"),
         QStringLiteral("  Video"),
         QStringLiteral("Name Video"),
         QStringLiteral("Arabic Video Name"),
         QStringLiteral("2 Gb"),
         false,
         QStringLiteral("MOV.MP4.MPEG.MPG.AVI"),
         false,
         ImagePicker::Filter::Video,
         {QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("mpeg"), QStringLiteral("mpg"),
          QStringLiteral("avi")},
         kTwoGiB,
         QStringLiteral("Extention must be MOV.MP4.MPEG.MPG.AVI"),
         QStringLiteral("Video size should be less than 2Gb")},
        {2,
         QStringLiteral("note"),
         QStringLiteral("Notes"),
         QStringLiteral("  Notes"),
         QStringLiteral("Name Note"),
         QStringLiteral("Arabic Note Name"),
         QStringLiteral("100 Mb"),
         false,
         QStringLiteral("PDF"),
         false,
         ImagePicker::Filter::Any,
         {QStringLiteral("pdf")},
         kHundredMiB,
         QStringLiteral("Extension must be pdf"),
         QStringLiteral("Note size should be less than 100Mb")},
        {3,
         QStringLiteral("file"),
         QStringLiteral("Other File"),
         QStringLiteral("  File"),
         QStringLiteral("Name File"),
         QStringLiteral("Arabic File Name "),
         QStringLiteral("2 Gb"),
         true,
         QStringLiteral("(jpg,png,zip,xlsx,pptx,docx,jpeg,bmp,gif)"),
         true,
         ImagePicker::Filter::Any,
         {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("zip"), QStringLiteral("doc"),
          QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ppt"), QStringLiteral("pptx"),
          QStringLiteral("docx"), QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("gif")},
         kTwoGiB,
         QStringLiteral("Extension must be jpg,png,zip,doc,xls,xlsx,ppt,pptx,docx,jpeg,bmp,gif"),
         QStringLiteral("File size should be less than 2Gb")},
    }};
    return all;
}
} // namespace

const ElementKind *byKind(int kind)
{
    for (const ElementKind &k : kinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

const ElementKind *byWord(const QString &word)
{
    for (const ElementKind &k : kinds())
        if (k.word == word)
            return &k;
    return nullptr;
}

// Without a "/" lastIndexOf gives -1, so the cut starts at 0 and keeps the whole text; "a/b.pdf"
// cuts from 2 and gives "b.pdf".
QString fileNameOf(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString extensionOf(const QString &path)
{
    // The folders are cut off first so that a dot in one of them is not taken for the extension's:
    // "/my.files/readme" gives an empty text.
    const QString name = fileNameOf(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Just the last part counts: "a.tar.GZ" gives "gz", and "name." gives an empty text.
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

} // namespace lectureelements
