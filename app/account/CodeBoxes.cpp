/*
 * Works out what the four code boxes hold after one edit, from the old boxes and the typed text
 * alone. change() filters the text through digitsOf(), then refuses it, spreads a paste or sets
 * one box, and lists the boxes to write back.
 */
#include "account/CodeBoxes.h"

#include <QtGlobal>

QString CodeBoxes::digitsOf(const QString &text)
{
    QString out;
    // Compared with '0' to '9' rather than QChar::isDigit(), so Arabic-Indic digits are dropped as
    // well.
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

bool CodeBoxes::full(const Boxes &boxes)
{
    for (const QString &b : boxes)
        if (b.size() != 1)
            return false;
    return true;
}

CodeBoxes::Change CodeBoxes::change(const Boxes &now, int box, const QString &typed)
{
    Change out{now, {}, false, 0};
    if (box < 1 || box > 4) {
        out.refused = true;
        return out;
    }
    const QString before = now[box - 1];
    const QString digits = digitsOf(typed);
    // "5a" filters down to "5", the digit already there, so it is refused.
    if (digits == before) {
        out.refused = true;
        return out;
    }
    // More than one digit added to box 1: a paste, one digit per box.
    if (box == 1 && digits.size() - before.size() > 1) {
        const int n = int(qMin<qsizetype>(digits.size(), 4));
        for (int i = 0; i < n; ++i) {
            out.boxes[i] = digits.mid(i, 1);
            out.written.append(i + 1);
        }
        // Pasting "12" fills boxes 1 and 2 and moves to 3; "123456" fills all four and stays at 4.
        out.focus = qMin(n + 1, 4);
        return out;
    }
    // With "7" in the box, "73" keeps 3; an emptied field clears the box and moves no focus.
    out.boxes[box - 1] = digits.isEmpty() ? QString() : digits.right(1);
    out.written.append(box);
    if (!digits.isEmpty() && box < 4)
        out.focus = box + 1;
    return out;
}
