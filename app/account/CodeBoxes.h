#pragma once

#include <QList>
#include <QString>
#include <array>

// The rule of the four one-digit code boxes that the code page (CodeEntry) and
// the profile's code sheet share: digits only, the last one typed kept, a paste
// into box 1 spread over the boxes. It holds nothing: the owner passes the
// boxes as it keeps them and writes back the ones the change names.
class CodeBoxes
{
public:
    using Boxes = std::array<QString, 4>;

    struct Change
    {
        Boxes boxes;        // all four after the change
        QList<int> written; // the boxes (1…4) the change set
        // Only characters the box refuses were added (or the box is out of range):
        // nothing changes, the field shows its digit again.
        bool refused = false;
        int focus = 0; // the box that takes the focus next, 0 none
    };

    // The user changed box 1…4; `typed` is what its field holds now (its old
    // digit and what was added, or a paste).
    static Change change(const Boxes &now, int box, const QString &typed);
    static QString digitsOf(const QString &text);
    // All four hold a digit.
    static bool full(const Boxes &boxes);
};
