#include "core/utils/Translation.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

// Every picture or animation that the code names by its "assets/..." path is
// compiled into the resources and can be read: a missing or broken file would
// otherwise show only as a placeholder at run time.
class TestAssets : public QObject
{
    Q_OBJECT

    // path -> first place that names it
    QMap<QString, QString> m_named;

private Q_SLOTS:
    void initTestCase()
    {
        // The resources live in the app library: use it, so that it is loaded.
        QVERIFY(!translate(QStringLiteral("Cancel")).isEmpty());
        // A whole string literal naming a file under assets/ (a prefix that a
        // caller completes, such as "assets/images/", has no extension). Names may hold
        // blanks ("Loading dots - Loading.gif").
        static const QRegularExpression literal(
            QStringLiteral(R"re("(?:qrc:/|:/)?(assets/[A-Za-z0-9_./-]+(?: [A-Za-z0-9_./-]+)*\.[A-Za-z0-9]+)")re"));
        QDirIterator it(
            QStringLiteral(PEXA_APP_SOURCE_DIR),
            {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.js")},
            QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
            const QString text = QString::fromUtf8(f.readAll());
            int line = 1, counted = 0;
            for (auto m = literal.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                line += text.mid(counted, match.capturedStart() - counted).count(QLatin1Char('\n'));
                counted = match.capturedStart();
                if (!m_named.contains(match.captured(1)))
                    m_named.insert(
                        match.captured(1),
                        QStringLiteral("%1:%2").arg(file.mid(int(qstrlen(PEXA_APP_SOURCE_DIR)) + 1)).arg(line));
            }
        }
        // The scan itself must have found the app bars' and dialogs' pictures.
        QVERIFY(m_named.contains(QStringLiteral("assets/images/home.svg")));
        QVERIFY(m_named.contains(QStringLiteral("assets/images/stars.svg")));
    }

    void namedAssetsAreInTheResources_data()
    {
        QTest::addColumn<QString>("path");
        for (auto it = m_named.cbegin(); it != m_named.cend(); ++it)
            QTest::newRow(qPrintable(it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')'))) << it.key();
    }
    void namedAssetsAreInTheResources()
    {
        QFETCH(QString, path);
        const QString resource = QStringLiteral(":/") + path;
        QVERIFY2(QFile::exists(resource), qPrintable(path + QStringLiteral(" is not in the resources")));
        // Our vector animations (.riv) are JSON documents too.
        if (path.endsWith(QLatin1String(".json")) || path.endsWith(QLatin1String(".riv"))) {
            QFile f(resource);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QJsonParseError error{};
            QJsonDocument::fromJson(f.readAll(), &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            return;
        }
        // Sounds are WAV files.
        if (path.endsWith(QLatin1String(".wav"))) {
            QFile f(resource);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray head = f.read(12);
            QVERIFY2(head.startsWith("RIFF") && head.mid(8, 4) == "WAVE", qPrintable(path));
            return;
        }
        QImageReader reader(resource);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
