#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

// A formula being typed: rows of symbols and structures (fraction, power,
// subscript, square and n-th root, parentheses) whose slots are rows again,
// with a cursor in one row. It gives its TeX three ways: with "\Box" in every
// empty slot (what the preview shows), without (what the check reads), and
// with the cursor drawn in (what the field shows while it has the focus).
// The opener owns it: a sheet edits it in place, so what was typed outlives
// the sheet.
class MathField : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tex READ tex NOTIFY changed)
    Q_PROPERTY(QString plainTex READ plainTex NOTIFY changed)
    Q_PROPERTY(QString caretTex READ caretTex NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QColor caretColor READ caretColor WRITE setCaretColor NOTIFY changed)

public:
    explicit MathField(QObject *parent = nullptr);
    ~MathField() override;

    // Empty slots as "\Box"; the empty formula is "\Box" itself.
    QString tex() const;
    // Empty slots left empty; the empty formula is "".
    QString plainTex() const;
    // tex() with the cursor as a coloured bar; an empty slot holding the cursor shows only the bar.
    QString caretTex() const;
    bool isEmpty() const;
    QColor caretColor() const { return m_caretColor; }
    void setCaretColor(const QColor &color);

    // A symbol as one unit: its TeX as a key gives it ("x", "7", "\pi", "\le").
    Q_INVOKABLE void insertSymbol(const QString &tex);
    // The structures; the cursor goes into their first slot (a root's index).
    Q_INVOKABLE void insertFraction();
    Q_INVOKABLE void insertPower();
    Q_INVOKABLE void insertSubscript();
    Q_INVOKABLE void insertSquareRoot();
    Q_INVOKABLE void insertRoot();
    Q_INVOKABLE void insertParentheses();
    // Backspace: the symbol before the cursor; an empty structure; otherwise into
    // the structure before the cursor, or out of the slot the cursor starts.
    Q_INVOKABLE void deleteBackward();
    Q_INVOKABLE void moveLeft();
    Q_INVOKABLE void moveRight();
    Q_INVOKABLE void clear();
    // The keyboard's submit key and Return.
    Q_INVOKABLE void submit();
    // Characters from the physical keyboard: letters, digits and the operators
    // the keys have; "/", "^", "_" and "(" start their structures and ")"
    // leaves the parentheses the cursor is in. TeX's special characters are
    // not taken. True when anything was.
    Q_INVOKABLE bool type(const QString &text);
    // A key of the physical keyboard (Qt::Key and its text): editing keys,
    // arrows, Return, then type(). True when the field took it.
    Q_INVOKABLE bool keyPressed(int key, const QString &text);

Q_SIGNALS:
    void changed();
    void submitted();

private:
    struct Node;
    struct Row;
    enum class Mode { Placeholder, Plain, Caret };

    void insertNode(std::unique_ptr<Node> node, int enterSlot);
    void insertStructure(int kind, int partCount, int enterSlot);
    QString rowTex(const Row &row, Mode mode) const;
    QString nodeTex(const Node &node, Mode mode) const;
    QString caret() const;
    bool leaveParentheses();

    std::unique_ptr<Row> m_root;
    Row *m_row = nullptr; // the row the cursor is in
    int m_index = 0;      // the cursor stands before this node of m_row
    QColor m_caretColor{Qt::black};
};
