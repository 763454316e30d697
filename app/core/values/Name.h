#pragma once

#include <QString>
#include <optional>

// A bilingual text. Either side may be absent (a Name made without texts).
struct Name
{
    std::optional<QString> ar;
    std::optional<QString> en;

    // `en` for the language "en", `ar` otherwise; "" when that side is absent.
    QString translated() const;
    QString translated(const QString &language) const;

    bool operator==(const Name &) const = default;
};
