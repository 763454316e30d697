#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QtQml/qqmlregistration.h>

#include <QQuickTextDocument>
class QTextCursor;
class QTextCharFormat;

// The content of one rich-text editor and its toolbar's actions. It works on
// the document of the editor's TextArea once one is given (`textDocument`),
// and on a document of its own before: content set while no editor is built
// is what the editor shows first. Actions apply to the selection, or to the
// word under the cursor when nothing is selected.
class RichTextDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *textDocument READ textDocument WRITE setTextDocument NOTIFY textDocumentChanged)
    Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition NOTIFY cursorChanged)
    Q_PROPERTY(int selectionStart READ selectionStart WRITE setSelectionStart NOTIFY cursorChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd WRITE setSelectionEnd NOTIFY cursorChanged)
    // The format at the cursor, for the toolbar's marks.
    Q_PROPERTY(bool bold READ bold NOTIFY formatChanged)
    Q_PROPERTY(bool italic READ italic NOTIFY formatChanged)
    Q_PROPERTY(bool underline READ underline NOTIFY formatChanged)
    Q_PROPERTY(bool strikeOut READ strikeOut NOTIFY formatChanged)
    Q_PROPERTY(bool superscript READ superscript NOTIFY formatChanged)
    Q_PROPERTY(bool subscript READ subscript NOTIFY formatChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY formatChanged)
    Q_PROPERTY(int fontSize READ fontSize NOTIFY formatChanged)
    Q_PROPERTY(int alignment READ alignment NOTIFY formatChanged)
    Q_PROPERTY(int listStyle READ listStyle NOTIFY formatChanged)
    Q_PROPERTY(int paragraphStyle READ paragraphStyle NOTIFY formatChanged)
    Q_PROPERTY(QStringList fontFamilies READ fontFamilies CONSTANT)
    // The places of the cursor's face and size in the two lists (the first face, 16 px when none is set).
    Q_PROPERTY(int fontFamilyIndex READ fontFamilyIndex NOTIFY formatChanged)
    Q_PROPERTY(int fontSizeIndex READ fontSizeIndex NOTIFY formatChanged)
    Q_PROPERTY(QList<int> fontSizes READ fontSizes CONSTANT)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY contentChanged)

public:
    enum ListStyle { NoList = 0, Bullets = 1, Numbers = 2 };
    Q_ENUM(ListStyle)

    explicit RichTextDocument(QObject *parent = nullptr);
    ~RichTextDocument() override;

    // Server or saved HTML; it passes RichText::fromServerHtml first, so nothing
    // in it runs or fetches anything.
    Q_INVOKABLE void setHtml(const QString &text);
    // The body's content, not Qt's whole document.
    Q_INVOKABLE QString html() const;
    // Nothing visible: an editor with nothing typed still writes markup.
    Q_INVOKABLE bool isEmpty() const;
    Q_INVOKABLE void clear() { setHtml(QString()); }

    // Whether HTML shows any text: blanks, empty paragraphs, styles and
    // pictures alone show none.
    static bool hasVisibleText(const QString &html);
    // What lies between <body ...> and </body>; the text itself when it has no body.
    static QString bodyOf(const QString &document);
    // Links the students can open: http(s) with a host, or mailto with an address.
    static bool linkAllowed(const QString &address);
    // Pictures only from an https address with a host: never a local file,
    // which neither the server nor the students could open.
    static bool pictureAllowed(const QString &address);

    // ---- the toolbar ----
    Q_INVOKABLE void toggleBold();
    Q_INVOKABLE void toggleItalic();
    Q_INVOKABLE void toggleUnderline();
    Q_INVOKABLE void toggleStrikeOut();
    Q_INVOKABLE void toggleSuperscript();
    Q_INVOKABLE void toggleSubscript();
    Q_INVOKABLE void setFontFamily(const QString &family);
    Q_INVOKABLE void setFontSize(int size);
    Q_INVOKABLE void setTextColor(const QColor &color);
    Q_INVOKABLE void setHighlightColor(const QColor &color);
    // 0 a plain paragraph, 1 to 3 a heading of that level.
    Q_INVOKABLE void setParagraphStyle(int level);
    // The style given, or no list when the paragraph already has that style.
    Q_INVOKABLE void toggleList(int style);
    // Qt::AlignLeft, AlignHCenter, AlignRight or AlignJustify.
    Q_INVOKABLE void setAlignment(int alignment);
    Q_INVOKABLE void indent();
    Q_INVOKABLE void outdent();
    // The selection (or `text`, or the address itself) as a link; false for an address not allowed.
    Q_INVOKABLE bool insertLink(const QString &address, const QString &text = {});
    Q_INVOKABLE bool insertPicture(const QString &address);

    QQuickTextDocument *textDocument() const { return m_quick; }
    void setTextDocument(QQuickTextDocument *document);
    int cursorPosition() const { return m_cursorPosition; }
    void setCursorPosition(int position);
    int selectionStart() const { return m_selectionStart; }
    void setSelectionStart(int position);
    int selectionEnd() const { return m_selectionEnd; }
    void setSelectionEnd(int position);
    bool bold() const;
    bool italic() const;
    bool underline() const;
    bool strikeOut() const;
    bool superscript() const;
    bool subscript() const;
    QString fontFamily() const;
    int fontSize() const;
    int alignment() const;
    int listStyle() const;
    int paragraphStyle() const;
    QStringList fontFamilies() const;
    QList<int> fontSizes() const;
    int fontFamilyIndex() const;
    int fontSizeIndex() const;

Q_SIGNALS:
    void textDocumentChanged();
    void cursorChanged();
    void formatChanged();
    void contentChanged();

private:
    QTextDocument *document() const;
    QTextCursor cursor() const;
    QTextCharFormat charFormat() const;
    void mergeFormat(const QTextCharFormat &format);
    void changeIndent(int by);
    void watch(QTextDocument *document);

    QTextDocument m_own;
    QPointer<QQuickTextDocument> m_quick;
    QPointer<QTextDocument> m_watched;
    int m_cursorPosition = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};
