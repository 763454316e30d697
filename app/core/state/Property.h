#pragma once

// An observable field: a Q_PROPERTY with a getter, a setter that notifies only
// on change, and its NOTIFY signal.
#define PEXA_PROPERTY(Type, name, Setter)                                                                              \
    Q_PROPERTY(Type name READ name WRITE Setter NOTIFY name##Changed)                                                  \
public:                                                                                                                \
    Type name() const { return m_##name; }                                                                             \
    void Setter(const Type &value)                                                                                     \
    {                                                                                                                  \
        if (m_##name == value)                                                                                         \
            return;                                                                                                    \
        m_##name = value;                                                                                              \
        Q_EMIT name##Changed();                                                                                        \
    }                                                                                                                  \
    Q_SIGNAL void name##Changed();                                                                                     \
                                                                                                                       \
private:                                                                                                               \
    Type m_##name
