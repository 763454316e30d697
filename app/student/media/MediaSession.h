#pragma once

#include <QObject>
#include <QString>

// What the player and PDF pages share with the page that opened them. The
// opener (the course controller) fills in what they read and connects to what
// they tell, so the media pages know no feature above them.
class MediaSession : public QObject
{
    Q_OBJECT
public:
    static MediaSession &instance();

    // An intro video plays without the copyright script.
    bool intro() const { return m_intro; }
    void setIntro(bool intro) { m_intro = intro; }
    // The open note of the in-page PDF view: its file and its id (1 without one).
    QString notePdfPath() const { return m_notePdfPath; }
    int noteKey() const { return m_noteKey; }
    void setNote(const QString &path, int key);

Q_SIGNALS:
    // The player showed its replay button: the video was watched to its end.
    void videoFinished();
    // The page picker chose `page`; `last` when it is the note's last page.
    void notePageChosen(int page, bool last);
    // A signed-in student opened the note with this id.
    void noteOpened(qint64 id);
    // The open note's path or id changed; pathChanged for the path alone.
    void noteChanged();
    void notePathChanged();

private:
    MediaSession() = default;
    bool m_intro = false;
    QString m_notePdfPath;
    int m_noteKey = 1;
};
