#include "core/utils/RichText.h"

#include "core/values/Constans.h"
#include "core/utils/UrlLauncher.h"
#include "core/widgets/shared/AppFonts.h"

#include <QQmlEngine>
#include <QRegularExpression>
#include <QTextDocumentFragment>

RichText &RichText::instance()
{
    static RichText *one = new RichText;
    return *one;
}

RichText *RichText::create(QQmlEngine *, QJSEngine *)
{
    RichText *one = &instance();
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

QString RichText::fromServerHtml(const QString &text)
{
    using RE = QRegularExpression;
    constexpr auto ci = RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption;
    // Whole elements whose content is code or another document.
    static const RE blocks(
        QStringLiteral(R"(<\s*(script|style|iframe|object|embed|frameset|template)\b.*?<\s*/\s*\1\s*>)"), ci);
    // Tags that load or run something even without content.
    static const RE loaders(
        QStringLiteral(
            R"(<\s*/?\s*(script|style|iframe|object|embed|frame|frameset|link|meta|base|img|image|audio|video|source|svg|template)\b[^>]*>)"),
        ci);
    // Attributes that fetch a resource or hold a handler.
    static const RE attributes(
        QStringLiteral(R"(\s(on[a-z]+|src|srcset|background|dynsrc|lowsrc)\s*=\s*("[^"]*"|'[^']*'|[^\s>]*))"), ci);
    // Styles that point at an outside resource; other styles stay.
    static const RE remoteStyles(
        QStringLiteral(
            R"(\sstyle\s*=\s*("[^"]*(url|image|expression)\s*\([^"]*"|'[^']*(url|image|expression)\s*\([^']*'|[^\s>]*(url|image|expression)\s*\([^\s>]*))"),
        ci);

    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<p>"));
    out.remove(blocks);
    out.remove(loaders);
    out.remove(attributes);
    out.remove(remoteStyles);
    return out;
}

QString RichText::toPlainText(const QString &text)
{
    // Only text that looks like markup is parsed: a plain "a < b" keeps its sign.
    if (!Qt::mightBeRichText(text))
        return text;
    QString plain = QTextDocumentFragment::fromHtml(fromServerHtml(text)).toPlainText();
    plain.replace(QChar::Nbsp, QLatin1Char(' '));
    return plain.trimmed();
}

bool RichText::hasArabic(const QString &text) { return isNameArabic(text); }

QString RichText::fontFor(const QString &text) { return appfonts::forText(text); }

bool RichText::openLink(const QString &link) { return UrlLauncher::instance().tryLaunch(link); }
