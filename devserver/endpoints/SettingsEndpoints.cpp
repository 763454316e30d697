/*
 * Answers a few read-only GET requests, each handler turning the server state and the Request into
 * a Reply. The two legal texts share one builder, which depends on the query and the locale alone,
 * while the deletion check first resolves the caller from the Authorization header against the
 * account list. Nothing here writes state. The handlers have internal linkage, so the endpoint
 * table at the end is what makes them reachable.
 */
#include "DevServer.h"

#include <QFile>

// Settings: the terms and the privacy policy per chosen levels, the deletion
// check and the default avatar picture of the image host. Sara (101) may
// delete her account; every other account still has payments due.
namespace devserver {
namespace {
QJsonArray users(DevServer &s)
{
    // Accounts held in the run's state replace the data file completely; the two lists are not
    // merged.
    if (s.state().contains(QStringLiteral("users")))
        return s.state().value(QStringLiteral("users")).toArray();
    return s.data(QStringLiteral("accounts.json")).toObject().value(QStringLiteral("users")).toArray();
}

QJsonObject userByToken(DevServer &s, const Request &r)
{
    // The whole header is compared byte by byte, so the scheme must be spelled "Bearer" with one
    // space before the token.
    const QByteArray auth = r.header("Authorization");
    for (const auto &u : users(s))
        if (auth == "Bearer " + u.toObject().value(QStringLiteral("token")).toString().toUtf8())
            return u.toObject();
    // An empty object means that no account matched; checkDelete tests for exactly that.
    return {};
}

// The levels the query names; the text says which, so a test sees the query's effect.
QString levels(const Request &r)
{
    // A parameter that is absent and one that is present but empty both read as "?". With
    // first_category_id=3 and third_category_id=7 alone, the result is "3/?/7".
    const auto id = [&r](const char *key) {
        const QString v = r.query.queryItemValue(QLatin1String(key));
        return v.isEmpty() ? QStringLiteral("?") : v;
    };
    return id("first_category_id") + QLatin1Char('/') + id("second_category_id") + QLatin1Char('/')
           + id("third_category_id");
}

Reply document(const Request &r, bool terms)
{
    const QString at = levels(r);
    // Only the exact locale "en" gets this text; any other value falls through to the second one.
    if (r.locale() == QLatin1String("en")) {
        const QString title = terms ? QStringLiteral("Terms and conditions") : QStringLiteral("Privacy policy");
        return ok(QStringLiteral("<b>%1</b> for levels %2\r\n"
                                 "Lessons bought on Pexa are for the buyer alone; the word \u0634\u0631\u0648\u0637 "
                                 "means conditions.\r\n"
                                 "Questions: <a href=\"mailto:help@pexa.example.com\">help@pexa.example.com</a> "
                                 "or <a href=\"https://pexa.example.com/help\">the help pages</a>.")
                      .arg(title, at));
    }
    const QString title = terms ? QStringLiteral("\u0627\u0644\u0634\u0631\u0648\u0637 \u0648\u0627\u0644\u0623\u062d"
                                                 "\u0643\u0627\u0645")
                                : QStringLiteral("\u0633\u064a\u0627\u0633\u0629 \u0627\u0644\u062e\u0635\u0648"
                                                 "\u0635\u064a\u0629");
    // Passing both values to one arg() call fills the places in a single pass, so a level value
    // that itself contains "%1" is not expanded again.
    return ok(QStringLiteral("<b>%1</b> %2\r\n"
                             "\u0627\u0644\u062f\u0631\u0648\u0633 \u0627\u0644\u0645\u0634\u062a\u0631\u0627\u0629 "
                             "\u0644\u0644\u0645\u0634\u062a\u0631\u064a \u0648\u062d\u062f\u0647.\r\n"
                             "<a href=\"https://pexa.example.com/help\">\u0627\u0644\u0645\u0633\u0627\u0639\u062f"
                             "\u0629</a>")
                  .arg(title, at));
}

Reply terms(DevServer &, const Request &r) { return document(r, true); }
Reply privacyPolicy(DevServer &, const Request &r) { return document(r, false); }

Reply checkDelete(DevServer &s, const Request &r)
{
    const QJsonObject u = userByToken(s, r);
    // An unknown caller gets a 403 envelope with null data, not a can_delete of false.
    if (u.isEmpty())
        return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 403);
    return ok(QJsonObject{{"can_delete", u.value(QStringLiteral("id")).toInt() == 101}});
}

Reply defaultAvatar(DevServer &, const Request &)
{
    QFile f(QStringLiteral(DEVSERVER_DATA_DIR "/avatar_default.png"));
    // The picture is read anew for each request, so it must stay in the data directory while the
    // server runs; if it can't be opened, the reply is a 404.
    if (!f.open(QIODevice::ReadOnly))
        return Reply{404, "{}"};
    return Reply{200, f.readAll(), "image/png"};
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("terms"), terms},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("privacy_policy"), privacyPolicy},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("user/check_delete_my_account"), checkDelete},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("images/avatar_default.png"), defaultAvatar}, )
}
