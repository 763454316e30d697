#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Our small vector-animation file (JSON, "format": "pexa-vector"): artboards of
// SVG-path shapes, each artboard with state machines whose boolean inputs pick
// the look of the shapes. The hearts use the first artboard, the machine
// "State Machine 1" and its input "Pressed".
struct VectorArtboard
{
    struct Look
    {
        QColor fill;
        QColor stroke;
        double scale = 1;
    };
    QString name;
    double width = 0;
    double height = 0;
    QString path;
    double strokeWidth = 1;
    Look rest; // without a machine, or before it was attached
    // The machine's looks for its input false and true; none without the machine.
    std::optional<Look> off;
    std::optional<Look> on;
    bool initialInput = false;
    int durationMs = 0;
};

// Nothing when the text is not such a file or has no artboard.
std::optional<VectorArtboard> readVectorFile(const QByteArray &bytes, const QString &machine, const QString &input);

// The heart a QML view draws: the file's first artboard and its "Pressed" input.
class HeartFile : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY loadedChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool hasPressedInput READ hasPressedInput NOTIFY loadedChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY lookChanged)
    Q_PROPERTY(double viewWidth READ viewWidth NOTIFY loadedChanged)
    Q_PROPERTY(double viewHeight READ viewHeight NOTIFY loadedChanged)
    Q_PROPERTY(QString path READ path NOTIFY loadedChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth NOTIFY loadedChanged)
    Q_PROPERTY(QColor fill READ fill NOTIFY lookChanged)
    Q_PROPERTY(QColor stroke READ stroke NOTIFY lookChanged)
    Q_PROPERTY(double scale READ scale NOTIFY lookChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY loadedChanged)
    // The current look as an "image://heart/..." picture; empty without a file.
    Q_PROPERTY(QString picture READ picture NOTIFY lookChanged)

public:
    explicit HeartFile(QObject *parent = nullptr);

    // An asset name ("assets/rive/heart6.riv"), read from the resources, or a file path.
    QString source() const { return m_source; }
    void setSource(const QString &s);
    bool loaded() const { return m_board.has_value(); }
    bool hasPressedInput() const { return m_board && m_board->on; }
    bool pressed() const { return m_pressed; }
    // Without the input the heart stays as it is.
    void setPressed(bool p);
    // Back to the input's first value.
    Q_INVOKABLE void reset();
    double viewWidth() const { return m_board ? m_board->width : 0; }
    double viewHeight() const { return m_board ? m_board->height : 0; }
    QString path() const { return m_board ? m_board->path : QString(); }
    double strokeWidth() const { return m_board ? m_board->strokeWidth : 0; }
    QColor fill() const { return look().fill; }
    QColor stroke() const { return look().stroke; }
    double scale() const { return look().scale; }
    int durationMs() const { return m_board ? m_board->durationMs : 0; }
    QString picture() const;

Q_SIGNALS:
    void loadedChanged();
    void lookChanged();

private:
    VectorArtboard::Look look() const;

    QString m_source;
    std::optional<VectorArtboard> m_board;
    bool m_pressed = false;
};
