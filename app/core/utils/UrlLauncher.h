#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <stdexcept>

// "Could not launch " followed by the address.
class LaunchError : public std::runtime_error
{
public:
    explicit LaunchError(const QString &address);
    QString address;
};

// Opens addresses outside the program. One opener (the system's, or a fake in
// tests) so every caller follows the same scheme rule.
class UrlLauncher
{
public:
    using Opener = std::function<bool(const QUrl &)>;

    static UrlLauncher &instance();
    // Tests put a fake here; an empty opener restores the system's.
    void setOpener(Opener opener);

    // Schemes we hand to the system: anything else could run a program or open a local file.
    static bool isAllowed(const QUrl &url);
    // Opens an http, https, mailto or tel address; throws LaunchError otherwise or
    // when the system does not open it. `website` has no in-program view here:
    // the system browser opens it.
    void launchUrlFun(const QString &address, bool website = false);
    // Like launchUrlFun, but a failure is only logged; false then.
    bool tryLaunch(const QString &address);
    // Opens a file on this machine with the system's program for it (through the
    // same opener); false, logged, for a missing file or when nothing opened it.
    bool openFile(const QString &path);

    // The chat link of a phone number: its digits as the `phone` of the send address.
    static QUrl whatsappLink(const QString &phone);
    // Opens the chat; a failure is logged.
    bool launchWhatsapp(const QString &phone);

private:
    UrlLauncher() = default;
    bool open(const QUrl &url) const;
    Opener m_opener;
};
