#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>
#include <compare>
#include <optional>

// An amount of dinars held exactly as a whole number of fils (thousandths).
// The server sends amounts as texts with three decimals; sums and shares are
// computed here so that no binary fraction creeps into a total.
class Money
{
    Q_GADGET
    QML_VALUE_TYPE(money)
    Q_PROPERTY(qint64 fils READ fils CONSTANT)
    Q_PROPERTY(QString text READ toTwoDecimals CONSTANT)
    Q_PROPERTY(QString shortText READ toShortText CONSTANT)
    Q_PROPERTY(QString priceText READ toPriceText CONSTANT)
    Q_PROPERTY(double value READ toDouble CONSTANT)

public:
    constexpr Money() = default;
    static constexpr Money fromFils(qint64 fils)
    {
        Money m;
        m.m_fils = fils;
        return m;
    }
    // "12.500", "-3", "150", "0.5", ".5", "7."; more than three decimals round to
    // the nearest fils, halves away from zero. Nothing for anything else.
    static std::optional<Money> parse(QStringView text);
    // parse(), or zero for a text that is not a number.
    static Money parseOr0(QStringView text) { return parse(text).value_or(Money()); }

    constexpr qint64 fils() const { return m_fils; }
    // For views and ratios only; never feed it back into a sum.
    double toDouble() const { return double(m_fils) / 1000.0; }

    constexpr Money operator+(Money o) const { return fromFils(m_fils + o.m_fils); }
    constexpr Money operator-(Money o) const { return fromFils(m_fils - o.m_fils); }
    constexpr Money operator-() const { return fromFils(-m_fils); }
    Money &operator+=(Money o)
    {
        m_fils += o.m_fils;
        return *this;
    }
    Money &operator-=(Money o)
    {
        m_fils -= o.m_fils;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

    enum class Step { Fils = 1, Cents = 10 };
    // The share of one of `count` parts, rounded once to `step`, halves away
    // from zero. Nothing for a count of 0 or less.
    std::optional<Money> dividedBy(qint64 count, Step step = Step::Fils) const;
    // Rounded to two decimals, halves away from zero (1.005 -> 1.01).
    Money roundedToCents() const;

    // ---- amounts at a price per unit (coins at their dinar rate)
    // A price per unit kept exact however many decimals it has ("0.0125").
    struct Rate
    {
        qint64 units = 0; // the rate is units / 10^decimals
        int decimals = 0;
        // Plain non-negative decimals only; nothing for anything else.
        static std::optional<Rate> parse(QStringView text);
        bool isPositive() const { return units > 0; }
    };
    // This count (in thousandths, as a Money holds it) times the rate, rounded once to `step`.
    Money timesRate(Rate rate, Step step = Step::Cents) const;
    // How many units this amount buys, as a Money-shaped count rounded once to
    // `step`; nothing for a rate of 0.
    std::optional<Money> dividedByRate(Rate rate, Step step = Step::Cents) const;
    // Whole units this amount buys, cut toward zero; nothing for a rate of 0.
    std::optional<qint64> wholeUnitsAtRate(Rate rate) const;
    // The whole part, cut toward zero.
    constexpr qint64 wholePart() const { return m_fils / 1000; }

    // "12.50": rounded to two decimals and written with exactly two.
    QString toTwoDecimals() const;
    // "150.0", "12.5", "1.005": the shortest text with at least one decimal.
    QString toShortText() const;
    // A shown price: two decimals, three when the third is not 0 ("7.125", "12.50").
    QString toPriceText() const;

private:
    QString written(int decimals) const;

    qint64 m_fils = 0;
};

Q_DECLARE_METATYPE(Money)
