#include "DevServerProcess.h"
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/utils/Language.h"
#include "core/utils/MathText.h"

#include <QQuickItem>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

static void startWebEngine() { QtWebEngineQuick::initialize(); }
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

// The math view on the X display: KaTeX from the resources typesets, untrusted
// commands load nothing (the stand-in's log stays empty), a formula KaTeX cannot
// read shows its source in red, and formulas stay left to right in Arabic.
class TestMathView : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
    DevServerProcess m_server;

    QString standIn(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.port()).arg(path);
    }
    // Shows the formulas, each in its own view, and waits until all are typeset.
    bool showFormulas(const QStringList &formulas, double width = 600)
    {
        m_page.root()->setProperty("viewWidth", width);
        m_page.root()->setProperty("formulas", formulas);
        for (int i = 0; i < formulas.size(); ++i) {
            QQuickItem *v = view(i);
            if (!v)
                return false;
            if (!QTest::qWaitFor([v] { return v->property("typeset").toBool(); }, 30000)) {
                qWarning() << "not typeset:" << formulas.at(i);
                return false;
            }
        }
        return true;
    }
    QQuickItem *view(int i) const { return m_page.item(QStringLiteral("math%1").arg(i)); }
    // The page's answer to `script` in view `i`.
    QVariant probe(int i, const QString &script)
    {
        const int before = m_page.root()->property("answered").toInt();
        QMetaObject::invokeMethod(m_page.root(), "probe", Q_ARG(int, i), Q_ARG(QString, script));
        if (!QTest::qWaitFor([&] { return m_page.root()->property("answered").toInt() > before; }, 10000))
            return {};
        return m_page.root()->property("answers").toMap().value(QString::number(i));
    }
    QStringList requestedPaths()
    {
        QStringList out;
        for (const auto &r : m_server.requests())
            out << r.toObject().value("path").toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(PageHarness::lang());
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_MATH_HOST)), QSize(900, 700)));
    }
    void cleanupTestCase()
    {
        m_page.reset();
        m_env.reset();
    }
    void init()
    {
        m_page.root()->setProperty("formulas", QStringList());
        QVERIFY(m_server.reset());
    }

    void fractionGetsItsSizeAsTheViewsImplicitSize()
    {
        QVERIFY(showFormulas({QStringLiteral("\\frac{a}{b}")}));
        QQuickItem *v = view(0);
        const double w = v->property("naturalWidth").toDouble(), h = v->property("naturalHeight").toDouble();
        QVERIFY(w > 10 && h > 20);
        QCOMPARE(v->implicitWidth(), w);
        QCOMPARE(v->implicitHeight(), std::ceil(h));
        QVERIFY(!v->property("failed").toBool());
        QCOMPARE(probe(0, QStringLiteral("document.querySelectorAll('#box .katex-display .mfrac').length")).toInt(), 1);
        // The KaTeX faces came from the resources.
        QTRY_VERIFY_WITH_TIMEOUT(probe(0, QStringLiteral("document.fonts.check('24px KaTeX_Main')")).toBool(), 10000);
        QCOMPARE(quickitems_detail::accessibleName(v), QStringLiteral("\\frac{a}{b}"));
        m_page.verifyNamedControls();
    }

    // \href, \url and \includegraphics are refused with trust off: no link, no
    // picture, no request; what the page shows of them is red text.
    void untrustedCommandsLoadNothing_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::addColumn<QString>("path");
        QTest::newRow("href") << "\\href{%1}{x}"
                              << "/x";
        QTest::newRow("url") << "\\url{%1}"
                             << "/u";
        QTest::newRow("includegraphics") << "\\includegraphics[height=1em]{%1}"
                                         << "/public/api/pictures/course/1.png";
        QTest::newRow("html class") << "\\htmlStyle{background:url(%1)}{x}"
                                    << "/s.png";
    }
    void untrustedCommandsLoadNothing()
    {
        QFETCH(QString, tex);
        QFETCH(QString, path);
        QVERIFY(showFormulas({tex.arg(standIn(path)), QStringLiteral("x")}));
        QCOMPARE(probe(0, QStringLiteral("document.querySelectorAll('a, img, image, iframe, object').length")).toInt(),
                 0);
        // The second formula renders after the first: any fetch the first started has been asked by now.
        QCOMPARE(probe(1, QStringLiteral("document.querySelectorAll('.katex').length")).toInt(), 1);
        QTest::qWait(300);
        QVERIFY2(!requestedPaths().contains(path), qPrintable(requestedPaths().join(", ")));
        QVERIFY(requestedPaths().isEmpty());
    }

    void unreadableFormulaShowsItsSourceInRed()
    {
        QVERIFY(showFormulas({QStringLiteral("\\frac{1}{"), QStringLiteral("x^2")}));
        QVERIFY(view(0)->property("failed").toBool());
        QVERIFY(!view(1)->property("failed").toBool());
        const QString shown =
            probe(0, QStringLiteral("(function(){var e=document.querySelector('.katex-error');"
                                    "return e ? e.textContent + '|' + getComputedStyle(e).color : '';})()"))
                .toString();
        QCOMPARE(shown, QStringLiteral("\\frac{1}{|rgb(224, 0, 0)"));
    }

    // A formula wider than its view is scaled down; a change of TeX typesets again.
    void wideFormulaIsScaledToFitAndChangesTypesetAgain()
    {
        const QString longFormula =
            QStringLiteral("f(x) = a_0 + a_1 x + a_2 x^2 + a_3 x^3 + a_4 x^4 + a_5 x^5 + a_6 x^6 + a_7 x^7 + a_8 x^8 + "
                           "a_9 x^9 + a_{10} x^{10} + a_{11} x^{11} + a_{12} x^{12}");
        QVERIFY(showFormulas({longFormula}, 450));
        QQuickItem *v = view(0);
        const double natural = v->property("naturalWidth").toDouble();
        QVERIFY(natural > 450);
        const double scale = v->property("scale").toDouble();
        QCOMPARE(scale, MathText::fitScale(natural, v->width()));
        QVERIFY(scale < 1);
        QVERIFY(v->property("webView").value<QQuickItem *>()->width() <= v->width() + 1);
        QCOMPARE(v->implicitHeight(), std::ceil(v->property("naturalHeight").toDouble() * scale));

        v->setProperty("tex", QStringLiteral("x"));
        QTRY_VERIFY_WITH_TIMEOUT(v->property("naturalWidth").toDouble() < 100, 10000);
        QCOMPARE(v->property("scale").toDouble(), 1.0);
    }

    // The page and the view keep left to right in both languages: the Arabic
    // formula's first letter is drawn at the left.
    void formulasStayLeftToRight()
    {
        QVERIFY(showFormulas({QString::fromUtf8("س + 1 = ص")}));
        QCOMPARE(probe(0, QStringLiteral("getComputedStyle(document.getElementById('box')).direction")).toString(),
                 QStringLiteral("ltr"));
        const QString order =
            probe(0, QStringLiteral("(function(){var t=document.querySelectorAll('.katex-html .mord');"
                                    "return t[0].textContent + (t[0].getBoundingClientRect().left < "
                                    "t[t.length-1].getBoundingClientRect().left ? '<' : '>');})()"))
                .toString();
        QCOMPARE(order, QString::fromUtf8("س<"));
    }

    void screenshot()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        QVERIFY(showFormulas({QStringLiteral("\\frac{\\Delta x}{\\Delta t}"), QStringLiteral("\\sqrt{x^2+1}"),
                              QStringLiteral("\\frac{1}{"), QString::fromUtf8("س + 1 = ص"), QStringLiteral("\\Box")}));
        m_page.shot(QStringLiteral("math-view"));
    }
};

QTEST_MAIN(TestMathView)
#include "tst_mathview.moc"
