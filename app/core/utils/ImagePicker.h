#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Asks the user for files. The root view's ImagePickerHost answers with a file
// dialog filtered by the request's kind; tests give the paths themselves.
class ImagePicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The request the host shows: its filter line and whether several files may be chosen.
    Q_PROPERTY(QStringList nameFilters READ nameFilters NOTIFY requestChanged)
    Q_PROPERTY(bool many READ many NOTIFY requestChanged)
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
public:
    enum class Filter { Image, Video, Audio, Any };
    Q_ENUM(Filter)

    static ImagePicker &instance();
    static ImagePicker *create(QQmlEngine *, QJSEngine *);

    // The picked file's path, or "" when the user cancelled (or nobody can ask).
    QCoro::Task<QString> pickImage() { return pickFile(Filter::Image); }
    QCoro::Task<QString> pickFile(Filter filter);
    // Several files; none when the user cancelled.
    QCoro::Task<QStringList> pickFiles(Filter filter);

    // The patterns of a kind, both cases ("*.mp4 *.MP4 ..."); empty for any file.
    static QStringList patterns(Filter filter);

    // Tests: answers every one-file pick with this path ("" = cancel); an empty function restores the dialog.
    void setAnswer(std::function<QString()> answer) { m_answer = std::move(answer); }
    // Tests: answers every several-files pick (no paths = cancel) and sees the kind asked for.
    void setFilesAnswer(std::function<QStringList(Filter)> answer) { m_filesAnswer = std::move(answer); }

    QStringList nameFilters() const { return m_nameFilters; }
    bool many() const { return m_many; }
    QString title() const { return m_title; }

    // The host's answers.
    Q_INVOKABLE void picked(const QUrl &file);
    Q_INVOKABLE void pickedMany(const QList<QUrl> &files);
    Q_INVOKABLE void cancelled();

Q_SIGNALS:
    void pickRequested();
    void requestChanged();
    void answered(const QStringList &paths);

private:
    ImagePicker() = default;
    QCoro::Task<QStringList> ask(Filter filter, bool many);

    std::function<QString()> m_answer;
    std::function<QStringList(Filter)> m_filesAnswer;
    QStringList m_nameFilters;
    bool m_many = false;
    QString m_title;
};
