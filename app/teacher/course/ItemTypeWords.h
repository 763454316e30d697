#pragma once

#include <QLatin1StringView>
#include <QString>

// The words by which the server's visibility, deletion and order requests name
// the kind of an item, sent exactly as written. "ActiveCourse" is the settings
// sheet's own word for an active class: it is never sent as a type.
namespace ItemTypeWords {
inline constexpr QLatin1StringView course{"Course"};
// A term or a service: both are entries of a course's `sub_courses`.
inline constexpr QLatin1StringView subCourse{"SubCourse"};
// A lecture.
inline constexpr QLatin1StringView classCourse{"ClassCourse"};
inline constexpr QLatin1StringView video{"Video"};
inline constexpr QLatin1StringView note{"Note"};
inline constexpr QLatin1StringView otherFile{"OtherFile"};
inline constexpr QLatin1StringView quizz{"Quizz"};
inline constexpr QLatin1StringView quizzQuestion{"QuizzQuestion"};
inline constexpr QLatin1StringView quizzAnswer{"QuizzAnswer"};
inline constexpr QLatin1StringView activeCourse{"ActiveCourse"};

// The words a visibility request may carry.
inline bool hasVisibility(const QString &word)
{
    return word == course || word == subCourse || word == classCourse || word == video || word == note
           || word == otherFile || word == quizz;
}
// The words a deletion request may carry.
inline bool deletable(const QString &word)
{
    return hasVisibility(word) || word == quizzQuestion || word == quizzAnswer;
}
} // namespace ItemTypeWords
