#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Asks the user for one image file. The root view's ImagePickerHost answers
// with a file dialog; tests give the path themselves.
class ImagePicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ImagePicker &instance();
    static ImagePicker *create(QQmlEngine *, QJSEngine *);

    // The picked file's path, or "" when the user cancelled (or nobody can ask).
    QCoro::Task<QString> pickImage();
    // Tests: answers every pick with this path ("" = cancel); an empty function restores the dialog.
    void setAnswer(std::function<QString()> answer) { m_answer = std::move(answer); }

    // The host's answers.
    Q_INVOKABLE void picked(const QUrl &file);
    Q_INVOKABLE void cancelled();

Q_SIGNALS:
    void pickRequested();
    void answered(const QString &path);

private:
    ImagePicker() = default;
    std::function<QString()> m_answer;
};
