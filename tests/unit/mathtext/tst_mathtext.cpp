/*
 * Checks the helpers behind the math view, mostly as tables of input and expected value. A render
 * call is taken apart again as JSON, which proves that the TeX, colour and size survive as three
 * separate arguments. Other tables cover colour text, size limits, delimiters, zoom, the page's
 * answer string and the addresses that may be shown. The last test reads the bundled page and
 * style sheet from the Qt resources. The functions under test are called statically and the tests
 * share no state.
 */
#include "core/utils/MathText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <limits>

// The math view's rules: the render call carries the TeX as data whatever it
// holds, the page and its fonts are in the resources, and the sizes it answers.
class TestMathText : public QObject
{
    Q_OBJECT

    // The arguments of a render call, read back as JSON.
    static QJsonArray argumentsOf(const QString &call)
    {
        // Anything that is not one render(...) call gives an empty array, so the caller's size or
        // value comparison fails.
        if (!call.startsWith(QLatin1String("render(")) || !call.endsWith(QLatin1Char(')')))
            return {};
        // "render(" has 7 characters and the closing parenthesis is one more, hence start 7 and
        // length size - 8.
        const QString inner = call.mid(7, call.size() - 8);
        QJsonParseError error{};
        // The brackets turn the argument list into a JSON array. If a quote in the TeX ended its
        // string early, the remainder would not parse and the result would be empty.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + inner.toUtf8() + "]", &error);
        return error.error == QJsonParseError::NoError ? doc.array() : QJsonArray{};
    }

private Q_SLOTS:
    void renderCallCarriesTheTexAsOneArgument_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::newRow("fraction") << QStringLiteral("\\frac{a}{b}");
        QTest::newRow("quotes and a closing call") << QStringLiteral("x\"); alert(1); (\"");
        QTest::newRow("single quotes") << QStringLiteral("f'(x) = '1'");
        QTest::newRow("script end tag") << QStringLiteral("</script><script>alert(1)</script>");
        QTest::newRow("line breaks") << QStringLiteral("a\n\\\\\r\nb");
        QTest::newRow("line and paragraph separators") << QStringLiteral("a") + QChar(0x2028) + QChar(0x2029);
        QTest::newRow("backslashes at the end") << QStringLiteral("\\\\");
        QTest::newRow("Arabic") << QString::fromUtf8("س = \\frac{ص}{٢}");
        // A null QString comes back from JSON as an empty one; QCOMPARE treats the two as equal.
        QTest::newRow("empty") << QString();
    }
    void renderCallCarriesTheTexAsOneArgument()
    {
        QFETCH(QString, tex);
        const QString call = MathText::renderCall(tex, QColor(QStringLiteral("#1D377F")), 20);
        const QJsonArray args = argumentsOf(call);
        // The count comes first, because reading past the end of a QJsonArray gives default values
        // instead of an error.
        QCOMPARE(args.size(), 3);
        QCOMPARE(args.at(0).toString(), tex);
        // The hex pairs 1D, 37 and 7F are 29, 55 and 127; an opaque colour has alpha 1.
        QCOMPARE(args.at(1).toString(), QStringLiteral("rgba(29, 55, 127, 1)"));
        QCOMPARE(args.at(2).toDouble(), 20.0);
        // No raw separator that an older script reader would take for a line end.
        QVERIFY(!call.contains(QChar(0x2028)) && !call.contains(QChar(0x2029)));
        // The row with line breaks must reach the script as escapes, since a raw line feed would
        // end a quoted script string.
        QVERIFY(!call.contains(QLatin1Char('\n')));
    }

    // Only the colour is tested with these rows; the size has its own table in pixelSizeIsBounded.
    void colourAndSizeReachThePageBounded_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("css");
        QTest::newRow("white") << QColor(Qt::white) << "rgba(255, 255, 255, 1)";
        // Alpha is written as a fraction with three decimals: 128 / 255 = 0.50196, so 0.502.
        QTest::newRow("half transparent") << QColor(255, 0, 0, 128) << "rgba(255, 0, 0, 0.502)";
        QTest::newRow("invalid: black") << QColor() << "rgba(0, 0, 0, 1)";
        // A colour held as HSV must be converted to RGB first; hue 0 at full saturation and value
        // is pure red.
        QTest::newRow("hsv") << QColor::fromHsv(0, 255, 255) << "rgba(255, 0, 0, 1)";
    }
    void colourAndSizeReachThePageBounded()
    {
        QFETCH(QColor, color);
        QFETCH(QString, css);
        QCOMPARE(MathText::cssColor(color), css);
    }

    void pixelSizeIsBounded_data()
    {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("sent");
        QTest::newRow("ordinary") << 18.5 << 18.5;
        QTest::newRow("zero") << 0.0 << 16.0;
        QTest::newRow("negative") << -3.0 << 16.0;
        // A size that is too large falls back to 16 like the other unusable ones; it is not cut
        // down to the nearest allowed size.
        QTest::newRow("huge") << 10000.0 << 16.0;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 16.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 16.0;
    }
    void pixelSizeIsBounded()
    {
        QFETCH(double, given);
        QFETCH(double, sent);
        QCOMPARE(MathText::boundedPixelSize(given), sent);
        // The same value also goes through the render call. JSON has no form for NaN or infinity,
        // so the bounding has to happen before the number is written.
        QCOMPARE(argumentsOf(MathText::renderCall(QStringLiteral("x"), Qt::black, given)).at(2).toDouble(), sent);
    }

    void teacherPreviewTextLosesItsDelimiters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tex");
        // The blanks inside the delimiters go along with the dollars.
        QTest::newRow("preview") << "$$ \\frac{1}{2} $$"
                                 << "\\frac{1}{2}";
        QTest::newRow("placeholder box") << "$$ \\Box $$"
                                         << "\\Box";
        QTest::newRow("tight") << "$$x^2$$"
                               << "x^2";
        QTest::newRow("no delimiters") << "x^{2}+1"
                                       << "x^{2}+1";
        QTest::newRow("only one side") << "$$ x"
                                       << "$$ x";
        // The same two dollars would match both as opening and as closing delimiter; they must not
        // be counted twice, so the text stays as it is.
        QTest::newRow("two dollars only") << "$$"
                                          << "$$";
    }
    void teacherPreviewTextLosesItsDelimiters()
    {
        QFETCH(QString, text);
        QFETCH(QString, tex);
        QCOMPARE(MathText::withoutDelimiters(text), tex);
    }

    void wideFormulasAreScaledToFit_data()
    {
        QTest::addColumn<double>("natural");
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("scale");
        // The scale is available / natural, but at most 1, so a narrow formula is not enlarged.
        QTest::newRow("fits") << 100.0 << 300.0 << 1.0;
        QTest::newRow("exactly") << 300.0 << 300.0 << 1.0;
        QTest::newRow("twice as wide") << 600.0 << 300.0 << 0.5;
        // 300 / 3000 would be 0.1; the lower limit raises it to 0.25.
        QTest::newRow("far too wide: the least zoom") << 3000.0 << 300.0 << 0.25;
        // A width of 0 on either side means there is nothing to measure yet; the scale stays 1 and
        // no division by zero takes place.
        QTest::newRow("not typeset yet") << 0.0 << 300.0 << 1.0;
        QTest::newRow("no width yet") << 600.0 << 0.0 << 1.0;
    }
    void wideFormulasAreScaledToFit()
    {
        QFETCH(double, natural);
        QFETCH(double, available);
        QFETCH(double, scale);
        QCOMPARE(MathText::fitScale(natural, available), scale);
    }

    void answersAreReadLeniently_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("facesIn");
        // The fields are width, height, the failed flag and an optional flag for the faces;
        // without the last one facesIn is false.
        QTest::newRow("box") << "box 120 40 0" << 120.0 << 40.0 << false << false;
        QTest::newRow("failed") << "box 80 20 1" << 80.0 << 20.0 << true << false;
        QTest::newRow("before the faces") << "box 120 40 0 0" << 120.0 << 40.0 << false << false;
        QTest::newRow("with the faces") << "box 120 40 0 1" << 120.0 << 40.0 << false << true;
        // One unusable size voids the whole answer: the height of 40 and the set faces flag are
        // dropped as well.
        QTest::newRow("faces in, no size") << "box 0 40 0 1" << 0.0 << 0.0 << false << false;
        QTest::newRow("a field too many") << "box 120 40 0 1 1" << 0.0 << 0.0 << false << false;
        QTest::newRow("the page's own title") << "ready" << 0.0 << 0.0 << false << false;
        QTest::newRow("empty") << "" << 0.0 << 0.0 << false << false;
        QTest::newRow("no height") << "box 80" << 0.0 << 0.0 << false << false;
        QTest::newRow("not numbers") << "box NaN x 0" << 0.0 << 0.0 << false << false;
        QTest::newRow("zero") << "box 0 20 0" << 0.0 << 0.0 << false << false;
        // The first word has to match in full; "boxes" merely begins like it.
        QTest::newRow("something else") << "boxes 80 20 1" << 0.0 << 0.0 << false << false;
    }
    void answersAreReadLeniently()
    {
        QFETCH(QString, title);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, failed);
        QFETCH(bool, facesIn);
        const QVariantMap box = MathText::readBox(title);
        // A key missing from the map would also read as 0 or false, so the rows that expect zeros
        // do not tell whether the key is there.
        QCOMPARE(box.value("width").toDouble(), width);
        QCOMPARE(box.value("height").toDouble(), height);
        QCOMPARE(box.value("failed").toBool(), failed);
        QCOMPARE(box.value("facesIn").toBool(), facesIn);
    }

    void onlyThePageMayBeShown_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("the page") << MathText::pageUrl() << true;
        // A fragment only points within the page and is accepted, while the row with a query shows
        // that a query makes it a different address.
        QTest::newRow("the page with a fragment") << QUrl("qrc:/katex/math.html#x") << true;
        QTest::newRow("another resource") << QUrl("qrc:/katex/katex.min.js") << false;
        QTest::newRow("http") << QUrl("http://127.0.0.1:8080/x") << false;
        QTest::newRow("file") << QUrl("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QUrl("javascript:alert(1)") << false;
        QTest::newRow("the page with a query") << QUrl("qrc:/katex/math.html?x=1") << false;
    }
    void onlyThePageMayBeShown()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, allowed);
        QCOMPARE(MathText::isPage(url), allowed);
    }

    // The page, its script and KaTeX with every face its style sheet names.
    void pageAndFontsAreInTheResources()
    {
        for (const char *f : {"math.html", "math.js", "math.css", "katex.min.js", "katex.min.css"})
            QVERIFY2(QFile::exists(QStringLiteral(":/katex/") + QLatin1String(f)), f);
        QFile css(QStringLiteral(":/katex/katex.min.css"));
        QVERIFY(css.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(css.readAll());
        // Captures the relative path out of an unquoted url(fonts/...) entry; woff2, woff and ttf
        // files are all looked up.
        static const QRegularExpression woff2(QStringLiteral(R"(url\((fonts/[A-Za-z0-9_-]+\.(?:woff2|woff|ttf))\))"));
        int faces = 0;
        // The counter rises once per entry in the style sheet, so a file named twice counts twice.
        for (auto m = woff2.globalMatch(text); m.hasNext(); ++faces) {
            const QString font = m.next().captured(1);
            QVERIFY2(QFile::exists(QStringLiteral(":/katex/") + font), qPrintable(font));
        }
        // If the pattern stopped matching, the loop would check nothing and pass; this lower limit
        // makes that case fail.
        QVERIFY(faces >= 10);
        QFile page(QStringLiteral(":/katex/math.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        QVERIFY(html.contains("Content-Security-Policy"));
        // The page itself may not name any absolute web address. Its scripts and style sheet are
        // not searched here.
        QVERIFY(!html.contains("http:") && !html.contains("https:"));
    }
};

QTEST_GUILESS_MAIN(TestMathText)
#include "tst_mathtext.moc"
