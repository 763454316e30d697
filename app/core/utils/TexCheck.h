#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

class QThread;

// Whether KaTeX reads a formula: KaTeX's own parser, from the same katex.min.js
// and with the same options as the math view (MathText), so a formula it
// passes is one the view typesets. It runs in a QJSEngine on a thread of its
// own (loading KaTeX takes a noticeable part of a second); the TeX goes in as
// a value, never as script text.
class TexCheck : public QObject
{
    Q_OBJECT
public:
    struct Verdict
    {
        bool ok = false;
        QString error; // KaTeX's message when it refused
    };

    static TexCheck &instance();

    // Loads KaTeX now (a sheet that will ask is opening).
    void warmUp();
    // The verdict on `tex` (without delimiters), given on the caller's thread.
    QCoro::Task<Verdict> check(QString tex);

private:
    class Worker;
    TexCheck();
    ~TexCheck() override;
    void start();
    void stop();

    QThread *m_thread = nullptr;
    Worker *m_worker = nullptr;
};
