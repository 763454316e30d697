/*
 * Checks how chat messages and files are classified, dated, labelled, drawn and opened, and that
 * recorded sound ends up as a well-formed WAV file. Most tests come in pairs: a function ending in
 * _data fills a table of inputs and expected results, and its partner runs once per row, fetching
 * the columns by name. The time zone is fixed once before the first test, because the day and time
 * rows depend on it, and m_env is rebuilt around each run so that no state carries over. The WAV
 * test has no table: it synthesises a tone, writes it in pieces, then reads the bytes back.
 */
#include "TestEnvironment.h"

#include "chat/ChatDownload.h"
#include "chat/ChatRules.h"
#include "chat/WavWriter.h"
#include "core/utils/Translation.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <ctime>

// The chat's rules over one message or file, and the WAV writer of voice notes.
class TestChatRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

private Q_SLOTS:
    // Qt Test calls this once, before any table is built or row is run, so the zone is in place
    // before the first date is converted.
    void initTestCase()
    {
        // Local days are Kuwait's (UTC+3, no summer time) in every run.
        qputenv("TZ", "Asia/Kuwait");
        // Changing the variable alone may leave the C library on the zone it has already read;
        // tzset makes it read TZ again.
        tzset();
    }
    // Qt Test calls init and cleanup around each row of a table, not just around each test
    // function. The _data functions run outside this pair, while m_env is empty.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // The word follows the kind of file: pictures, video and audio have their own, and "doc" takes
    // the rest, including a name with no extension. The row with ".MP4" fixes that case does not
    // matter.
    void typeWordByMimeType_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::newRow("picture") << "a.png"
                                 << "image"
                                 << "assets/images/img_msg.svg";
        QTest::newRow("video, upper case") << "b.MP4"
                                           << "video"
                                           << "assets/images/vid_msg.svg";
        QTest::newRow("wave") << "c.wav"
                              << "voice"
                              << "assets/images/aud_msg.svg";
        QTest::newRow("mp3") << "/home/u/d.mp3"
                             << "voice"
                             << "assets/images/aud_msg.svg";
        QTest::newRow("pdf") << "e.pdf"
                             << "doc"
                             << "assets/images/doc_msg.svg";
        QTest::newRow("no extension") << "README"
                                      << "doc"
                                      << "assets/images/doc_msg.svg";
        QTest::newRow("archive") << "f.tar.gz"
                                 << "doc"
                                 << "assets/images/doc_msg.svg";
    }
    void typeWordByMimeType()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QCOMPARE(chat::messageType(path), type);
        QCOMPARE(chat::fileIcon(path), icon);
        // There are two ways to an icon, from the path and from the type word, and they must agree
        // for the same file.
        QCOMPARE(chat::typeIcon(type), icon);
    }

    // An unknown type word gives an empty icon path, not the document icon. That differs from
    // fileIcon, where a file of no special kind falls back to "doc".
    void otherTypeWordsHaveNoIcon() { QCOMPARE(chat::typeIcon("sticker"), QString()); }

    void baseName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // Both separators are cut on whatever system the test runs, so a Windows path is shortened
        // on Linux too. QFileInfo would not do that there, since it treats a backslash as an
        // ordinary character.
        QTest::newRow("windows") << "C:\\Users\\Sara\\Documents\\homework.pdf"
                                 << "homework.pdf";
        QTest::newRow("unix") << "/tmp/voice/1734425000000.wav"
                              << "1734425000000.wav";
        // The cut comes after the last separator of either kind. Here that is the slash before
        // "c.txt", although a backslash stands earlier in the path.
        QTest::newRow("mixed, last wins") << "C:/a\\b/c.txt"
                                          << "c.txt";
        QTest::newRow("bare") << "notes.pdf"
                              << "notes.pdf";
    }
    void baseName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(chat::baseName(path), name);
    }

    // Day keys are local days: a time with a zone mark is converted, one without is local already.
    void dayKeys_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("key");
        // 20:59 UTC is 23:59 in Kuwait, the last minute that still belongs to the same day.
        QTest::newRow("utc, before local midnight") << "2024-03-05T20:59:00.000000Z"
                                                    << "2024-03-05";
        // 21:30 UTC is 00:30 of the next day in Kuwait, so the key moves from the 5th to the 6th.
        // Cutting the first ten characters off the text would fail here.
        QTest::newRow("utc, across local midnight") << "2024-03-05T21:30:00Z"
                                                    << "2024-03-06";
        // The offset equals the local one, so 23:30 stays 23:30. Adding three hours to the clock
        // digits regardless of the offset would land on the 6th.
        QTest::newRow("offset") << "2024-03-05T23:30:00+03:00"
                                << "2024-03-05";
        // Read as UTC, this time would become 02:30 on the 6th; the expected key shows that it is
        // taken as local.
        QTest::newRow("no zone: local") << "2024-03-05T23:30:00"
                                        << "2024-03-05";
        QTest::newRow("blank for T") << "2024-03-05 01:00:00"
                                     << "2024-03-05";
        // Missing and unreadable times both give an empty key, which dayLabel in turn shows as an
        // empty label.
        QTest::newRow("missing") << ""
                                 << "";
        QTest::newRow("not a time") << "yesterday"
                                    << "";
    }
    void dayKeys()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, key);
        QCOMPARE(chat::dayKey(createdAt), key);
    }

    void dayLabels_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("today, en") << "en"
                                   << "2024-03-07"
                                   << "Today";
        QTest::newRow("today, ar") << "ar"
                                   << "2024-03-07"
                                   << "اليوم";
        QTest::newRow("earlier, en") << "en"
                                     << "2024-03-05"
                                     << "05 March 2024";
        // The month name follows the language, while the digits stay Western and the day keeps two
        // places in Arabic too.
        QTest::newRow("earlier, ar") << "ar"
                                     << "2024-03-05"
                                     << "05 مارس 2024";
        QTest::newRow("no key") << "en"
                                << ""
                                << "";
    }
    void dayLabels()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, label);
        // Today is passed in as a fixed date, so the "Today" rows do not depend on the clock of
        // the machine.
        QCOMPARE(chat::dayLabel(key, QDate(2024, 3, 7), language), label);
    }

    void timeTexts_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        // 06:05 UTC plus three hours is 9:05. The hour has no leading zero here, unlike the inbox
        // times of the teacher lists, which show "09:07 AM".
        QTest::newRow("morning, en") << "2024-03-05T06:05:00Z"
                                     << "en"
                                     << "9:05 AM";
        QTest::newRow("evening, en") << "2024-03-05T20:59:00"
                                     << "en"
                                     << "8:59 PM";
        // Noon is the edge of the twelve-hour clock: it must show as 12 with the afternoon mark,
        // not as 0 or with the morning mark.
        QTest::newRow("noon, ar") << "2024-03-05T12:00:00"
                                  << "ar"
                                  << "12:00 م";
        QTest::newRow("missing") << ""
                                 << "en"
                                 << "";
    }
    void timeTexts()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QCOMPARE(chat::timeText(createdAt, language), text);
    }

    // Text and file x own and other x pending, failed, done x teacher and student.
    void bubbles_data()
    {
        using chat::Mark;
        using chat::Tap;
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("pin");
        QTest::addColumn<int>("mark");
        QTest::addColumn<bool>("player");
        QTest::addColumn<int>("tap");
        // The enums go into the table as int, so they need no registration as Qt meta types. The
        // values must be streamed in the order of the addColumn calls, because QTest matches them
        // by position and checks only the type: two swapped bools would go unnoticed.
        auto row = [](const char *name, QString type, bool mine, bool teacher, bool pending, bool failed, bool read,
                      bool pin, Mark mark, bool player, Tap tap) {
            QTest::newRow(name) << type << mine << teacher << pending << failed << read << pin << int(mark) << player
                                << int(tap);
        };
        // An empty type stands for a text message. A sent one has a single mark until it is read,
        // then a double one.
        row("own text, unread, student", "", true, false, false, false, false, false, Mark::Single, false,
            Tap::Nothing);
        row("own text, read, student", "", true, false, false, false, true, false, Mark::Double, false, Tap::Nothing);
        // The pin depends on two things, the viewer being a teacher and the message being text.
        // Who wrote it does not matter, as the next row shows, and the file rows for a teacher
        // further down have no pin.
        row("own text, teacher: pin", "", true, true, false, false, true, true, Mark::Double, false, Tap::Nothing);
        row("other text, teacher: pin", "", false, true, false, false, false, true, Mark::None, false, Tap::Nothing);
        // The read flag is set here, yet no mark is expected: marks belong to one's own messages
        // only.
        row("other text, student", "", false, false, false, false, true, false, Mark::None, false, Tap::Nothing);
        // A file still on its way does not react to a tap. After a failure the tap becomes Retry,
        // and once the file is sent it becomes Open.
        row("own pdf, pending", "doc", true, false, true, false, false, false, Mark::Pending, false, Tap::Nothing);
        row("own pdf, failed", "doc", true, false, false, true, false, false, Mark::Failed, false, Tap::Retry);
        row("own pdf, done, read", "doc", true, false, false, false, true, false, Mark::Double, false, Tap::Open);
        row("own pdf, teacher: no pin", "doc", true, true, false, false, false, false, Mark::Single, false, Tap::Open);
        row("other image, teacher: no pin", "image", false, true, false, false, false, false, Mark::None, false,
            Tap::Open);
        row("other video, student", "video", false, false, false, false, false, false, Mark::None, false, Tap::Open);
        // A voice note gets its player only when it is neither pending nor failed; until then it
        // is shown like any other file, with Retry as the tap after a failure.
        row("own voice, pending: name", "voice", true, false, true, false, false, false, Mark::Pending, false,
            Tap::Nothing);
        row("own voice, failed: name", "voice", true, false, false, true, false, false, Mark::Failed, false,
            Tap::Retry);
        // With the player shown, the tap on the bubble does nothing, where a finished document,
        // picture or video would open.
        row("own voice, done: player", "voice", true, false, false, false, false, false, Mark::Single, true,
            Tap::Nothing);
        row("other voice: player", "voice", false, true, false, false, false, false, Mark::None, true, Tap::Nothing);
        // An unknown type is not text, so it has no pin or player, and nothing opens on a tap.
        row("other kind: nothing opens", "sticker", false, false, false, false, false, false, Mark::None, false,
            Tap::Nothing);
    }
    void bubbles()
    {
        QFETCH(QString, type);
        QFETCH(bool, mine);
        QFETCH(bool, teacher);
        QFETCH(bool, pending);
        QFETCH(bool, failed);
        QFETCH(bool, read);
        QFETCH(bool, pin);
        QFETCH(int, mark);
        QFETCH(bool, player);
        QFETCH(int, tap);
        // The fields are filled by position, and five of them are bool, so a changed field order
        // would still compile and quietly mix up the flags.
        const chat::Bubble b = chat::bubble({type, mine, teacher, pending, failed, read});
        // Text needs no column of its own, since it must hold exactly when the type is empty.
        QCOMPARE(b.text, type.isEmpty());
        QCOMPARE(b.pin, pin);
        // The int is turned back into the enum, and both sides go through markName. Two marks that
        // shared a name would therefore count as equal; the tap check below works the same way.
        QCOMPARE(chat::markName(b.mark), chat::markName(chat::Mark(mark)));
        QCOMPARE(b.player, player);
        QCOMPARE(chat::tapName(b.tap), chat::tapName(chat::Tap(tap)));
    }

    // `my_message` other than 0 is own; a missing value counts as own.
    void ownership_data()
    {
        QTest::addColumn<QVariant>("myMessage");
        QTest::addColumn<bool>("mine");
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        // The same zero held as a 64-bit number must count as zero too, so the rule cannot hang on
        // the stored type being int.
        QTest::newRow("0 as a long") << QVariant(qlonglong(0)) << false;
        QTest::newRow("missing") << QVariant() << true;
        // This is the form a JSON null takes when Qt turns it into a QVariant. It is a valid
        // variant, so isValid alone would not catch it, and toInt would give 0 and make the
        // message someone else's. Missing values have to be told apart before the number is looked
        // at.
        QTest::newRow("null") << QVariant::fromValue(nullptr) << true;
    }
    void ownership()
    {
        QFETCH(QVariant, myMessage);
        QFETCH(bool, mine);
        QCOMPARE(chat::isMine(myMessage), mine);
    }

    void shownTexts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // For one's own file the value can be a local path: shownText keeps it whole, while
        // shownName leaves only the part after the last separator.
        QTest::newRow("own, windows path") << "C:\\Users\\Sara\\homework.pdf" << true << "C:\\Users\\Sara\\homework.pdf"
                                           << "homework.pdf";
        QTest::newRow("own, slash path") << "/tmp/voice/1.wav" << true << "/tmp/voice/1.wav"
                                         << "1.wav";
        // The value of someone else's message is never cut, even when it looks like a path.
        QTest::newRow("other's whole name") << "C:\\Users\\Omar\\a.pdf" << false << "C:\\Users\\Omar\\a.pdf"
                                            << "C:\\Users\\Omar\\a.pdf";
        QTest::newRow("own, empty") << "" << true << ""
                                    << "";
        // Only shownText swaps the empty value for one blank, and only for the other side's
        // message; shownName stays empty.
        QTest::newRow("other's, empty: a blank") << "" << false << " "
                                                 << "";
    }
    void shownTexts()
    {
        QFETCH(QString, value);
        QFETCH(bool, mine);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(chat::shownText(value, mine), text);
        QCOMPARE(chat::shownName(value, mine), name);
    }

    void pickedChip_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        QTest::newRow("one picture") << QStringList{"/home/u/board.png"} << "en"
                                     << "assets/images/img_msg.svg"
                                     << "board.png";
        // A single file shows its own name, so the language has no effect on the label.
        QTest::newRow("one voice note, windows") << QStringList{"C:\\voice\\1.wav"} << "ar"
                                                 << "assets/images/aud_msg.svg"
                                                 << "1.wav";
        // Two or more files share the document icon, even when none of them is a document, and the
        // label becomes the count followed by a translated word.
        QTest::newRow("two files, en") << QStringList{"/a.png", "/b.mp4"} << "en"
                                       << "assets/images/doc_msg.svg"
                                       << "2 files";
        // The Arabic word comes from the translation table, so this row checks how the label is
        // put together and not the wording. The lookup happens while the table is built, before
        // init has run for the first row.
        QTest::newRow("three files, ar") << QStringList{"/a.png", "/b.mp4", "/c.pdf"} << "ar"
                                         << "assets/images/doc_msg.svg"
                                         << "3 " + Translation::instance().lookup("files", "ar");
        QTest::newRow("none") << QStringList{} << "en"
                              << ""
                              << "";
    }
    void pickedChip()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, language);
        QFETCH(QString, icon);
        QFETCH(QString, label);
        QCOMPARE(chat::pickedIcon(paths), icon);
        QCOMPARE(chat::pickedLabel(paths, language), label);
    }

    // Server addresses open only over https (http only to this machine).
    void openTargets_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("key");
        // The key column names the argument under which the target page expects the address. It
        // differs between pages, "url" for video and "pictureAddress" for a picture, so page and
        // key have to change together.
        QTest::newRow("video") << "video"
                               << "https://files.example/v/1" << int(chat::OpenTarget::Page) << "/VideoWebView"
                               << "url";
        QTest::newRow("image") << "image"
                               << "https://files.example/p.png" << int(chat::OpenTarget::Page) << "/FullImage"
                               << "pictureAddress";
        // Plain http is accepted here because the host is the loopback address; the row "plain
        // http elsewhere" has the same type and scheme and is refused.
        QTest::newRow("image on the stand-in")
            << "image"
            << "http://127.0.0.1:8080/p.png" << int(chat::OpenTarget::Page) << "/FullImage"
            << "pictureAddress";
        // A document is downloaded instead of being shown on a page, so its route is empty though
        // the address is still handed over.
        QTest::newRow("doc") << "doc"
                             << "https://files.example/a.pdf" << int(chat::OpenTarget::Download) << ""
                             << "url";
        // The address is acceptable, but a voice note has nothing to open, which matches its
        // Tap::Nothing in the bubble rows.
        QTest::newRow("voice") << "voice"
                               << "https://files.example/a.wav" << int(chat::OpenTarget::Nothing) << ""
                               << "";
        QTest::newRow("other kind") << "sticker"
                                    << "https://files.example/s" << int(chat::OpenTarget::Nothing) << ""
                                    << "";
        QTest::newRow("plain http elsewhere") << "image"
                                              << "http://files.example/p.png" << int(chat::OpenTarget::Nothing) << ""
                                              << "";
        // The type "doc" would normally lead to a download. The scheme is checked as well, so an
        // address that names a local file is turned down.
        QTest::newRow("file") << "doc"
                              << "file:///etc/passwd" << int(chat::OpenTarget::Nothing) << ""
                              << "";
        QTest::newRow("ftp") << "doc"
                             << "ftp://files.example/a.pdf" << int(chat::OpenTarget::Nothing) << ""
                             << "";
        QTest::newRow("missing") << "video"
                                 << "" << int(chat::OpenTarget::Nothing) << ""
                                 << "";
    }
    void openTargets()
    {
        QFETCH(QString, type);
        QFETCH(QString, address);
        QFETCH(int, kind);
        QFETCH(QString, route);
        QFETCH(QString, key);
        const chat::OpenTarget t = chat::openTarget(type, address);
        QCOMPARE(int(t.kind), kind);
        QCOMPARE(t.route, route);
        // Rows with an empty key expect nothing to open and have no argument to look at; their
        // kind and route are still compared above.
        if (!key.isEmpty())
            QCOMPARE(t.arguments.value(key).toString(), address);
    }

    void downloadNames_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "https://f.example/chat/report.pdf"
                               << "report.pdf";
        QTest::newRow("percent-decoded") << "https://f.example/chat/my%20notes.pdf"
                                         << "my notes.pdf";
        // The order of steps matters: the name is decoded first and cut afterwards. Decoded, the
        // last part reads "../../evil.sh", and the cut leaves "evil.sh". Cutting first would let
        // the separators through into the file name.
        QTest::newRow("encoded separators") << "https://f.example/chat/..%2F..%2Fevil.sh"
                                            << "evil.sh";
        // Encoded backslashes count as separators on every system, not only on Windows.
        QTest::newRow("backslashes") << "https://f.example/chat/..%5C..%5Cwin.bat"
                                     << "win.bat";
        // Leading dots are dropped, so a download cannot become a hidden file on Unix.
        QTest::newRow("leading dots") << "https://f.example/.bashrc"
                                      << "bashrc";
        // Once the dots are gone nothing is left, and "document" stands in for the empty name.
        QTest::newRow("dot dot") << "https://f.example/a/.."
                                 << "document";
        // The escapes decode to a line feed and a bell; both are removed and the letters around
        // them close up.
        QTest::newRow("control characters") << "https://f.example/a%0Ab%07.txt"
                                            << "ab.txt";
        // CON and LPT1 are device names on Windows, with or without an extension and in either
        // case. The whole name is replaced, so ".txt" goes too.
        QTest::newRow("reserved name") << "https://f.example/CON.txt"
                                       << "document";
        QTest::newRow("reserved, lower case") << "https://f.example/lpt1"
                                              << "document";
        QTest::newRow("nothing") << "https://f.example/"
                                 << "document";
        // The name has 150 letters plus ".pdf", 154 characters. It is shortened to 100 by cutting
        // the stem to 96, so the four characters of the extension survive and the file type stays
        // recognisable.
        QTest::newRow("long, extension kept")
            << "https://f.example/" + QString(150, 'a') + ".pdf" << QString(96, 'a') + ".pdf";
    }
    void downloadNames()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(ChatDownload::fileNameFor(QUrl(address)), name);
    }

    void downloadsThatOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("pdf") << "a.pdf" << true;
        QTest::newRow("word") << "a.docx" << true;
        QTest::newRow("old word") << "a.doc" << true;
        QTest::newRow("spreadsheet") << "a.xlsx" << true;
        QTest::newRow("open document") << "a.odt" << true;
        QTest::newRow("text") << "a.txt" << true;
        QTest::newRow("picture") << "a.png" << true;
        QTest::newRow("audio") << "a.mp3" << true;
        QTest::newRow("video") << "a.mp4" << true;
        QTest::newRow("program") << "report.exe" << false;
        QTest::newRow("shell script") << "evil.sh" << false;
        QTest::newRow("batch file") << "run.bat" << false;
        // "document" is also the name fileNameFor falls back to, so a download whose address gave
        // no usable name does not open by itself.
        QTest::newRow("no extension") << "document" << false;
    }
    void downloadsThatOpen()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        // The test creates no file at this path, so the answer has to come from the name alone.
        QCOMPARE(ChatDownload::opensByItself("/tmp/" + name), opens);
    }

    // One second of 16-bit mono PCM: a header that ffprobe reads as pcm_s16le of
    // one second, and sizes that match the bytes once closed.
    void wavWriterWritesAReadableFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("tone.wav");
        WavWriter w;
        QVERIFY(w.open(path.toStdString(), WavWriter::Format{16000, 1, 16, 1}));
        // 1600 samples of two bytes make 3200 bytes, and ten such pieces give the 32000 bytes
        // expected below.
        QByteArray chunk(1600 * 2, '\0'); // a tenth of a second
        for (int part = 0; part < 10; ++part) {
            for (int i = 0; i < 1600; ++i) {
                // The sample number runs on across the pieces, so the wave has no jump where two
                // of them meet. The peak of 8000 stays well within the 16-bit range.
                const auto v = qint16(8000 * std::sin(2 * M_PI * 440 * (part * 1600 + i) / 16000.0));
                // WAV samples are stored low byte first, and splitting them by hand gives that
                // order on any processor. For example, 8000 is 0x1F40 and is stored as 0x40, 0x1F.
                chunk[2 * i] = char(v & 0xff);
                chunk[2 * i + 1] = char((v >> 8) & 0xff);
            }
            // Writing in ten pieces makes the writer add up the length itself; a header based on a
            // single write would be wrong.
            QVERIFY(w.write(chunk.constData(), std::size_t(chunk.size())));
        }
        // Closing comes before the file is read back, because the lengths in the header are only
        // promised to be right after it.
        QVERIFY(w.close());

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.size(), qsizetype(WavWriter::kHeaderBytes + 32000));
        // The bytes go through quint8 first, because char may be signed and a byte above 127 would
        // otherwise spread ones over the higher bits. For example, 00 7D 00 00 gives 0x7D shifted
        // by 8, which is 32000.
        auto le32 = [&bytes](int at) {
            return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8
                   | quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
        };
        // The RIFF length at offset 4 does not count the first eight bytes, the "RIFF" tag and the
        // length field itself, hence the total less 8.
        QCOMPARE(le32(4), quint32(bytes.size() - 8));
        // In the plain header layout the length of the sound data sits at offset 40 and counts the
        // samples only.
        QCOMPARE(le32(40), quint32(32000));

        // QSKIP leaves the function here, so without the tool the byte checks above have still
        // been made, though the test is reported as skipped.
        if (QStandardPaths::findExecutable("ffprobe").isEmpty())
            QSKIP("ffprobe is not installed");
        QProcess probe;
        // The options limit the output to the requested fields, printed as plain key=value lines,
        // which the contains checks below rely on.
        probe.start("ffprobe",
                    {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels:format=duration", "-of",
                     "default=noprint_wrappers=1", path});
        // The result is false when the program fails to start as well as when it runs longer than
        // 20 seconds.
        QVERIFY(probe.waitForFinished(20000));
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        QVERIFY2(out.contains("codec_name=pcm_s16le"), qPrintable(out));
        QVERIFY2(out.contains("sample_rate=16000"), qPrintable(out));
        QVERIFY2(out.contains("channels=1"), qPrintable(out));
        // 32000 bytes at 16000 samples a second and two bytes a sample last exactly one second.
        QVERIFY2(out.contains("duration=1.000000"), qPrintable(out));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file has to be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestChatRules)
#include "tst_chatrules.moc"
