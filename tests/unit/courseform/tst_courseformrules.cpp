/*
 * Checks pure functions that judge what was typed into a form and turn it into the text to send.
 * Money stays text on the way in and out, so each table fixes both how a spelling is read and
 * whether it is passed on unchanged. Error functions return an empty string for acceptable input,
 * and most checks here are built on that. An empty field has no single meaning: it is an error for
 * the price, but allowed for the discount and the link.
 */
#include "core/utils/Translation.h"
#include "teacher/course/forms/CourseFormRules.h"

#include <QtTest>

using namespace courseform;

// The course form's rules over typed money, links and media texts.
class TestCourseFormRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A price has three readings, and Unread is kept apart from Free so that a typing mistake is
    // never taken for a free course.
    void priceReading_data()
    {
        QTest::addColumn<QString>("text");
        // The enum travels as an int, which a test column can hold without registering a metatype.
        QTest::addColumn<int>("reading");
        QTest::newRow("0") << "0" << int(PriceReading::Free);
        QTest::newRow("0.0") << "0.0" << int(PriceReading::Free);
        // Zero is recognised by value, not by spelling, so leading zeros or a missing digit before
        // the point still read as Free.
        QTest::newRow("00") << "00" << int(PriceReading::Free);
        QTest::newRow(".0") << ".0" << int(PriceReading::Free);
        QTest::newRow("5") << "5" << int(PriceReading::Paid);
        // A trailing point is tolerated and reads as 5, while a point with no digit on either side
        // is not a number.
        QTest::newRow("5.") << "5." << int(PriceReading::Paid);
        QTest::newRow("0.25") << "0.25" << int(PriceReading::Paid);
        QTest::newRow("empty") << "" << int(PriceReading::Unread);
        QTest::newRow("a lone point") << "." << int(PriceReading::Unread);
        QTest::newRow("two points") << "1.2.3" << int(PriceReading::Unread);
        // Signs are not accepted at all, so a negative amount is Unread and not a price below
        // zero.
        QTest::newRow("a sign") << "-1" << int(PriceReading::Unread);
    }
    void priceReading()
    {
        QFETCH(QString, text);
        QFETCH(int, reading);
        QCOMPARE(int(readPrice(text)), reading);
    }

    // Each row pins the error and the sent text together, because the two functions are
    // independent: discountToSend does not validate, and it returns bad input as typed. A caller
    // has to ask discountError first.
    void checks_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty passes, sent as 0") << ""
                                                 << "10"
                                                 << ""
                                                 << "0";
        QTest::newRow("below") << "7.5"
                               << "10"
                               << ""
                               << "7.5";
        // A discounted price equal to the full price means no discount, so it passes and is sent
        // as 0.
        QTest::newRow("equal passes, sent as 0") << "10"
                                                 << "10"
                                                 << ""
                                                 << "0";
        // The comparison is by amount: 10.0 equals 10 and is sent as 0. Comparing the texts would
        // send 10.0.
        QTest::newRow("the same amount written otherwise") << "10.0"
                                                           << "10"
                                                           << ""
                                                           << "0";
        // A typed 0 is refused although an empty field is sent as 0 too. Here 0 on the wire stands
        // for no discount, so it cannot also be a discounted price.
        QTest::newRow("zero") << "0"
                              << "10"
                              << "Price After discount Not Equal 0"
                              << "0";
        // The error depends on the value, but the text is passed through unchanged and not
        // shortened to 0.
        QTest::newRow("zero written long") << "0.00"
                                           << "10"
                                           << "Price After discount Not Equal 0"
                                           << "0.00";
        QTest::newRow("above") << "12"
                               << "10"
                               << "The price after the discount must be less than the price"
                               << "12";
        QTest::newRow("two points") << "1.2.3"
                                    << "10"
                                    << "Enter a valid price"
                                    << "1.2.3";
        QTest::newRow("a lone point") << "."
                                      << "10"
                                      << "Enter a valid price"
                                      << ".";
        // Without a price there is no upper limit, so the discount passes here and the missing
        // price is left for priceError to report.
        QTest::newRow("no price to compare with") << "5"
                                                  << ""
                                                  << ""
                                                  << "5";
    }
    void checks()
    {
        QFETCH(QString, discount);
        QFETCH(QString, price);
        QFETCH(QString, error);
        QFETCH(QString, sent);
        // An empty error column is compared with an empty string directly, so the result does not
        // depend on what translate does with empty text.
        QCOMPARE(discountError(discount, price), error.isEmpty() ? QString() : translate(error));
        QCOMPARE(discountToSend(discount, price), sent);
    }

    // Only whether there is an error matters here, not its wording. Free and Paid readings pass
    // and Unread ones fail, so an empty price is refused where an empty discount is not.
    void priceCheck_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("passes");
        QTest::newRow("a price") << "10" << true;
        QTest::newRow("free") << "0" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a lone point") << "." << false;
        QTest::newRow("two points") << "1.2.3" << false;
    }
    void priceCheck()
    {
        QFETCH(QString, price);
        QFETCH(bool, passes);
        QCOMPARE(priceError(price).isEmpty(), passes);
    }

    // The link is optional, but once given it needs an http or https scheme and a host.
    void whatsappLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("passes");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("https group") << "https://chat.whatsapp.com/AbC123" << true;
        QTest::newRow("http") << "http://wa.me/96555500002" << true;
        // A bare host and path is refused, not completed with a scheme.
        QTest::newRow("no scheme") << "wa.me/96555500002" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // The right scheme alone is not enough, as there is no host to open.
        QTest::newRow("no host") << "https://" << false;
    }
    void whatsappLink()
    {
        QFETCH(QString, link);
        QFETCH(bool, passes);
        QCOMPARE(whatsappError(link).isEmpty(), passes);
    }

    // One text holds either an address on the server or a path on this machine, and the form has
    // to tell them apart to know which it has.
    void media_data()
    {
        QTest::addColumn<QString>("media");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("name");
        QTest::newRow("server address") << "https://cdn.example/intro/a.mp4" << true << "a.mp4";
        QTest::newRow("local path") << "/home/t/Videos/intro 1.mp4" << false << "intro 1.mp4";
        // Only the forward slash separates names, so a path with backslashes stays whole. Its
        // drive letter and colon must not be mistaken for a URL scheme either.
        QTest::newRow("a Windows path shows whole") << "C:\\Users\\t\\intro.mp4" << false << "C:\\Users\\t\\intro.mp4";
        QTest::newRow("none") << "" << false << "";
    }
    void media()
    {
        QFETCH(QString, media);
        QFETCH(bool, server);
        QFETCH(QString, name);
        QCOMPARE(isServerAddress(media), server);
        QCOMPARE(introName(media), name);
    }

    // Covers the defaults for empty values: the second text replaces an empty first one, and an
    // empty attendance is sent as 0 while a set one is kept.
    void fallbacks()
    {
        QCOMPARE(orOther(QString(), QStringLiteral("b")), QStringLiteral("b"));
        QCOMPARE(orOther(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
        QCOMPARE(attendanceToSend(QString()), QStringLiteral("0"));
        QCOMPARE(attendanceToSend(QStringLiteral("2")), QStringLiteral("2"));
    }
};

// Generates main() for this class. The moc file has to be included after the class, because its
// code refers to it.
QTEST_MAIN(TestCourseFormRules)
#include "tst_courseformrules.moc"
