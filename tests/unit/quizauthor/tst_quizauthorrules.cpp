/*
 * Checks two groups of rules used by the quiz forms. The first decides whether an editor's HTML
 * shows anything to a reader and, if not, puts another text in its place. The second takes a
 * picked file's path and derives the name to show and the part name for its upload. Both are
 * tables of plain strings, with no shared state.
 */
#include "core/widgets/shared/RichTextDocument.h"
#include "teacher/quiz/QuizzAuthorRules.h"

#include <QTextDocument>
#include <QtTest>

// The quiz forms' rules: what an editor's HTML shows (an empty editor writes
// markup), the name a picked file has, and the part name its bytes go under.
class TestQuizAuthorRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void visibleText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("shows");
        QTextDocument empty;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("blanks") << "  \n " << false;
        QTest::newRow("an empty editor's paragraph") << "<p><br></p>" << false;
        QTest::newRow("a non-breaking space") << "<p>&nbsp;</p>" << false;
        // An untouched document still writes a full HTML page with head and styles, so testing the
        // string for emptiness would not do.
        QTest::newRow("a whole empty document") << empty.toHtml() << false;
        QTest::newRow("styles only") << "<style>p { color: red }</style><p></p>" << false;
        QTest::newRow("plain text") << "Roots" << true;
        // The "<" is followed by a blank and opens no tag, so the text stays visible.
        QTest::newRow("a comparison, not markup") << "a < b" << true;
        QTest::newRow("bold text") << "<p><b>half</b></p>" << true;
        QTest::newRow("Arabic") << QString::fromUtf8("<p>نصف</p>") << true;
        QTest::newRow("an entity") << "<p>&lt;</p>" << true;
    }
    void visibleText()
    {
        QFETCH(QString, html);
        QFETCH(bool, shows);
        QCOMPARE(RichTextDocument::hasVisibleText(html), shows);
        // Visible HTML comes back unchanged, markup included; otherwise the second argument is
        // used.
        QCOMPARE(quizzauthor::orOther(html, QStringLiteral("other")), shows ? html : QStringLiteral("other"));
    }

    void pickedFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("part");
        // A backslash separates folders too, on whichever platform the test runs.
        QTest::newRow("Windows path") << "C:\\pics\\cat.png"
                                      << "cat.png"
                                      << "image.png";
        QTest::newRow("Linux path") << "/home/t/Pictures/Board 2.JPEG"
                                    << "Board 2.JPEG"
                                    << "image.JPEG";
        // Only what follows the last dot is the extension, so a.tar.gz gives image.gz.
        QTest::newRow("two dots") << "/tmp/a.tar.gz"
                                  << "a.tar.gz"
                                  << "image.gz";
        // The dot belongs to the folder v1.2; the extension is looked for in the file name alone.
        QTest::newRow("a dotted folder, no extension") << "/tmp/v1.2/scan"
                                                       << "scan"
                                                       << "image";
        // The shown name keeps these characters, but the part name drops them, as quotes and line
        // breaks would break the header of a multipart body.
        QTest::newRow("quotes and line breaks in the extension") << "/tmp/x.p\"n\r\ng"
                                                                 << "x.p\"n\r\ng"
                                                                 << "image.png";
        QTest::newRow("nothing after the dot") << "/tmp/photo."
                                               << "photo."
                                               << "image";
    }
    void pickedFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, part);
        QCOMPARE(quizzauthor::fileNameOf(path), name);
        QCOMPARE(quizzauthor::imagePartName(path), part);
    }
};

QTEST_MAIN(TestQuizAuthorRules)
#include "tst_quizauthorrules.moc"
