/*
 * Drives RichTextDocument without any view: a test loads HTML, applies one or more actions to it
 * and checks the markup or state read back. Nearly every test builds its own document, so nothing
 * carries over between rows. Slots ending in _data fill a table, and the slot of the same name
 * runs once per row, fetching values by column name. The static checks for links, pictures and
 * visible text are held against what the document itself does.
 */
#include "core/widgets/shared/RichTextDocument.h"

#include <QtTest>

// The rich-text editor's document without its view: what the toolbar's actions
// write, what reads as empty, the addresses it takes, and server HTML kept safe.
class TestRichTextDocument : public QObject
{
    Q_OBJECT

    // "Hello world" with `from`..`to` selected.
    static void select(RichTextDocument &doc, int from, int to)
    {
        // Positions count characters of the plain text, not of the markup: in "Hello world", 0..5
        // is "Hello" and 6..11 is "world".
        doc.setSelectionStart(from);
        doc.setSelectionEnd(to);
        doc.setCursorPosition(to);
    }

private Q_SLOTS:
    void actionsWriteTheirHtml_data()
    {
        // The expected texts are fragments of the output, since Qt adds styles and attributes of
        // its own around them. The bold and italic rows run up to the closing span, which also
        // proves that the mark covers "world" and nothing more.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bold") << "bold"
                              << "font-weight:700;\">world</span>";
        QTest::newRow("italic") << "italic"
                                << "font-style:italic;\">world</span>";
        QTest::newRow("strike-through") << "strike"
                                        << "line-through";
        QTest::newRow("superscript") << "super"
                                     << "vertical-align:super";
        QTest::newRow("bulleted list") << "bullets"
                                       << "<ul";
        QTest::newRow("numbered list") << "numbers"
                                       << "<ol";
        QTest::newRow("centred") << "centre"
                                 << "align=\"center\"";
        QTest::newRow("heading") << "heading"
                                 << "<h2";
        // The query has to reach the attribute unchanged, so the row checks the address as well as
        // the tag.
        QTest::newRow("link") << "link"
                              << "<a href=\"https://example.com/a?b=1\">";
        QTest::newRow("picture") << "picture"
                                 << "<img src=\"https://example.com/p.png\"";
    }
    void actionsWriteTheirHtml()
    {
        QFETCH(QString, action);
        QFETCH(QString, expected);
        RichTextDocument doc;
        doc.setHtml(QStringLiteral("<p>Hello world</p>"));
        // "Hello " is six characters long, so the selection starts at the "w" and ends after the
        // "d".
        select(doc, 6, 11);
        // These names tie each data row to a call. A row whose name has no branch here would leave
        // the text unformatted and fail the fragment check below.
        if (action == "bold")
            doc.toggleBold();
        else if (action == "italic")
            doc.toggleItalic();
        else if (action == "strike")
            doc.toggleStrikeOut();
        else if (action == "super")
            doc.toggleSuperscript();
        else if (action == "bullets")
            doc.toggleList(RichTextDocument::Bullets);
        else if (action == "numbers")
            doc.toggleList(RichTextDocument::Numbers);
        else if (action == "centre")
            doc.setAlignment(Qt::AlignHCenter);
        else if (action == "heading")
            doc.setParagraphStyle(2);
        else if (action == "link")
            QVERIFY(doc.insertLink(QStringLiteral("https://example.com/a?b=1")));
        else if (action == "picture")
            QVERIFY(doc.insertPicture(QStringLiteral("https://example.com/p.png")));
        const QString html = doc.html();
        QVERIFY2(html.contains(expected), qPrintable(html));
        // The body's content, never Qt's whole document.
        QVERIFY(!html.contains(QLatin1String("<html")));
        QVERIFY(!html.contains(QLatin1String("<body")));
        QVERIFY(!html.contains(QLatin1String("<!DOCTYPE")));
        QVERIFY(!doc.isEmpty());
    }

    // A mark toggles off again, and the toolbar reads the format at the cursor.
    void marksToggleAndReadBack()
    {
        RichTextDocument doc;
        doc.setHtml(QStringLiteral("<p>Hello world</p>"));
        // The selection is made once and must survive the first toggle, because the second one has
        // to act on the same five characters.
        select(doc, 0, 5);
        doc.toggleBold();
        QVERIFY(doc.bold());
        doc.toggleBold();
        QVERIFY(!doc.bold());
        QVERIFY(!doc.html().contains(QLatin1String("font-weight:700")));
        // Asking for another kind of list converts the present one, and asking for the kind
        // already set removes it: Bullets, then Numbers, then NoList.
        doc.toggleList(RichTextDocument::Bullets);
        QCOMPARE(doc.listStyle(), int(RichTextDocument::Bullets));
        doc.toggleList(RichTextDocument::Numbers);
        QCOMPARE(doc.listStyle(), int(RichTextDocument::Numbers));
        doc.toggleList(RichTextDocument::Numbers);
        QCOMPARE(doc.listStyle(), int(RichTextDocument::NoList));
        // Starting from level 0, two steps in and one out leave level 1, which Qt writes as a
        // block indent of 1.
        doc.indent();
        doc.indent();
        doc.outdent();
        QVERIFY2(doc.html().contains(QLatin1String("-qt-block-indent:1")), qPrintable(doc.html()));
    }

    void readsEmpty_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("empty");
        // Emptiness is about visible text, not length: markup, line breaks and both kinds of space
        // count as nothing, while a single letter in any script is content.
        QTest::newRow("blank") << "" << true;
        QTest::newRow("an empty paragraph") << "<p></p>" << true;
        QTest::newRow("a lone space") << " " << true;
        QTest::newRow("an empty editor's paragraph") << "<p><br></p>" << true;
        QTest::newRow("a non-breaking space") << "<p>&nbsp;</p>" << true;
        QTest::newRow("text") << "<p>x</p>" << false;
        QTest::newRow("Arabic") << QString::fromUtf8("<p>نص</p>") << false;
    }
    void readsEmpty()
    {
        QFETCH(QString, content);
        QFETCH(bool, empty);
        RichTextDocument doc;
        doc.setHtml(content);
        QCOMPARE(doc.isEmpty(), empty);
        // The document's own markup judges the same way.
        QCOMPARE(RichTextDocument::hasVisibleText(doc.html()), !empty);
    }

    void addresses_data()
    {
        // Links and pictures have separate columns because pictures are held to the stricter rule:
        // https passes for both, while http and mailto pass for links alone.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("picture");
        QTest::newRow("https") << "https://example.com/p.png" << true << true;
        QTest::newRow("http") << "http://example.com/p.png" << true << false;
        QTest::newRow("mailto") << "mailto:t@example.com" << true << false;
        QTest::newRow("a file path") << "/home/t/p.png" << false << false;
        QTest::newRow("a file address") << "file:///home/t/p.png" << false << false;
        // A drive letter followed by a colon can parse as a URL scheme, so having some scheme is
        // not enough to be accepted.
        QTest::newRow("a Windows path") << "C:\\Users\\t\\p.png" << false << false;
        QTest::newRow("script") << "javascript:alert(1)" << false << false;
        // The scheme is an allowed one, but there is no host to go to.
        QTest::newRow("no host") << "https://" << false << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << false << false;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, link);
        QFETCH(bool, picture);
        QCOMPARE(RichTextDocument::linkAllowed(address), link);
        QCOMPARE(RichTextDocument::pictureAllowed(address), picture);
        RichTextDocument doc;
        doc.setHtml(QStringLiteral("<p>Hello</p>"));
        // Taken from the document rather than from the input, because Qt rewrites the markup it
        // loads and the two would differ even without a change.
        const QString before = doc.html();
        // The result must agree with pictureAllowed, and a refusal must leave the document exactly
        // as it was.
        QCOMPARE(doc.insertPicture(address), picture);
        if (!picture)
            QCOMPARE(doc.html(), before);
    }

    // Server HTML enters the editor with nothing that runs or fetches.
    void serverHtmlLosesScriptsAndOutsidePictures()
    {
        RichTextDocument doc;
        // One paragraph carries an event handler, a script element and a picture from another
        // host, so the three are tested together.
        const QString server = QStringLiteral("<p onclick=\"steal()\">Intro<script>steal()</script>"
                                              "<img src=\"https://tracker.example/p.gif\"></p>");
        doc.setHtml(server);
        const QString html = doc.html();
        // The ordinary text has to survive, otherwise dropping the whole input would satisfy the
        // checks that follow.
        QVERIFY2(html.contains(QLatin1String("Intro")), qPrintable(html));
        // The word occurs in both the handler and the script body, so this covers the attribute
        // and the script's text at once.
        QVERIFY2(!html.contains(QLatin1String("steal")), qPrintable(html));
        QVERIFY2(!html.contains(QLatin1String("tracker")), qPrintable(html));
        QVERIFY2(!html.contains(QLatin1String("<img")), qPrintable(html));
    }

    void bodyOfADocument()
    {
        // The head with its style, the body tag with its attribute and the line break after it all
        // go; only the inner markup stays.
        QCOMPARE(RichTextDocument::bodyOf(
                     QStringLiteral("<html><head><style>p{}</style></head><body style=\"x\">\n<p>a</p></body></html>")),
                 QStringLiteral("<p>a</p>"));
        // A fragment without a body element comes back unchanged, so callers may pass either form.
        QCOMPARE(RichTextDocument::bodyOf(QStringLiteral("<p>a</p>")), QStringLiteral("<p>a</p>"));
    }
};

QTEST_MAIN(TestRichTextDocument)
#include "tst_richtextdocument.moc"
