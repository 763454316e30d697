#pragma once

#include <QString>
#include <functional>

// Leveled logger. Writes in development builds only; a test may install a
// sink to see exactly what would have been written.
class LogService
{
public:
    enum class Level { Info, Fatal };
    using Sink = std::function<void(Level, const QString &)>;

    LogService();

    void i(const QString &message) const;
    void wtf(const QString &message) const;

    static bool enabled();
    // Replaces the console for every instance; an empty sink restores it.
    static void setSink(Sink sink);

private:
    static void write(Level level, const QString &message);
};
