/*
 * Checks what happens to four one-digit boxes when the text of one of them changes. The rule takes
 * the old boxes, the number of the edited box and its whole new text, and returns the new boxes,
 * the ones written, whether the input was refused and where the focus goes. The tests write the
 * boxes as a four-character string with "-" for an empty one, and two helpers convert to and from
 * that form.
 */
#include "account/CodeBoxes.h"

#include <QtTest>

// The rule of the four code boxes that the code page and the profile's code
// sheet share.
class TestCodeBoxes : public QObject
{
    Q_OBJECT

    static CodeBoxes::Boxes boxes(const QString &text) // "-" for an empty box
    {
        // The string must have at least four characters, since the loop reads four without
        // checking the length.
        CodeBoxes::Boxes out;
        for (int i = 0; i < 4; ++i)
            out[i] = text[i] == QLatin1Char('-') ? QString() : QString(text[i]);
        return out;
    }
    static QString text(const CodeBoxes::Boxes &b)
    {
        // The reverse of boxes. A box that wrongly held two digits would make the string longer
        // than four, so the comparison would catch it.
        QString out;
        for (const QString &s : b)
            out += s.isEmpty() ? QStringLiteral("-") : s;
        return out;
    }

private Q_SLOTS:
    void change_data()
    {
        QTest::addColumn<QString>("before");
        // Boxes are numbered from 1, and 0 in the focus column means that the focus stays where it
        // is.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("written"); // the boxes set, "" when refused
        QTest::addColumn<int>("focus");
        QTest::newRow("a digit moves on") << "----" << 1 << "7"
                                          << "7---"
                                          << "1" << 2;
        QTest::newRow("the last digit moves nowhere") << "123-" << 4 << "4"
                                                      << "1234"
                                                      << "4" << 0;
        QTest::newRow("a letter into an empty box") << "----" << 1 << "a"
                                                    << "----"
                                                    << "" << 0;
        // One wrong character refuses the whole text; the leading 4 is not taken on its own.
        QTest::newRow("a letter after the digit") << "1234" << 4 << "4a"
                                                  << "1234"
                                                  << "" << 0;
        // Only the digits 0 to 9 count. QChar::isDigit would accept this Arabic-Indic three, so it
        // is not a fitting check here.
        QTest::newRow("a digit in another script") << "----" << 2 << QStringLiteral("٣") << "----"
                                                   << "" << 0;
        // The field already held 2 and now reads "25", so the last digit is the one just typed and
        // takes the box.
        QTest::newRow("a second digit replaces the first") << "12--" << 2 << "25"
                                                           << "15--"
                                                           << "2" << 3;
        // Clearing a box is a change and not a refusal: box 4 is listed as written, but the focus
        // does not move.
        QTest::newRow("an emptied box") << "1234" << 4 << ""
                                        << "123-"
                                        << "4" << 0;
        QTest::newRow("a paste spreads") << "----" << 1 << "1234"
                                         << "1234"
                                         << "1234" << 4;
        QTest::newRow("a longer paste keeps four") << "----" << 1 << "123456"
                                                   << "1234"
                                                   << "1234" << 4;
        // Box 1 was empty, so two digits can only be a paste. They fill boxes 1 and 2, boxes 3 and
        // 4 keep their digits, and the focus goes to the box after the last one written.
        QTest::newRow("a short paste leaves the other boxes") << "--34" << 1 << "56"
                                                              << "5634"
                                                              << "12" << 3;
        // The field holds the old digit and the pasted ones.
        QTest::newRow("a paste after a digit") << "9---" << 1 << "95678"
                                               << "9567"
                                               << "1234" << 4;
        // Box 1 held one digit and the text has grown by two, so it spreads from the start, old
        // digit included: 9, 1, 2.
        QTest::newRow("two digits after a digit are a paste") << "9---" << 1 << "912"
                                                              << "912-"
                                                              << "123" << 4;
        // The text grew by just one digit, so it counts as typing and 1 replaces 9. With box 1
        // empty, the same two digits would have been spread as in the row "a short paste".
        QTest::newRow("one more digit after a digit is typing") << "9---" << 1 << "91"
                                                                << "1---"
                                                                << "1" << 2;
        // In any box but the first, the last digit wins however long the text is: 4 lands in box 2
        // and the focus moves to box 3.
        QTest::newRow("only box 1 takes a paste") << "----" << 2 << "1234"
                                                  << "-4--"
                                                  << "2" << 3;
        // A box number outside 1 to 4 is refused and leaves the boxes as they were.
        QTest::newRow("a box out of range") << "1---" << 5 << "2"
                                            << "1---"
                                            << "" << 0;
    }
    void change()
    {
        QFETCH(QString, before);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(QString, written);
        QFETCH(int, focus);
        const CodeBoxes::Change c = CodeBoxes::change(boxes(before), box, typed);
        QCOMPARE(text(c.boxes), after);
        // The written box numbers are joined into one string, so "123" means boxes 1, 2 and 3 in
        // that order. This is unambiguous because the numbers have one digit.
        QString set;
        for (const int b : c.written)
            set += QString::number(b);
        QCOMPARE(set, written);
        // Refused must hold exactly when no box was written, so the table needs no column for it.
        QCOMPARE(c.refused, written.isEmpty());
        QCOMPARE(c.focus, focus);
    }

    void full()
    {
        QVERIFY(CodeBoxes::full(boxes("1234")));
        // A filled last box is not enough; one gap before it keeps the code incomplete.
        QVERIFY(!CodeBoxes::full(boxes("12-4")));
    }
};

QTEST_GUILESS_MAIN(TestCodeBoxes)
#include "tst_codeboxes.moc"
