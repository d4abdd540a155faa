#pragma once

#include <QString>

#include <exception>

// A failure that ends the command it happens in. It is caught at one place,
// which shows the application's error box with the message (ErrorBoxText).
class QuilletError : public std::exception
{
public:
    explicit QuilletError(QString message) : m_message(std::move(message)) { }

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "QuilletError"; }

private:
    QString m_message;
};

// The text the error box shows: the message with a full stop added when its
// last character sorts after "." (so "abc" gets one and "done." or "x!" do not).
QString ErrorBoxText(const QString &message);
