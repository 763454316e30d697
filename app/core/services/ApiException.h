#pragma once

#include <QString>
#include <exception>

// A refused or failed request as the sign-in pages show it: prefix + message.
class ApiException : public std::exception
{
public:
    enum class Kind { FetchData, TimeOut, BadRequest, Unauthorised };

    ApiException(Kind kind, QString message);

    Kind kind() const { return m_kind; }
    QString prefix() const;
    QString message() const { return m_message; }
    QString text() const { return prefix() + m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

    static ApiException noInternet();
    static ApiException timedOut();
    static ApiException badStatus(int status);

private:
    Kind m_kind;
    QString m_message;
    QByteArray m_what;
};

// A reply body that is not JSON where the operation decodes it.
class DecodeError : public std::exception
{
public:
    explicit DecodeError(QString detail) : m_what(detail.toUtf8()) {}
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QByteArray m_what;
};

// The HTTP client's own error (uploadFile: a refused status or a failed connection).
class HttpClientError : public std::exception
{
public:
    HttpClientError(int status, QString detail) : m_status(status), m_what(detail.toUtf8()) {}
    int status() const { return m_status; } // 0 when no reply arrived
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_status;
    QByteArray m_what;
};
