/*
 * Turns what a teacher typed or picked into what the quiz forms send, show and compare; each
 * function works from its arguments alone.
 */
#include "teacher/quiz/QuizzAuthorRules.h"

#include "core/utils/RichText.h"
#include "core/widgets/shared/RichTextDocument.h"

#include <algorithm>

namespace quizzauthor {

QString orOther(const QString &text, const QString &other)
{
    return RichTextDocument::hasVisibleText(text) ? text : other;
}

QString fileNameOf(const QString &path)
{
    // Without a separator both searches give -1, so the cut starts at 0 and keeps the whole text.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString imagePartName(const QString &path)
{
    const QString name = fileNameOf(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString extension;
    // Other characters are dropped: "photo.p-ng" gives "image.png", and "photo." gives "image".
    if (dot >= 0)
        for (const QChar c : name.mid(dot + 1))
            if (c.unicode() < 128 && c.isLetterOrNumber())
                extension += c;
    return extension.isEmpty() ? QStringLiteral("image") : QStringLiteral("image.") + extension;
}

QString afterLastSlash(const QString &text) { return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1); }

bool readsAs(const QString &html, QLatin1StringView word) { return RichText::toPlainText(html).trimmed() == word; }

} // namespace quizzauthor
