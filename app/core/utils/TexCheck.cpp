#include "core/utils/TexCheck.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QFile>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QPromise>
#include <QThread>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcMath)

namespace {
// The options of the math page's render (math.js), with errors thrown.
constexpr auto kCheck = R"((function (tex) {
    try {
        katex.renderToString(tex, {
            displayMode: true, throwOnError: true, trust: false, strict: "ignore",
            maxExpand: 200, maxSize: 20, output: "html"
        });
        return "";
    } catch (e) {
        var text = e && e.message ? String(e.message) : String(e);
        return text.length > 0 ? text : "refused";
    }
}))";

// The minified script draws one "used before its declaration" note per hoisted
// function from the QML compiler; they say nothing about our code.
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;
void muteCompilerNotes(QLoggingCategory *category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "qt.qml.compiler") == 0)
        category->setEnabled(QtWarningMsg, false);
}
} // namespace

// Lives on the check's thread, which makes its engine at the first request.
class TexCheck::Worker : public QObject
{
public:
    Verdict verdict(const QString &tex)
    {
        if (!load())
            return {false, QStringLiteral("KaTeX did not load")};
        const QJSValue answer = m_check.call({QJSValue(tex)});
        if (answer.isError() || !answer.isString())
            return {false, answer.toString()};
        const QString error = answer.toString();
        return {error.isEmpty(), error};
    }

    bool load()
    {
        if (m_engine)
            return m_check.isCallable();
        m_engine = std::make_unique<QJSEngine>();
        QFile file(QStringLiteral(":/katex/katex.min.js"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcMath) << "formula check: katex.min.js is not in the resources";
            return false;
        }
        g_previousFilter = QLoggingCategory::installFilter(muteCompilerNotes);
        const QJSValue loaded = m_engine->evaluate(QString::fromUtf8(file.readAll()), QStringLiteral("katex.min.js"));
        QLoggingCategory::installFilter(g_previousFilter);
        if (loaded.isError()) {
            qCWarning(lcMath).noquote() << "formula check: KaTeX did not load:" << loaded.toString();
            return false;
        }
        m_check = m_engine->evaluate(QString::fromLatin1(kCheck));
        if (!m_check.isCallable())
            qCWarning(lcMath).noquote() << "formula check: no check function:" << m_check.toString();
        return m_check.isCallable();
    }

private:
    std::unique_ptr<QJSEngine> m_engine;
    QJSValue m_check;
};

TexCheck &TexCheck::instance()
{
    static auto *one = new TexCheck;
    return *one;
}

TexCheck::TexCheck() = default;

TexCheck::~TexCheck() { stop(); }

void TexCheck::start()
{
    if (m_thread)
        return;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("TexCheck"));
    m_worker = new Worker;
    m_worker->moveToThread(m_thread);
    // The engine ends on its own thread, as the thread ends.
    Worker *worker = m_worker;
    connect(
        m_thread, &QThread::finished, m_thread, [worker] { delete worker; }, Qt::DirectConnection);
    m_thread->start(QThread::LowPriority);
    // Before the application object goes: a thread still running then would end the program.
    qAddPostRoutine([] { instance().stop(); });
}

void TexCheck::stop()
{
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_worker = nullptr;
}

void TexCheck::warmUp()
{
    start();
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->load(); }, Qt::QueuedConnection);
}

QCoro::Task<TexCheck::Verdict> TexCheck::check(QString tex)
{
    start();
    // A request the thread never ran (it was stopped) gives the default: refused.
    auto verdict = std::make_shared<Verdict>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, verdict, promise, tex] {
            *verdict = worker->verdict(tex);
            promise->finish();
        },
        Qt::QueuedConnection);
    co_await done;
    co_return *verdict;
}
