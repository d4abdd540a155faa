#pragma once

#include <QString>

#include <optional>
#include <utility>

// Why a step failed, in the user's words: ready for the status line or the
// error box, which the window chooses.
struct Failure
{
    QString reason;
};

inline Failure failure(QString reason)
{
    return Failure{std::move(reason)};
}

// What a step that may fail gives back: its value, or the Failure that says
// why there is none. Errors from the core and the file system layer are
// these values; only the window decides how the user learns of them.
//
//     Result<Journal> journal = journals.start(...);
//     if (!journal)
//         return failure(journal.error());
template <typename T> class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_value(std::move(value))
    { }
    Result(Failure failed)
        : m_error(std::move(failed.reason))
    { }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }
    const T &operator*() const & { return *m_value; }
    T &operator*() & { return *m_value; }

    // Empty when ok().
    const QString &error() const { return m_error; }

private:
    std::optional<T> m_value;
    QString m_error;
};

// A step that gives nothing but may fail.
template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failed)
        : m_error(std::move(failed.reason))
        , m_failed(true)
    { }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_error; }

private:
    QString m_error;
    bool m_failed = false;
};

using Done = Result<void>;
