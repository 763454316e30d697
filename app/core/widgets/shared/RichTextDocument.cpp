/*
 * Backs a rich text editor's toolbar: it reads and changes the formatting of a QTextDocument and
 * moves its content in and out as HTML. The document is the attached editor's, or m_own while
 * there is none, and document() makes that choice for the other methods. The cursor and selection
 * arrive as plain positions, from which cursor() builds a fresh QTextCursor for each operation.
 * Getters read the format there, and toolbar methods edit through it and then emit formatChanged.
 * Content signals for edits come from the one document that watch() is connected to.
 */
#include "core/widgets/shared/RichTextDocument.h"

#include "core/utils/RichText.h"
#include "core/widgets/shared/AppFonts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QUrl>

#include <algorithm>

namespace {
// Heading sizes in pixels, by level (1 to 3).
constexpr int kHeadingSizes[] = {26, 22, 18};

// The host must be present, so an address with only a scheme and a path is refused even when the
// scheme fits.
bool isHttp(const QUrl &url, bool secureOnly)
{
    const QString scheme = url.scheme().toLower();
    const bool schemeOk = scheme == QLatin1String("https") || (!secureOnly && scheme == QLatin1String("http"));
    return url.isValid() && schemeOk && !url.host().isEmpty();
}
} // namespace

RichTextDocument::RichTextDocument(QObject *parent) : QObject(parent) { watch(&m_own); }

RichTextDocument::~RichTextDocument() = default;

QTextDocument *RichTextDocument::document() const
{
    // An attached wrapper may have no document yet, so both are checked before falling back to
    // m_own. The const_cast lets const getters build cursors, which need a mutable document.
    if (m_quick && m_quick->textDocument())
        return m_quick->textDocument();
    return const_cast<QTextDocument *>(&m_own);
}

void RichTextDocument::watch(QTextDocument *doc)
{
    if (m_watched == doc)
        return;
    // The old connection goes first, so edits to a document no longer shown emit nothing here. An
    // edit may also change the format at the cursor, hence both signals below.
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = doc;
    if (doc)
        connect(doc, &QTextDocument::contentsChanged, this, [this] {
            Q_EMIT contentChanged();
            Q_EMIT formatChanged();
        });
}

void RichTextDocument::setTextDocument(QQuickTextDocument *quick)
{
    if (m_quick == quick)
        return;
    // What was set before the editor was built is what it shows first, and
    // what it held stays when it lets go of this document.
    const QString content = html();
    if (m_quick)
        disconnect(m_quick, nullptr, this, nullptr);
    // html() has to run before this assignment, because document() chooses its document through
    // m_quick and would otherwise already read the new one.
    m_quick = quick;
    if (quick && quick->textDocument()) {
        quick->textDocument()->setHtml(content);
        connect(quick, &QObject::destroyed, this, [this] {
            // Its text is gone with it: a form clears its editors when it opens again.
            if (m_quick)
                return;
            m_own.setHtml(QString());
            watch(&m_own);
            Q_EMIT contentChanged();
        });
    } else {
        // Reached when the editor lets go, or when it has no document yet: the content moves to
        // m_own, which document() returns from now on.
        m_own.setHtml(content);
    }
    watch(document());
    Q_EMIT textDocumentChanged();
    Q_EMIT contentChanged();
    Q_EMIT formatChanged();
}

void RichTextDocument::setHtml(const QString &text)
{
    document()->setHtml(RichText::fromServerHtml(text));
    // The old positions belonged to the replaced text, so the cursor and selection go back to the
    // start.
    m_cursorPosition = m_selectionStart = m_selectionEnd = 0;
    Q_EMIT cursorChanged();
    Q_EMIT contentChanged();
    Q_EMIT formatChanged();
}

// Cuts the inside of the body out of a whole HTML page, as toHtml() produces one. Text without a
// body tag comes back unchanged, and a body tag that is never closed by its bracket gives an empty
// string.
QString RichTextDocument::bodyOf(const QString &doc)
{
    const qsizetype open = doc.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (open < 0)
        return doc;
    const qsizetype start = doc.indexOf(QLatin1Char('>'), open);
    qsizetype end = doc.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    if (start < 0)
        return QString();
    // With no closing tag, lastIndexOf gives -1 and the body runs to the end of the text.
    if (end < start)
        end = doc.size();
    // Both ends are exclusive: with the opening bracket at 20 and the closing tag at 25, the 4
    // characters 21 to 24 are taken.
    QString body = doc.mid(start + 1, end - start - 1);
    body.remove(QLatin1String("<!--StartFragment-->"));
    body.remove(QLatin1String("<!--EndFragment-->"));
    return body.trimmed();
}

QString RichTextDocument::html() const { return bodyOf(document()->toHtml()); }

// Spaces, line breaks and the placeholder character that stands for an embedded object do not
// count as text. isEmpty applies the same test to the live document, so one holding nothing but a
// picture is empty.
bool RichTextDocument::hasVisibleText(const QString &html)
{
    const QString plain = RichText::toPlainText(html);
    return std::any_of(plain.cbegin(), plain.cend(),
                       [](QChar c) { return !c.isSpace() && c != QChar::ObjectReplacementCharacter; });
}

bool RichTextDocument::isEmpty() const
{
    const QString plain = document()->toPlainText();
    return std::none_of(plain.cbegin(), plain.cend(),
                        [](QChar c) { return !c.isSpace() && c != QChar::ObjectReplacementCharacter; });
}

bool RichTextDocument::linkAllowed(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // A mail address has no host, so it is tested apart from web addresses: its path must hold an
    // @. Schemes other than mailto, http and https are refused.
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        return url.isValid() && url.path().contains(QLatin1Char('@'));
    return isHttp(url, false);
}

bool RichTextDocument::pictureAllowed(const QString &address)
{
    // Pictures are stricter than links: https only.
    return isHttp(QUrl(address.trimmed(), QUrl::StrictMode), true);
}

// ---- cursor ----

void RichTextDocument::setCursorPosition(int position)
{
    if (m_cursorPosition == position)
        return;
    m_cursorPosition = position;
    Q_EMIT cursorChanged();
    // The format getters read at the cursor, so moving it can change what the toolbar shows.
    Q_EMIT formatChanged();
}

void RichTextDocument::setSelectionStart(int position)
{
    if (m_selectionStart == position)
        return;
    m_selectionStart = position;
    Q_EMIT cursorChanged();
}

void RichTextDocument::setSelectionEnd(int position)
{
    if (m_selectionEnd == position)
        return;
    m_selectionEnd = position;
    Q_EMIT cursorChanged();
}

// Builds a cursor from the stored positions, with the anchor at the lower end even if the
// selection was made backwards. The positions may be older than the text, so they are clamped
// rather than trusted.
QTextCursor RichTextDocument::cursor() const
{
    QTextDocument *doc = document();
    // characterCount includes the final paragraph separator: "abc" counts 4, so the last position
    // is 3, and a selection of 2 to 9 becomes 2 to 3.
    const int last = std::max(0, doc->characterCount() - 1);
    QTextCursor c(doc);
    const int start = std::clamp(std::min(m_selectionStart, m_selectionEnd), 0, last);
    const int end = std::clamp(std::max(m_selectionStart, m_selectionEnd), 0, last);
    if (start != end) {
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
    } else {
        c.setPosition(std::clamp(m_cursorPosition, 0, last));
    }
    return c;
}

// For a selection of 3 to 7 the cursor is put at 4, because charFormat() describes the character
// before the position, here the first selected one.
QTextCharFormat RichTextDocument::charFormat() const
{
    QTextCursor c = cursor();
    // The format before the cursor is what its next letter takes; at a selection, its start's.
    if (c.hasSelection())
        c.setPosition(std::min(c.anchor(), c.position()) + 1);
    return c.charFormat();
}

// Changes only the properties set in `format` and leaves the rest of each letter's format alone.
// Without a selection it applies to the word under the cursor.
void RichTextDocument::mergeFormat(const QTextCharFormat &format)
{
    QTextCursor c = cursor();
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    c.mergeCharFormat(format);
    Q_EMIT formatChanged();
}

// ---- the format at the cursor ----

bool RichTextDocument::bold() const { return charFormat().fontWeight() >= QFont::Bold; }
bool RichTextDocument::italic() const { return charFormat().fontItalic(); }
bool RichTextDocument::underline() const { return charFormat().fontUnderline(); }
bool RichTextDocument::strikeOut() const { return charFormat().fontStrikeOut(); }
bool RichTextDocument::superscript() const
{
    return charFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript;
}
bool RichTextDocument::subscript() const { return charFormat().verticalAlignment() == QTextCharFormat::AlignSubScript; }
QString RichTextDocument::fontFamily() const
{
    const QStringList families = charFormat().fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}
int RichTextDocument::fontSize() const
{
    const QTextCharFormat f = charFormat();
    // 0 means that no pixel size is set on the text; fontSizeIndex then assumes 16.
    return f.hasProperty(QTextFormat::FontPixelSize) ? f.intProperty(QTextFormat::FontPixelSize) : 0;
}
int RichTextDocument::alignment() const
{
    // None is marked until the paragraph was given one.
    const QTextBlockFormat f = cursor().blockFormat();
    return f.hasProperty(QTextFormat::BlockAlignment) ? int(f.alignment() & Qt::AlignHorizontal_Mask) : 0;
}
int RichTextDocument::listStyle() const
{
    const QTextList *list = cursor().currentList();
    if (!list)
        return NoList;
    // Every style other than decimal is reported as bullets.
    return list->format().style() == QTextListFormat::ListDecimal ? Numbers : Bullets;
}
int RichTextDocument::paragraphStyle() const { return cursor().blockFormat().headingLevel(); }

QStringList RichTextDocument::fontFamilies() const { return {appfonts::latin(), appfonts::arabic()}; }

QList<int> RichTextDocument::fontSizes() const { return {12, 14, 16, 18, 20, 24, 28, 32}; }

// A family that is unset or not offered gives -1 from indexOf, which becomes the first entry.
int RichTextDocument::fontFamilyIndex() const { return std::max(0, int(fontFamilies().indexOf(fontFamily()))); }

int RichTextDocument::fontSizeIndex() const
{
    const int size = fontSize() > 0 ? fontSize() : 16;
    // An unset size counts as 16 and gives index 2; a size that is not offered, such as a
    // heading's 26, gives index 0.
    return std::max(0, int(fontSizes().indexOf(size)));
}

// ---- the toolbar ----

void RichTextDocument::toggleBold()
{
    QTextCharFormat f;
    // The new weight is the opposite of what bold() reports, so for a mixed selection the first
    // letter decides and all letters get the same weight. The other toggles work alike.
    f.setFontWeight(bold() ? QFont::Normal : QFont::Bold);
    mergeFormat(f);
}

void RichTextDocument::toggleItalic()
{
    QTextCharFormat f;
    f.setFontItalic(!italic());
    mergeFormat(f);
}

void RichTextDocument::toggleUnderline()
{
    QTextCharFormat f;
    f.setFontUnderline(!underline());
    mergeFormat(f);
}

void RichTextDocument::toggleStrikeOut()
{
    QTextCharFormat f;
    f.setFontStrikeOut(!strikeOut());
    mergeFormat(f);
}

void RichTextDocument::toggleSuperscript()
{
    QTextCharFormat f;
    // Superscript and subscript share one property, so turning one on replaces the other.
    f.setVerticalAlignment(superscript() ? QTextCharFormat::AlignNormal : QTextCharFormat::AlignSuperScript);
    mergeFormat(f);
}

void RichTextDocument::toggleSubscript()
{
    QTextCharFormat f;
    f.setVerticalAlignment(subscript() ? QTextCharFormat::AlignNormal : QTextCharFormat::AlignSubScript);
    mergeFormat(f);
}

void RichTextDocument::setFontFamily(const QString &family)
{
    if (!fontFamilies().contains(family))
        return;
    QTextCharFormat f;
    f.setFontFamilies({family});
    mergeFormat(f);
}

void RichTextDocument::setFontSize(int size)
{
    if (size <= 0)
        return;
    QTextCharFormat f;
    // Stored as the pixel size property, the same one that fontSize() and the headings use.
    f.setProperty(QTextFormat::FontPixelSize, size);
    mergeFormat(f);
}

void RichTextDocument::setTextColor(const QColor &color)
{
    if (!color.isValid())
        return;
    QTextCharFormat f;
    f.setForeground(color);
    mergeFormat(f);
}

void RichTextDocument::setHighlightColor(const QColor &color)
{
    QTextCursor c = cursor();
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    if (!color.isValid() || color.alpha() == 0) {
        // A clear highlight removes the property instead of painting transparency.
        QTextCharFormat f = c.charFormat();
        f.clearBackground();
        // setCharFormat and not a merge, because a merge can add or overwrite a property but
        // cannot take one away.
        c.setCharFormat(f);
    } else {
        QTextCharFormat f;
        f.setBackground(color);
        c.mergeCharFormat(f);
    }
    Q_EMIT formatChanged();
}

void RichTextDocument::setParagraphStyle(int level)
{
    // 0 is a normal paragraph, 1 to 3 are headings; other values go to the nearest end.
    level = std::clamp(level, 0, 3);
    QTextCursor c = cursor();
    // The edit block joins the block and letter changes into one undo step, so it must be closed
    // before returning.
    c.beginEditBlock();
    QTextBlockFormat block;
    block.setHeadingLevel(level);
    c.mergeBlockFormat(block);
    // The heading's look goes to every letter of its paragraphs.
    QTextCursor whole = c;
    const int start = std::min(c.anchor(), c.position());
    const int end = std::max(c.anchor(), c.position());
    // Widens the selection to whole paragraphs: in a paragraph spanning positions 0 to 11, a
    // cursor at 5 becomes 0 to 11. c itself stays as it was.
    whole.setPosition(start);
    whole.movePosition(QTextCursor::StartOfBlock);
    whole.setPosition(end, QTextCursor::KeepAnchor);
    whole.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    if (level > 0) {
        f.setFontWeight(QFont::Bold);
        // Levels start at 1 and the array at 0, so level 2 takes entry 1, which is 22 pixels.
        f.setProperty(QTextFormat::FontPixelSize, kHeadingSizes[level - 1]);
        whole.mergeCharFormat(f);
    } else {
        // Goes through every paragraph that starts at or before the selection's end, beginning
        // with the one that holds its start.
        for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
            QTextCursor one(b);
            one.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat plain = one.charFormat();
            // With both properties gone, the document's default weight and size apply again.
            plain.clearProperty(QTextFormat::FontWeight);
            plain.clearProperty(QTextFormat::FontPixelSize);
            one.setCharFormat(plain);
        }
    }
    c.endEditBlock();
    Q_EMIT formatChanged();
}

// Picking the style the list already has takes the paragraph out of it, picking the other style
// converts the list, and outside a list a new one is made.
void RichTextDocument::toggleList(int style)
{
    if (style != Bullets && style != Numbers)
        return;
    QTextCursor c = cursor();
    c.beginEditBlock();
    if (QTextList *list = c.currentList()) {
        const int current = list->format().style() == QTextListFormat::ListDecimal ? Numbers : Bullets;
        if (current == style) {
            // Out of the list: the paragraph keeps its place, without the list's indent.
            const QTextBlock block = c.block();
            list->remove(block);
            QTextBlockFormat f = block.blockFormat();
            f.setIndent(0);
            c.setBlockFormat(f);
        } else {
            QTextListFormat f = list->format();
            f.setStyle(style == Numbers ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
            // The format belongs to the list, so all its paragraphs change together.
            list->setFormat(f);
        }
    } else {
        QTextListFormat f;
        f.setStyle(style == Numbers ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
        c.createList(f);
    }
    c.endEditBlock();
    Q_EMIT formatChanged();
}

void RichTextDocument::setAlignment(int alignment)
{
    // Vertical flags are dropped first; what remains must be exactly one of the four alignments,
    // so 0 or a combination changes nothing.
    const auto a = Qt::Alignment(alignment) & Qt::AlignHorizontal_Mask;
    if (a != Qt::AlignLeft && a != Qt::AlignHCenter && a != Qt::AlignRight && a != Qt::AlignJustify)
        return;
    QTextBlockFormat f;
    f.setAlignment(a);
    cursor().mergeBlockFormat(f);
    Q_EMIT formatChanged();
}

void RichTextDocument::changeIndent(int by)
{
    QTextCursor c = cursor();
    if (QTextList *list = c.currentList()) {
        QTextListFormat f = list->format();
        // A list keeps an indent of at least 1, while a plain paragraph may go down to 0.
        // Outdenting a list at 1 therefore leaves it at 1, and a change moves the whole list.
        f.setIndent(std::max(1, f.indent() + by));
        list->setFormat(f);
    } else {
        QTextBlockFormat f = c.blockFormat();
        f.setIndent(std::max(0, f.indent() + by));
        c.setBlockFormat(f);
    }
    Q_EMIT formatChanged();
}

void RichTextDocument::indent() { changeIndent(1); }

void RichTextDocument::outdent() { changeIndent(-1); }

bool RichTextDocument::insertLink(const QString &address, const QString &text)
{
    if (!linkAllowed(address))
        return false;
    // The same trimming and strict parsing as in linkAllowed, so the address stored is the one
    // that was checked.
    const QString href = QUrl(address.trimmed(), QUrl::StrictMode).toString(QUrl::FullyEncoded);
    QTextCharFormat f;
    f.setAnchor(true);
    f.setAnchorHref(href);
    f.setFontUnderline(true);
    QTextCursor c = cursor();
    if (c.hasSelection()) {
        // Selected text stays as it is and becomes the link; `text` is used only when nothing is
        // selected.
        c.mergeCharFormat(f);
    } else {
        // A blank `text` shows the address itself, so the link is never invisible.
        c.insertText(text.trimmed().isEmpty() ? address.trimmed() : text, f);
        // What is typed after the link is no part of it.
        c.setCharFormat(QTextCharFormat());
    }
    Q_EMIT formatChanged();
    return true;
}

bool RichTextDocument::insertPicture(const QString &address)
{
    if (!pictureAllowed(address))
        return false;
    QTextImageFormat f;
    f.setName(QUrl(address.trimmed(), QUrl::StrictMode).toString(QUrl::FullyEncoded));
    QTextCursor c = cursor();
    // The picture replaces any selection. No signal is emitted here: the insertion changes the
    // document, and the connection made in watch() reports it.
    c.insertImage(f);
    return true;
}
