// What an exchange with the instrument gives back: a value, or why the link failed.
// Every failure means the link is lost; the reason is kept for diagnostics.
#pragma once

#include <QLoggingCategory>
#include <QString>

#include <utility>
#include <variant>

namespace zelvaro {

enum class LinkFailure {
    PortError,    // the port reported an error (unplugged, read or write failed)
    Deadline,     // no complete reply in time
    BadByte,      // a byte 0x80-0xFF where one ASCII byte was awaited
    BadField,     // a reply field that is not a decimal number
    TooFewFields, // a spectrum line with fewer fields than channels
    NotOpen,      // no port is open (never opened, or closed after an error)
    Stopped,      // the link is being shut down
};

const char *linkFailureName(LinkFailure reason);

struct LinkError
{
    LinkFailure reason = LinkFailure::PortError;
    QString detail;
};

// "zelvaro.link": why the link failed, for a developer. Silent unless asked for,
// e.g. QT_LOGGING_RULES="zelvaro.link.warning=true": the user never sees it.
Q_DECLARE_LOGGING_CATEGORY(linkLog)
// One warning line: the reason's name and the detail.
void logLinkFailure(const LinkError &error);

// Result of a transaction that has no value of its own.
struct Done
{
    friend constexpr bool operator==(Done, Done) { return true; }
};

template <typename T>
class Result
{
public:
    Result(T value) : m_data(std::in_place_index<0>, std::move(value)) {}
    Result(LinkError error) : m_data(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const { return std::get<0>(m_data); }
    T &value() { return std::get<0>(m_data); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }

    const LinkError &error() const { return std::get<1>(m_data); }

private:
    std::variant<T, LinkError> m_data;
};

inline LinkError linkError(LinkFailure reason, QString detail = {})
{
    return LinkError{reason, std::move(detail)};
}

} // namespace zelvaro
