/*
 * Follows a formula from key presses through the preview to the TeX written into a host page. One
 * window and one host serve all tests, so init() closes what an earlier test left open and empties
 * the formula and equation. open() asks the host for a sheet and returns once the field has the
 * focus; press() then clicks keys by name. The preview is updated later than the keys, so tests
 * poll it before they click Insert.
 */
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/utils/Language.h"
#include "core/widgets/Overlay.h"
#include "teacher/quiz/MathField.h"

#include <QQuickItem>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// Qt WebEngine has to be initialised before the application object exists. QTEST_MAIN creates that
// object in main(), so this runs earlier, during static initialisation.
static void startWebEngine() { QtWebEngineQuick::initialize(); }
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

// The formula sheet on the X display, opened as the forms open it over a host
// page that owns the formula and an equation text: the keys and the physical
// keyboard type into the field, the preview follows what KaTeX reads, Insert
// hands back the previewed TeX, a dismissed sheet leaves the formula to the next one.
class TestInsertMath : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;

    // Looked up on each call, as are the sheet and the preview, so no pointer to a closed sheet is
    // kept.
    QQuickItem *host() const { return m_page.loaded(QStringLiteral("pageLoader")); }
    MathField *formula() const { return qvariant_cast<MathField *>(host()->property("formula")); }
    QString equation() const { return host()->property("equation").toString(); }
    QQuickItem *sheet() const { return m_page.item(QStringLiteral("insertMathSheet")); }
    QQuickItem *preview() const { return m_page.item(QStringLiteral("mathPreview")); }
    // Empty while there is no preview, which lets a test poll it at any moment.
    QString previewTex() const { return preview() ? preview()->property("tex").toString() : QString(); }

    // Returns a bool so that QVERIFY(open()) ends the calling test; a QVERIFY in here would only
    // leave this helper. The focus is awaited because the physical keyboard types into whichever
    // item has it.
    bool open()
    {
        QMetaObject::invokeMethod(host(), "open");
        if (!QTest::qWaitFor([this] { return sheet() != nullptr && preview() != nullptr; }, 5000))
            return false;
        QQuickItem *field = m_page.item(QStringLiteral("mathField"));
        return field && QTest::qWaitFor([field] { return field->hasActiveFocus(); }, 5000);
    }
    // Keys by what they insert or do, blank-separated ("x power 2 right + 1").
    void press(const QString &keys)
    {
        // Empty parts are skipped, so an empty string presses nothing, as the empty formula's row
        // needs.
        for (const QString &k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QQuickItem *key = m_page.item(QStringLiteral("mathKey_") + k);
            QVERIFY2(key, qPrintable(k));
            m_page.click(key);
        }
    }
    bool typeset() const
    {
        // Allows far longer than open() does, since typesetting may have to wait for the web
        // engine to start.
        return QTest::qWaitFor([this] { return preview() && preview()->property("typeset").toBool(); }, 30000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(PageHarness::lang());
        // The host passes its equation by property name, and the sheet writes the result there. It
        // keeps the id that insertMath() returns and counts only the closing of that sheet.
        QVERIFY(m_page.showPage({QStringLiteral("Pexa.Teacher.Quiz")}, R"(
Item {
    id: host
    objectName: "mathHost"
    property string equation: ""
    property int closedCount: 0
    property int sheetId: 0
    property MathField formula: MathField {}
    function open() { host.sheetId = QuizzSheets.insertMath(host.formula, host, "equation") }
    Connections {
        target: QuizzSheets
        function onInsertMathClosed(id) { if (id === host.sheetId) host.closedCount++ }
    }
    Label { x: 20; y: 20; text: "Equation: " + host.equation }
}
)"));
    }
    void cleanupTestCase()
    {
        // The page is taken down before the environment it was shown in.
        m_page.reset();
        m_env.reset();
    }
    void init()
    {
        // Sheets go first, so none is still working on the formula when it is cleared. closedCount
        // is not reset, which is why tests compare it with a value read beforehand.
        Overlay::instance().reset();
        formula()->clear();
        host()->setProperty("equation", QString());
    }

    void insertWritesThePreviewedTex_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        // "power" opens an exponent, 2 goes into it and "right" steps out, so "+ 1" lands behind
        // the brace: x^{2}+1.
        QTest::newRow("no commands") << "x power 2 right + 1"
                                     << "x^{2}+1"
                                     << "x^{2}+1";
        // The first "right" leaves the exponent, the second goes from the numerator to the
        // denominator, where the root takes y.
        QTest::newRow("fraction and root") << "fraction x power 2 right + 1 right squareRoot y"
                                           << "\\frac{x^{2}+1}{\\sqrt{y}}"
                                           << "\\frac{x^{2}+1}{\\sqrt{y}}";
        QTest::newRow("Greek letters") << "\\pi \\alpha"
                                       << "\\pi\\alpha"
                                       << "\\pi\\alpha";
        // An empty slot inside a formula is written out as \Box, but a wholly empty formula shows
        // \Box and writes nothing.
        QTest::newRow("an empty slot keeps its box") << "fraction 1"
                                                     << "\\frac{1}{\\Box}"
                                                     << "\\frac{1}{\\Box}";
        QTest::newRow("the empty formula") << ""
                                           << "\\Box"
                                           << "";
    }
    void insertWritesThePreviewedTex()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        QVERIFY(open());
        press(keys);
        QTRY_COMPARE(previewTex(), shown);
        QVERIFY(typeset());
        QVERIFY(!preview()->property("failed").toBool());
        // Read before the click, so that exactly one closing can be checked.
        const int closed = host()->property("closedCount").toInt();
        m_page.click(m_page.item(QStringLiteral("insertMathButton")));
        // The equation is written within the click; only the sheet's disappearance has to be
        // waited for.
        QCOMPARE(equation(), written);
        QTRY_VERIFY(!sheet());
        QCOMPARE(host()->property("closedCount").toInt(), closed + 1);
    }

    // The machine's keyboard types into the field too, and keys leave the focus there.
    void physicalKeyboardTypesIntoTheField()
    {
        QVERIFY(open());
        press(QStringLiteral("x"));
        m_page.type(QStringLiteral("^2"));
        m_page.press(Qt::Key_Right);
        // Key_Right has left the exponent, otherwise this would be typed into it. The asterisk
        // becomes \times, and Backspace takes away the 3 before the 4 is typed.
        m_page.type(QStringLiteral("*3"));
        m_page.press(Qt::Key_Backspace);
        m_page.type(QStringLiteral("4"));
        QTRY_COMPARE(previewTex(), QStringLiteral("x^{2}\\times4"));
        QVERIFY(m_page.item(QStringLiteral("mathField"))->hasActiveFocus());
        Overlay::instance().reset();
    }

    void dismissedSheetLeavesTheFormulaToTheNextOne()
    {
        host()->setProperty("equation", QStringLiteral("typed by hand"));
        const int closed = host()->property("closedCount").toInt();
        QVERIFY(open());
        press(QStringLiteral("\\pi k"));
        // The blank ends the command: without it TeX would read \pik. Before a backslash, as in
        // \pi\alpha, none is needed.
        QTRY_COMPARE(previewTex(), QStringLiteral("\\pi k"));
        m_page.click(m_page.item(QStringLiteral("dialogClose")));
        QTRY_VERIFY(!sheet());
        QCOMPARE(host()->property("closedCount").toInt(), closed + 1);
        QCOMPARE(equation(), QStringLiteral("typed by hand"));
        // The host's MathField keeps the TeX, although the dismissed sheet wrote nothing to the
        // equation.
        QCOMPARE(formula()->tex(), QStringLiteral("\\pi k"));
        QVERIFY(open());
        // Not polled: a reopened sheet has to show the kept formula by the time open() returns.
        QCOMPARE(previewTex(), QStringLiteral("\\pi k"));
        QVERIFY(m_page.item(QStringLiteral("mathFieldView"))->property("tex").toString().startsWith("\\pi k"));
        m_page.click(m_page.item(QStringLiteral("insertMathButton")));
        QCOMPARE(equation(), QStringLiteral("\\pi k"));
    }

    // A formula KaTeX does not read is never previewed: the preview keeps the last one it read.
    void unreadableFormulaKeepsTheLastPreview()
    {
        QVERIFY(open());
        press(QStringLiteral("x"));
        QTRY_COMPARE(previewTex(), QStringLiteral("x"));
        QStringList previews;
        QObject *state = nullptr;
        // The sheet's state is a plain QObject child, found by class name and used through its
        // properties and signals alone.
        for (QObject *o : sheet()->children())
            if (o->inherits("InsertQuestionMathState"))
                state = o;
        QVERIFY(state);
        // Connected only after "x" has been previewed, so that change is not recorded.
        connect(state, SIGNAL(previewTexChanged()), this, SLOT(notePreview()));
        m_previews = &previews;
        formula()->insertSymbol(QStringLiteral("\\nosuchcommand")); // a key whose command KaTeX lacks
        formula()->submit();
        // "delete" removes the unknown command as one symbol, which leaves x before y is added.
        press(QStringLiteral("delete y"));
        QTRY_COMPARE(previewTex(), QStringLiteral("xy"));
        m_previews = nullptr;
        // One entry means the unreadable formula never reached the preview. Going back to "x" is
        // no change either, because the preview still held it.
        QCOMPARE(previews, QStringList{QStringLiteral("xy")});
        // What was typed goes back as it stands.
        m_page.click(m_page.item(QStringLiteral("insertMathButton")));
        QCOMPARE(equation(), QStringLiteral("xy"));
    }

    void insertWhileAMessageShowsClosesOnlyTheMessage()
    {
        QVERIFY(open());
        press(QStringLiteral("k"));
        QTRY_COMPARE(previewTex(), QStringLiteral("k"));
        Overlay::instance().showSnackBar(QStringLiteral("The equation field is required"));
        QTRY_VERIFY(Overlay::instance().barVisible());
        m_page.click(m_page.item(QStringLiteral("insertMathButton")));
        // The first click does write the equation, yet closes only the message; the sheet stays as
        // the one dialog.
        QCOMPARE(equation(), QStringLiteral("k"));
        QVERIFY(!Overlay::instance().barVisible());
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // The bar is hidden at once but stays pending for a while. The second click waits for that
        // to end so that it reaches the sheet.
        QTRY_VERIFY(!Overlay::instance().barPending());
        m_page.click(m_page.item(QStringLiteral("insertMathButton")));
        QTRY_VERIFY(!sheet());
    }

    // The variable keys in their order, left to right in both languages; every control named.
    void keysInOrderAndNamed()
    {
        QVERIFY(open());
        // Below any position on screen, so the first key passes; each later key must lie strictly
        // further right, which a mirrored Arabic layout would break.
        double lastX = -1;
        for (const char *v : {"w", "x", "y", "z", "a", "b", "c", "d", "e", "g", "k"}) {
            QQuickItem *key = m_page.item(QStringLiteral("mathKey_") + QLatin1String(v));
            QVERIFY2(key, v);
            const double x = PageHarness::sceneRect(key).x();
            QVERIFY2(x > lastX, v);
            lastX = x;
            QCOMPARE(key->property("text").toString(), QString::fromLatin1(v));
        }
        QVERIFY(PageHarness::sceneRect(m_page.item(QStringLiteral("mathKey_left"))).x()
                < PageHarness::sceneRect(m_page.item(QStringLiteral("mathKey_right"))).x());
        m_page.verifyNamedControls();
        Overlay::instance().reset();
    }

    void screenshot()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        QVERIFY(open());
        // After y, one "right" leaves the root and another the fraction, so "= \pi" follows the
        // whole fraction.
        press(QStringLiteral("fraction x power 2 right + 1 right squareRoot y right right = \\pi"));
        QTRY_COMPARE(previewTex(), QStringLiteral("\\frac{x^{2}+1}{\\sqrt{y}}=\\pi"));
        // Both formulas in KaTeX's faces, not a fallback face.
        QQuickItem *field = m_page.item(QStringLiteral("mathFieldView"));
        QTRY_VERIFY_WITH_TIMEOUT(preview() && preview()->property("facesIn").toBool(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(field->property("facesIn").toBool(), 30000);
        m_page.shot(QStringLiteral("insert-math"));
        Overlay::instance().reset();
    }

public Q_SLOTS:
    // A public slot, because Qt Test runs private slots as tests. It records the preview's value
    // at each change.
    void notePreview()
    {
        if (m_previews && sender())
            *m_previews << sender()->property("previewTex").toString();
    }

private:
    // Points to a list local to the running test; while null, changes are not recorded.
    QStringList *m_previews = nullptr;
};

QTEST_MAIN(TestInsertMath)
#include "tst_insertmath.moc"
