/*
 * Answers the account requests from one user array kept in the run's state and filled from the
 * JSON data on first use. A handler finds a user by phone or by bearer token, edits a copy of the
 * array and inserts it back; Qt's JSON values are copies, so an edit without that insert is lost.
 * A lookup result is an index into the array, good until the array changes. The uploads share the
 * token lookup but change no user: they echo the form, make a live element or pass a rename to
 * teachertree.
 */
#include "DevServer.h"
#include "TeacherTree.h"

// Accounts: one-time codes, sign-in, registration, password change, deletion,
// the language switch and the teacher's element uploads. Demo accounts in
// data/accounts.json (two of them not verified yet, `active` 0); registrations
// and verifications live for the run.
namespace devserver {
namespace {
const QString kUsers = QStringLiteral("users");

// The test is for the key, not for content: once the last account is deleted the empty array
// stays, and the demo accounts do not come back.
QJsonArray users(DevServer &s)
{
    if (!s.state().contains(kUsers))
        s.state().insert(kUsers, s.data(QStringLiteral("accounts.json")).toObject().value(kUsers));
    return s.state().value(kUsers).toArray();
}

// One code serves every phone. It is read from the data at each call and does not enter the state.
QString code(DevServer &s)
{
    return s.data(QStringLiteral("accounts.json")).toObject().value(QStringLiteral("code")).toString();
}

// Returns the user's index, or -1. Number and country code must both match, and both are compared
// as text: a phone sent as a JSON number reads as an empty string here.
int findByPhone(DevServer &s, const QJsonObject &body)
{
    const QJsonArray all = users(s);
    for (int i = 0; i < all.size(); ++i) {
        const QJsonObject u = all.at(i).toObject();
        if (u.value(QStringLiteral("phone")).toString() == body.value(QStringLiteral("phone")).toString()
            && u.value(QStringLiteral("phone_code")).toString() == body.value(QStringLiteral("phone_code")).toString())
            return i;
    }
    return -1;
}

// Compares the whole header, so the scheme must be written exactly "Bearer " with one space.
// Returns the index in users(), or -1, which callers must test before using it.
int findByToken(DevServer &s, const Request &r)
{
    const QByteArray auth = r.header("Authorization");
    const QJsonArray all = users(s);
    for (int i = 0; i < all.size(); ++i)
        if (auth == "Bearer " + all.at(i).toObject().value(QStringLiteral("token")).toString().toUtf8())
            return i;
    return -1;
}

// What a sign-in returns: the user without the password.
QJsonObject signedIn(const QJsonObject &user)
{
    QJsonObject u = user;
    // Only the copy loses the password; the stored user keeps it for the next login.
    u.remove(QStringLiteral("password"));
    return u;
}

// Shared by login and the sign-in code, so an unknown phone gets the same text and the same 443
// from both.
Reply notFound(const Request &r)
{
    return envelope(false, pick(r, QJsonObject{{"en", "This number is not registered"}, {"ar", "هذا الرقم غير مسجل"}}),
                    QJsonValue::Null, 443);
}

// Sign-in needs a known number and registration an unknown one, so mustExist turns the same lookup
// around. Nothing is sent or remembered here: the later steps compare with the code from the data.
Reply otpSend(DevServer &s, const Request &r, bool mustExist)
{
    const QJsonObject body = r.jsonBody();
    const bool exists = findByPhone(s, body) >= 0;
    if (mustExist && !exists)
        return notFound(r);
    if (!mustExist && exists)
        return fail(pick(r, QJsonObject{{"en", "This number is already registered"}, {"ar", "هذا الرقم مسجل بالفعل"}}));
    return ok(60, QStringLiteral("code sent"));
}

Reply loginOtpSend(DevServer &s, const Request &r) { return otpSend(s, r, true); }
Reply registerOtpSend(DevServer &s, const Request &r) { return otpSend(s, r, false); }

Reply wrongCode(const Request &r) { return fail(pick(r, QJsonObject{{"en", "Wrong code"}, {"ar", "الرمز غير صحيح"}})); }

// An unknown phone and a wrong code get the same answer. The index is tested first, so the lines
// below do not reach at(i) with -1.
Reply loginOtpVerify(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    const int i = findByPhone(s, body);
    if (i < 0 || body.value(QStringLiteral("code")).toString() != code(s))
        return wrongCode(r);
    // The code proves the phone: the account is verified from now on.
    QJsonArray all = users(s);
    QJsonObject u = all.at(i).toObject();
    u.insert(QStringLiteral("active"), 1);
    // u is a copy of the element, so it goes back into the array first and the array into the
    // state after that.
    all.replace(i, u);
    s.state().insert(kUsers, all);
    return ok(signedIn(u));
}

// Checks the code alone and stores nothing, which is why registerWithCode asks for the code again.
Reply registerOtpVerify(DevServer &s, const Request &r)
{
    if (r.jsonBody().value(QStringLiteral("code")).toString() != code(s))
        return wrongCode(r);
    return ok(QJsonValue::Null, QStringLiteral("verified"));
}

Reply registerWithCode(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    if (body.value(QStringLiteral("code")).toString() != code(s))
        return wrongCode(r);
    if (findByPhone(s, body) >= 0)
        return fail(pick(r, QJsonObject{{"en", "This number is already registered"}, {"ar", "هذا الرقم مسجل بالفعل"}}));
    QJsonArray all = users(s);
    const int id = 1000 + int(all.size());
    QJsonObject u{{"id", id}, {"role_id", 3}, {"active", 1}, {"token", QStringLiteral("student-token-%1").arg(id)}};
    // Copies the named keys only, so a body cannot set its own role_id, active or token. A key
    // missing from the body is left out of the user, because inserting an undefined JSON value
    // adds nothing.
    for (const char *k : {"first_name", "father_name", "last_name", "phone", "phone_code", "password"})
        u.insert(QLatin1String(k), body.value(QLatin1String(k)));
    for (const char *k : {"first_category_id", "second_category_id", "third_category_id"})
        u.insert(QLatin1String(k), body.value(QLatin1String(k)));
    all.append(u);
    s.state().insert(kUsers, all);
    return ok(signedIn(u), QStringLiteral("registered"));
}

// An account not verified yet can sign in too; its `active` 0 goes out with the reply.
Reply login(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    const int i = findByPhone(s, body);
    if (i < 0)
        return notFound(r);
    const QJsonObject u = users(s).at(i).toObject();
    // Compares JSON values with their type: the text "1234" and the number 1234 are different
    // passwords.
    if (u.value(QStringLiteral("password")) != body.value(QStringLiteral("password")))
        return fail(pick(r, QJsonObject{{"en", "Wrong password"}, {"ar", "كلمة المرور غير صحيحة"}}));
    return ok(signedIn(u), QStringLiteral("welcome"));
}

// The account comes from the token, so the body needs no phone. The token itself does not change
// and goes on working afterwards.
Reply changePassword(DevServer &s, const Request &r)
{
    const int i = findByToken(s, r);
    if (i < 0)
        return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 403);
    QJsonArray all = users(s);
    QJsonObject u = all.at(i).toObject();
    u.insert(QStringLiteral("password"), r.jsonBody().value(QStringLiteral("new_password")));
    all.replace(i, u);
    s.state().insert(kUsers, all);
    return ok(signedIn(u), pick(r, QJsonObject{{"en", "Password changed"}, {"ar", "تم تغيير كلمة المرور"}}));
}

Reply deleteMyAccount(DevServer &s, const Request &r)
{
    const int i = findByToken(s, r);
    if (i < 0)
        return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 403);
    QJsonArray all = users(s);
    // Later users move down by one, so no index may be kept across this call. The deleted user's
    // token then matches nobody.
    all.removeAt(i);
    s.state().insert(kUsers, all);
    return ok(QJsonValue::Null, pick(r, QJsonObject{{"en", "Account deleted"}, {"ar", "تم حذف الحساب"}}));
}

// Stores nothing; the message hands back the locale read from the request.
Reply changeLanguage(DevServer &, const Request &r) { return ok(QJsonValue::Null, r.locale()); }

// A live element made for the local ingest (PEXA_RTMP_INGEST, set by tests that run one), with a key.
QJsonObject liveElement(QJsonObject out)
{
    // Counts for the life of the process, outside the run's state. It is raised before use, so the
    // first element gets id 701 and the key "lecture701".
    static int next = 700;
    const int id = ++next;
    out.insert(QStringLiteral("id"), id);
    // Read at each call. The default address applies when the variable is unset; one set to an
    // empty string gives an empty link.
    out.insert(QStringLiteral("rtmp_link"),
               qEnvironmentVariable("PEXA_RTMP_INGEST", QStringLiteral("rtmp://127.0.0.1:1935/live")));
    out.insert(QStringLiteral("stream_key"), QStringLiteral("lecture%1").arg(id));
    return out;
}

// The video sheet's live road: a JSON body with class_id, the names and is_live 1.
Reply createLiveElement(const Request &r)
{
    const QJsonObject body = r.jsonBody();
    // Needs the JSON number 1, as toInt gives 0 for the text "1". A JSON body carries no file
    // part, so anything not live is answered as a missing file.
    if (body.value(QStringLiteral("is_live")).toInt() != 1)
        return fail(pick(r, QJsonObject{{"en", "Choose a file to upload"}, {"ar", "اختر ملفاً لرفعه"}}));
    // A missing id reads as 0 and is refused here. A positive one is accepted without a lookup.
    if (body.value(QStringLiteral("class_id")).toInteger() <= 0)
        return fail(pick(r, QJsonObject{{"en", "The lecture was not found"}, {"ar", "المحاضرة غير موجودة"}}));
    return ok(liveElement(QJsonObject{{"name_en", body.value(QStringLiteral("name_en"))},
                                      {"name_ar", body.value(QStringLiteral("name_ar"))}}),
              QStringLiteral("created"));
}

// Serves both create and update. The token is checked first, then the content type and the path
// choose the road.
Reply uploadElement(DevServer &s, const Request &r)
{
    if (findByToken(s, r) < 0)
        return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 403);
    // Tests the beginning only, because a charset may follow the type.
    if (r.header("Content-Type").startsWith("application/json"))
        return createLiveElement(r);
    const auto fields = r.formFields();
    // An update without a file part is a rename and goes to the teacher tree; one with a file
    // falls through to the upload answer below.
    if (r.path == QLatin1String("teacher/courses/elements/update")) {
        bool withFile = false;
        for (const Request::Part &p : r.multipartParts())
            withFile = withFile || p.isFile;
        if (!withFile)
            return teachertree::renameElement(s, r);
    }
    // Form values go back as text, so a class_id of 12 returns as "12".
    QJsonObject out;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        out.insert(it.key(), it.value());
    // Here the flag is the text "1", unlike the number in the JSON body. liveElement adds its keys
    // last and so replaces a form field named id, rtmp_link or stream_key.
    if (fields.value(QStringLiteral("is_live")) == QLatin1String("1"))
        out = liveElement(out);
    return ok(out, QStringLiteral("uploaded"));
}
}

// uploadElement is bound to two paths and tells them apart by r.path, so a changed update path
// must be changed there as well.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("POST"), QStringLiteral("login_otp_send"), loginOtpSend},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("register_otp_send"), registerOtpSend},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("login_otp_verify"), loginOtpVerify},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("register_otp_verify"), registerOtpVerify},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("register_with_code"), registerWithCode},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("login"), login},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("user/change_password"), changePassword},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("user/delete_my_account"), deleteMyAccount},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("guest/change_language"), changeLanguage},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("change_language"), changeLanguage},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/courses/elements/create"), uploadElement},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/courses/elements/update"),
                             uploadElement}, )
}
