/*
 * Keeps a formula as a tree and edits it at a cursor. Rows own nodes, a node is a symbol or a
 * structure, and a structure owns one row per slot; raw pointers lead back up. The cursor is a row
 * and an index from 0 to that row's node count, and each edit must leave it in a living row before
 * changed() goes out, since listeners then read the TeX. Typed characters become insertions or
 * moves, and rowTex() and nodeTex() call each other down the tree to write the result.
 */
#include "teacher/quiz/MathField.h"

#include <QHash>
#include <algorithm>

namespace {
enum Kind { Symbol, Fraction, Power, Subscript, SquareRoot, Root, Parentheses };

const QString kBox = QStringLiteral("\\Box");

bool isScript(int kind) { return kind == Power || kind == Subscript; }

// Appends a piece of TeX; a control word ("\pi") followed by a letter needs a
// blank, or the two would read as one longer command.
void append(QString &out, const QString &piece)
{
    if (piece.isEmpty())
        return;
    if (piece.front().isLetter()) {
        // Walks back over the ASCII letters at the end of the text to see whether a backslash
        // starts them. "\pi" followed by "x" becomes "\pi x", while "ab" followed by "x" stays
        // "abx".
        qsizetype i = out.size();
        while (i > 0 && out.at(i - 1).isLetter() && out.at(i - 1).unicode() < 128)
            --i;
        if (i < out.size() && i > 0 && out.at(i - 1) == QLatin1Char('\\'))
            out += QLatin1Char(' ');
    }
    out += piece;
}

// What the physical keyboard's characters are in the formula: a symbol's TeX.
const QHash<QChar, QString> &typedSymbols()
{
    static const QHash<QChar, QString> map{
        {QLatin1Char('+'), QStringLiteral("+")},       {QLatin1Char('-'), QStringLiteral("-")},
        {QChar(0x2212), QStringLiteral("-")},          {QLatin1Char('='), QStringLiteral("=")},
        {QLatin1Char('<'), QStringLiteral("<")},       {QLatin1Char('>'), QStringLiteral(">")},
        {QLatin1Char('.'), QStringLiteral(".")},       {QLatin1Char(','), QStringLiteral(",")},
        {QLatin1Char('!'), QStringLiteral("!")},       {QLatin1Char('|'), QStringLiteral("|")},
        {QLatin1Char('\''), QStringLiteral("'")},      {QLatin1Char(':'), QStringLiteral(":")},
        {QLatin1Char('*'), QStringLiteral("\\times")}, {QChar(0x00D7), QStringLiteral("\\times")},
        {QChar(0x00F7), QStringLiteral("\\div")},      {QChar(0x2264), QStringLiteral("\\le")},
        {QChar(0x2265), QStringLiteral("\\ge")},       {QChar(0x00B1), QStringLiteral("\\pm")},
        {QChar(0x03C0), QStringLiteral("\\pi")},
    };
    return map;
}
} // namespace

struct MathField::Row
{
    std::vector<std::unique_ptr<Node>> nodes;
    Node *owner = nullptr; // the structure whose slot this is; none for the formula
    int slot = 0;
};

// A node with no parts is a symbol; moving and deleting tell symbols from structures by that, not
// by the kind.
struct MathField::Node
{
    int kind = Symbol;
    QString tex; // a symbol's
    std::vector<std::unique_ptr<Row>> parts;
    Row *parent = nullptr;

    // Also true for a symbol, which has no slots, so it says something only about a structure.
    bool allEmpty() const
    {
        return std::all_of(parts.begin(), parts.end(), [](const auto &s) { return s->nodes.empty(); });
    }
    // The index is searched for on demand because inserting or erasing a sibling shifts it.
    int place() const
    {
        const auto &nodes = parent->nodes;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].get() == this)
                return int(i);
        return -1;
    }
};

MathField::MathField(QObject *parent) : QObject(parent), m_root(std::make_unique<Row>()), m_row(m_root.get()) {}

// Defined here because destroying the root needs the full Row type, which the header only
// declares.
MathField::~MathField() = default;

// The colour is part of caretTex(), so a new one counts as a change of the text shown.
void MathField::setCaretColor(const QColor &color)
{
    if (m_caretColor == color)
        return;
    m_caretColor = color;
    Q_EMIT changed();
}

QString MathField::tex() const { return m_root->nodes.empty() ? kBox : rowTex(*m_root, Mode::Placeholder); }

QString MathField::plainTex() const { return rowTex(*m_root, Mode::Plain); }

QString MathField::caretTex() const { return rowTex(*m_root, Mode::Caret); }

bool MathField::isEmpty() const { return m_root->nodes.empty(); }

QString MathField::caret() const
{
    // Only the colour's own digits reach the TeX.
    return QStringLiteral("\\textcolor{%1}{|}").arg(m_caretColor.name(QColor::HexRgb));
}

QString MathField::rowTex(const Row &row, Mode mode) const
{
    const bool caretHere = mode == Mode::Caret && &row == m_row;
    // An empty row has three readings. A new fraction with the cursor on top gives
    // "\frac{\Box}{\Box}" as placeholder, "\frac{}{}" as plain, and the bar over "\Box" with the
    // caret. The empty root gives no box here; tex() adds that itself.
    if (row.nodes.empty())
        return caretHere ? caret() : mode == Mode::Plain || &row == m_root.get() ? QString() : kBox;
    QString out;
    for (size_t i = 0; i < row.nodes.size(); ++i) {
        if (caretHere && int(i) == m_index)
            append(out, caret());
        const Node &node = *row.nodes[i];
        // A script needs something to sit on: nothing before it, or a script of
        // the same kind ("x^{2}^{3}" is no formula), gets an empty group.
        if (isScript(node.kind) && (i == 0 || row.nodes[i - 1]->kind == node.kind))
            out += QStringLiteral("{}");
        append(out, nodeTex(node, mode));
    }
    // The loop draws the cursor before a node, so the place after the last one is handled here.
    if (caretHere && m_index == int(row.nodes.size()))
        append(out, caret());
    return out;
}

// The mode is handed down to the slots, so the whole tree is written the same way. Where there are
// two slots, one arg() call fills both in a single pass; chained calls could mistake a "%2" inside
// the first slot's TeX for a marker.
QString MathField::nodeTex(const Node &node, Mode mode) const
{
    const auto slot = [&](int i) { return rowTex(*node.parts[size_t(i)], mode); };
    switch (node.kind) {
    case Fraction: return QStringLiteral("\\frac{%1}{%2}").arg(slot(0), slot(1));
    case Power: return QStringLiteral("^{%1}").arg(slot(0));
    case Subscript: return QStringLiteral("_{%1}").arg(slot(0));
    case SquareRoot: return QStringLiteral("\\sqrt{%1}").arg(slot(0));
    case Root: return QStringLiteral("\\sqrt[%1]{%2}").arg(slot(0), slot(1));
    case Parentheses: return QStringLiteral("\\left(%1\\right)").arg(slot(0));
    default: return node.tex;
    }
}

void MathField::insertNode(std::unique_ptr<Node> node, int enterSlot)
{
    node->parent = m_row;
    // The plain pointer is taken first, as node is null once it has been moved into the row.
    Node *raw = node.get();
    m_row->nodes.insert(m_row->nodes.begin() + m_index, std::move(node));
    // With a slot given, the cursor goes to its start; with -1 it steps past the new node, so the
    // next symbol lands after it.
    if (enterSlot >= 0) {
        m_row = raw->parts[size_t(enterSlot)].get();
        m_index = 0;
    } else {
        ++m_index;
    }
    Q_EMIT changed();
}

void MathField::insertStructure(int kind, int parts, int enterSlot)
{
    auto node = std::make_unique<Node>();
    node->kind = kind;
    for (int i = 0; i < parts; ++i) {
        auto row = std::make_unique<Row>();
        // The owner and slot number let the cursor climb out again. The pointer stays valid when
        // the unique_ptr moves, because the node itself stays where it is on the heap.
        row->owner = node.get();
        row->slot = i;
        node->parts.push_back(std::move(row));
    }
    insertNode(std::move(node), enterSlot);
}

void MathField::insertSymbol(const QString &tex)
{
    // Blank text would make a node that shows nothing but still costs a cursor step and a
    // backspace.
    if (tex.trimmed().isEmpty())
        return;
    auto node = std::make_unique<Node>();
    node->tex = tex.trimmed();
    insertNode(std::move(node), -1);
}

void MathField::insertFraction() { insertStructure(Fraction, 2, 0); }
void MathField::insertPower() { insertStructure(Power, 1, 0); }
void MathField::insertSubscript() { insertStructure(Subscript, 1, 0); }
void MathField::insertSquareRoot() { insertStructure(SquareRoot, 1, 0); }
void MathField::insertRoot() { insertStructure(Root, 2, 0); }
void MathField::insertParentheses() { insertStructure(Parentheses, 1, 0); }

// Steps through the tree in reading order. Passing "\frac{1}{2}" takes five moves: into the top,
// past 1, to the bottom, past 2, and out behind the fraction. At the end of the formula nothing
// moves and no signal is sent.
void MathField::moveRight()
{
    if (m_index < int(m_row->nodes.size())) {
        Node *next = m_row->nodes[size_t(m_index)].get();
        if (next->parts.empty()) {
            ++m_index;
        } else {
            m_row = next->parts.front().get();
            m_index = 0;
        }
    } else if (Node *owner = m_row->owner) {
        if (m_row->slot + 1 < int(owner->parts.size())) {
            m_row = owner->parts[size_t(m_row->slot + 1)].get();
            m_index = 0;
        } else {
            m_index = owner->place() + 1;
            m_row = owner->parent;
        }
    } else {
        return;
    }
    Q_EMIT changed();
}

// The mirror of moveRight(): a structure is entered at the end of its last slot, and leaving its
// first slot puts the cursor before the structure.
void MathField::moveLeft()
{
    if (m_index > 0) {
        Node *before = m_row->nodes[size_t(m_index - 1)].get();
        if (before->parts.empty()) {
            --m_index;
        } else {
            m_row = before->parts.back().get();
            m_index = int(m_row->nodes.size());
        }
    } else if (Node *owner = m_row->owner) {
        if (m_row->slot > 0) {
            m_row = owner->parts[size_t(m_row->slot - 1)].get();
            m_index = int(m_row->nodes.size());
        } else {
            m_index = owner->place();
            m_row = owner->parent;
        }
    } else {
        return;
    }
    Q_EMIT changed();
}

// A filled structure isn't removed at one stroke. From behind "\frac{1}{2}" it takes five presses:
// into the bottom, delete 2, up to the end of the top, delete 1, then the empty fraction goes.
void MathField::deleteBackward()
{
    if (m_index > 0) {
        Node *before = m_row->nodes[size_t(m_index - 1)].get();
        if (before->parts.empty() || before->allEmpty()) {
            m_row->nodes.erase(m_row->nodes.begin() + (m_index - 1));
            --m_index;
        } else {
            // Into the structure, at the end of its last slot: what it holds goes key by key.
            m_row = before->parts.back().get();
            m_index = int(m_row->nodes.size());
        }
    } else if (Node *owner = m_row->owner) {
        Row *parent = owner->parent;
        // Read while the owner still exists, since erasing it below destroys it and the row the
        // cursor is in.
        const int place = owner->place();
        if (owner->allEmpty()) {
            m_row = parent;
            m_index = place;
            parent->nodes.erase(parent->nodes.begin() + place); // the cursor's row goes with it
        } else if (m_row->slot > 0) {
            m_row = owner->parts[size_t(m_row->slot - 1)].get();
            m_index = int(m_row->nodes.size());
        } else {
            // At the start of the first slot with something still inside, the cursor steps out in
            // front and nothing is deleted.
            m_row = parent;
            m_index = place;
        }
    } else {
        return;
    }
    Q_EMIT changed();
}

void MathField::clear()
{
    if (m_root->nodes.empty() && m_row == m_root.get())
        return;
    m_root->nodes.clear();
    // The cursor may have stood in a row that was just destroyed, so it returns to the root before
    // changed() lets anyone read caretTex().
    m_row = m_root.get();
    m_index = 0;
    Q_EMIT changed();
}

void MathField::submit() { Q_EMIT submitted(); }

// Climbs from the cursor's row to the nearest parentheses, so from a fraction inside them one ")"
// leaves both. Without parentheses around it the cursor stays and the result is false.
bool MathField::leaveParentheses()
{
    for (Row *row = m_row; row->owner; row = row->owner->parent) {
        if (row->owner->kind == Parentheses) {
            m_index = row->owner->place() + 1;
            m_row = row->owner->parent;
            Q_EMIT changed();
            return true;
        }
    }
    return false;
}

// Each character acts at the cursor the one before it left. "x^2" gives "x^{2}", but "1/2" gives a
// 1 followed by a fraction with 2 on top, because "/" doesn't take what stands before it.
bool MathField::type(const QString &text)
{
    bool took = false;
    for (const QChar c : text) {
        // The keys' own symbols first: π is a letter too, and goes in as \pi.
        if (const auto it = typedSymbols().constFind(c); it != typedSymbols().constEnd()) {
            insertSymbol(*it);
        } else if (c.isDigit()) {
            insertSymbol(QString::number(c.digitValue())); // Arabic-Indic digits too
        } else if (c.isLetter() && !c.isSurrogate()) {
            // A letter beyond 16 bits arrives as two surrogate halves, which would be broken as
            // separate symbols, so they are skipped.
            insertSymbol(QString(c));
        } else if (c == QLatin1Char('/')) {
            insertFraction();
        } else if (c == QLatin1Char('^')) {
            insertPower();
        } else if (c == QLatin1Char('_')) {
            insertSubscript();
        } else if (c == QLatin1Char('(')) {
            insertParentheses();
        } else if (c == QLatin1Char(')')) {
            if (!leaveParentheses())
                continue;
        } else {
            continue; // TeX's own characters (\ { } % # & $ ~) and the rest
        }
        took = true;
    }
    return took;
}

bool MathField::keyPressed(int key, const QString &text)
{
    // Editing keys are reported as taken even when nothing could move or be deleted, and their
    // text doesn't reach type().
    switch (key) {
    case Qt::Key_Backspace: deleteBackward(); return true;
    case Qt::Key_Left: moveLeft(); return true;
    case Qt::Key_Right: moveRight(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: submit(); return true;
    default: return type(text);
    }
}
