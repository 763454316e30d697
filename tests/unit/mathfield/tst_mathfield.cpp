/*
 * Drives the formula model with key sequences and compares the TeX it returns: tex() with boxes in
 * empty slots, plainTex() without them, and caretTex() with the cursor drawn in. The table in
 * formulas() feeds two tests, so one row pins the exact text and also sends the output through
 * TexCheck, whose verdict is awaited. Further tables cover TexCheck alone, the caret's place and
 * typed characters, and a last test sends single key events. A field is built anew for each row,
 * so no cursor position or content carries over.
 */
#include "Await.h"

#include "core/utils/TexCheck.h"
#include "teacher/quiz/MathField.h"

#include <QSignalSpy>
#include <QtTest>

// The formula model: keys in, TeX out (with boxes in empty slots and without),
// the cursor's moves and deletions through the structures, what the physical
// keyboard may type; and the check, KaTeX's own parser, on what the model writes.
class TestMathField : public QObject
{
    Q_OBJECT

    // Keys as the keyboard sends them, blank-separated: "^" power, "_" subscript,
    // "/" fraction, "sqrt", "root", "()" parentheses, "<" and ">" the arrows,
    // "del" backspace, "clear"; anything else is a symbol's TeX.
    static void press(MathField &f, const QString &keys)
    {
        // Tokens are compared whole, so "()" or "sqrt" needs blanks around it. An empty string
        // yields no tokens at all, and the "empty" row relies on that to leave the field
        // untouched.
        for (const QString &k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (k == QLatin1String("^"))
                f.insertPower();
            else if (k == QLatin1String("_"))
                f.insertSubscript();
            else if (k == QLatin1String("/"))
                f.insertFraction();
            else if (k == QLatin1String("sqrt"))
                f.insertSquareRoot();
            else if (k == QLatin1String("root"))
                f.insertRoot();
            else if (k == QLatin1String("()"))
                f.insertParentheses();
            else if (k == QLatin1String("<"))
                f.moveLeft();
            else if (k == QLatin1String(">"))
                f.moveRight();
            else if (k == QLatin1String("del"))
                f.deleteBackward();
            else if (k == QLatin1String("clear"))
                f.clear();
            else
                f.insertSymbol(k);
        }
    }

    // Both tests that use this table run any row added here, so its TeX must also be readable by
    // KaTeX. The plain column must be empty exactly when the field is, because isEmpty() is
    // compared with it.
    static void formulas()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("tex");
        QTest::addColumn<QString>("plain");
        QTest::newRow("empty") << ""
                               << "\\Box"
                               << "";
        // Inserting a power puts the cursor in the exponent; the ">" takes it out again, otherwise
        // "+ 1" would join the 2.
        QTest::newRow("power then plus") << "x ^ 2 > + 1"
                                         << "x^{2}+1"
                                         << "x^{2}+1";
        QTest::newRow("fraction") << "/ 1 > 2"
                                  << "\\frac{1}{2}"
                                  << "\\frac{1}{2}";
        // The plain form keeps the empty braces, since \frac needs two arguments to be readable.
        QTest::newRow("fraction with an empty slot") << "/ 1"
                                                     << "\\frac{1}{\\Box}"
                                                     << "\\frac{1}{}";
        QTest::newRow("square root") << "sqrt x"
                                     << "\\sqrt{x}"
                                     << "\\sqrt{x}";
        // The index slot is filled first; the arrow then leads to the radicand.
        QTest::newRow("cube root") << "root 3 > x"
                                   << "\\sqrt[3]{x}"
                                   << "\\sqrt[3]{x}";
        QTest::newRow("empty root") << "root"
                                    << "\\sqrt[\\Box]{\\Box}"
                                    << "\\sqrt[]{}";
        // A blank must separate \pi from r, or TeX would read one command named \pir. Between two
        // commands, as in the next row, the backslash already separates them.
        QTest::newRow("Greek letter before a letter") << "\\pi r ^ 2"
                                                      << "\\pi r^{2}"
                                                      << "\\pi r^{2}";
        QTest::newRow("commands side by side") << "\\alpha \\le \\beta"
                                               << "\\alpha\\le\\beta"
                                               << "\\alpha\\le\\beta";
        QTest::newRow("parentheses squared") << "() x + 1 > ^ 2"
                                             << "\\left(x+1\\right)^{2}"
                                             << "\\left(x+1\\right)^{2}";
        // A subscript and a power may share the base x, so no empty group comes between them. In
        // the next row a second power gets {} as its own base, because TeX refuses a double
        // superscript.
        QTest::newRow("subscript and power") << "x _ 1 > ^ 2"
                                             << "x_{1}^{2}"
                                             << "x_{1}^{2}";
        QTest::newRow("power of a power") << "x ^ 2 > ^ 3"
                                          << "x^{2}{}^{3}"
                                          << "x^{2}{}^{3}";
        QTest::newRow("power with nothing under it") << "^ 2"
                                                     << "{}^{2}"
                                                     << "{}^{2}";
        QTest::newRow("fraction in a root") << "sqrt / a > b"
                                            << "\\sqrt{\\frac{a}{b}}"
                                            << "\\sqrt{\\frac{a}{b}}";
        // The first "<" moves in front of the 2 inside the exponent, the second leaves it and
        // stands between x and its power. So y lands next to x and the power then follows y.
        QTest::newRow("left out of a power") << "x ^ 2 < < y"
                                             << "xy^{2}"
                                             << "xy^{2}";
        // Four lefts pass these places: before the 2, after the 1, before the 1, in front of the
        // fraction. Five rights go back through the same places and end behind the fraction, so "+
        // 3" is outside it.
        QTest::newRow("right into and out of a fraction") << "/ 1 > 2 < < < < > > > > > + 3"
                                                          << "\\frac{1}{2}+3"
                                                          << "\\frac{1}{2}+3";
        QTest::newRow("backspace a symbol") << "x + del"
                                            << "x"
                                            << "x";
        // Five backspaces are enough to remove both digits and the fraction around them. Surplus
        // ones would not show here, as backspace on an empty field does nothing; see the row
        // "backspace at the start".
        QTest::newRow("backspace through a fraction") << "/ 1 > 2 > del del del del del"
                                                      << "\\Box"
                                                      << "";
        // Backspace in an empty exponent takes the power away but keeps its base.
        QTest::newRow("backspace an empty power") << "x ^ del"
                                                  << "x"
                                                  << "x";
        QTest::newRow("backspace at the start") << "del x < del"
                                                << "x"
                                                << "x";
        // The cursor stood in the denominator; after clearing, y must appear at the top level.
        QTest::newRow("clear") << "/ 1 > 2 clear y"
                               << "y"
                               << "y";
    }

private Q_SLOTS:
    void keysGiveTexWithAndWithoutBoxes_data() { formulas(); }
    void keysGiveTexWithAndWithoutBoxes()
    {
        QFETCH(QString, keys);
        QFETCH(QString, tex);
        QFETCH(QString, plain);
        MathField f;
        press(f, keys);
        QCOMPARE(f.tex(), tex);
        QCOMPARE(f.plainTex(), plain);
        // Emptiness is measured against the plain form, since tex() shows \Box even for an empty
        // field. A lone "root" counts as content: its plain form is \sqrt[]{}.
        QCOMPARE(f.isEmpty(), plain.isEmpty());
    }

    // What the field writes is what the preview's KaTeX reads, boxes or not.
    void theCheckReadsWhatTheFieldWrites_data() { formulas(); }
    void theCheckReadsWhatTheFieldWrites()
    {
        QFETCH(QString, keys);
        MathField f;
        press(f, keys);
        // No caret colour is set here, so caretTex() is checked with the field's default one.
        for (const QString &tex : {f.plainTex(), f.tex(), f.caretTex()}) {
            const TexCheck::Verdict v = PEXA_AWAIT(TexCheck::instance().check(tex));
            QVERIFY2(v.ok, qPrintable(tex + QStringLiteral(": ") + v.error));
        }
    }

    void checkRefusesWhatKatexCannotRead_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::addColumn<bool>("ok");
        QTest::newRow("fraction") << "\\frac{1}{2}" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("box") << "\\Box" << true;
        QTest::newRow("unfinished fraction") << "\\frac{1}{" << false;
        QTest::newRow("power without exponent") << "x^" << false;
        QTest::newRow("unknown command") << "\\nosuchcommand" << false;
        // Pasted unescaped into a quoted script argument, this text would end the string and
        // throw. The verdict ok shows that it arrived as TeX.
        QTest::newRow("script text is only TeX") << "x'); throw 1; ('" << true;
    }
    void checkRefusesWhatKatexCannotRead()
    {
        QFETCH(QString, tex);
        QFETCH(bool, ok);
        const TexCheck::Verdict v = PEXA_AWAIT(TexCheck::instance().check(tex));
        QCOMPARE(v.ok, ok);
        QCOMPARE(v.error.isEmpty(), ok);
        // Asking for KaTeX's own wording keeps another kind of failure, such as a checker that did
        // not load, from passing as a refusal.
        if (!ok)
            QVERIFY2(v.error.contains(QLatin1String("KaTeX parse error")), qPrintable(v.error));
    }

    void theCursorShowsWhereTheNextKeyGoes_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("caretTex");
        // The hex digits are expected in lower case although the test sets the colour as #1D377F.
        const QString c = QStringLiteral("\\textcolor{#1d377f}{|}");
        QTest::newRow("empty") << "" << c;
        QTest::newRow("after a symbol") << "x" << QStringLiteral("x") + c;
        // The slot with the cursor shows the caret instead of a box, while the other slot keeps
        // its box.
        QTest::newRow("in an empty numerator") << "/" << QStringLiteral("\\frac{%1}{\\Box}").arg(c);
        QTest::newRow("before a power") << "x ^ 2 < <" << QStringLiteral("x%1^{2}").arg(c);
        // No blank is needed after \pi here, since the caret itself begins with a backslash.
        QTest::newRow("between a command and a letter") << "\\pi x <" << QStringLiteral("\\pi%1x").arg(c);
    }
    void theCursorShowsWhereTheNextKeyGoes()
    {
        QFETCH(QString, keys);
        QFETCH(QString, caretTex);
        MathField f;
        f.setCaretColor(QColor(QStringLiteral("#1D377F")));
        press(f, keys);
        QCOMPARE(f.caretTex(), caretTex);
    }

    void physicalKeyboardTypesWhatTheKeysHave_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("took");
        QTest::addColumn<QString>("tex");
        QTest::newRow("letters and operators") << "a+b=c" << true << "a+b=c";
        QTest::newRow("times and minus") << "2*x-1" << true << "2\\times x-1";
        // The typed ")" moves out of the parentheses instead of adding a symbol, so the power
        // applies to the whole group.
        QTest::newRow("structures") << "(x)^2" << true << "\\left(x\\right)^{2}";
        QTest::newRow("fraction") << "/1" << true << "\\frac{1}{\\Box}";
        QTest::newRow("symbols by their glyphs") << QString::fromUtf8("π≤±÷") << true << "\\pi\\le\\pm\\div";
        // Arabic-Indic digits are turned into ASCII digits before they enter the TeX.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٣٤") << true << "34";
        // In the refused rows not one character is accepted: type() answers false and the
        // untouched field still shows its box.
        QTest::newRow("TeX's own characters") << "\\{}%#&$~" << false << "\\Box";
        QTest::newRow("a closing parenthesis outside any") << ")" << false << "\\Box";
        QTest::newRow("blanks") << "  " << false << "\\Box";
    }
    void physicalKeyboardTypesWhatTheKeysHave()
    {
        QFETCH(QString, typed);
        QFETCH(bool, took);
        QFETCH(QString, tex);
        MathField f;
        QCOMPARE(f.type(typed), took);
        QCOMPARE(f.tex(), tex);
    }

    void editingKeysAndReturn()
    {
        MathField f;
        QSignalSpy submitted(&f, &MathField::submitted);
        QVERIFY(f.keyPressed(Qt::Key_X, QStringLiteral("x")));
        QVERIFY(f.keyPressed(Qt::Key_AsciiCircum, QStringLiteral("^")));
        QVERIFY(f.keyPressed(Qt::Key_2, QStringLiteral("2")));
        QVERIFY(f.keyPressed(Qt::Key_Left, {}));
        // After Left the cursor is at the start of the exponent, with no symbol before it in that
        // slot. Backspace still counts as handled, but the formula stays x^{2}.
        QVERIFY(f.keyPressed(Qt::Key_Backspace, {}));
        QCOMPARE(f.tex(), QStringLiteral("x^{2}"));
        // Return brings a carriage return as its text; it must emit submitted once rather than be
        // typed.
        QVERIFY(f.keyPressed(Qt::Key_Return, QStringLiteral("\r")));
        QCOMPARE(submitted.count(), 1);
        // Escape and Tab are reported as not handled, although they too carry a control character
        // as text.
        QVERIFY(!f.keyPressed(Qt::Key_Escape, QStringLiteral("\x1b")));
        QVERIFY(!f.keyPressed(Qt::Key_Tab, QStringLiteral("\t")));
    }
};

QTEST_GUILESS_MAIN(TestMathField)
#include "tst_mathfield.moc"
