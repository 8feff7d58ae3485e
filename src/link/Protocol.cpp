/*
 * Implements the half of the instrument protocol that needs no open port. It names and logs link
 * failures, lists the serial ports with a hardware id built from their USB identifiers, and picks
 * the instrument's port by substring tests. It maps the sensor's announcement byte to a Capteur
 * and its wavelengths. A reply goes through splitFields, then spectrumValues or readingValue; each
 * field is parsed by fieldValue, bounded by kLargestReplyField, divided by 1000 and passed through
 * the matching clamp. Apart from the logging category there is no file-level state.
 */
#include "link/Protocol.h"

#include "base/Decimal.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zelvaro {

const char *linkFailureName(LinkFailure reason)
{
    // Each enumerator has its own text, so a failure logged by logLinkFailure reads as, for
    // example, "deadline: no reply byte in time".
    switch (reason) {
    case LinkFailure::PortError: return "port error";
    case LinkFailure::Deadline: return "deadline";
    case LinkFailure::BadByte: return "bad byte";
    case LinkFailure::BadField: return "bad field";
    case LinkFailure::TooFewFields: return "too few fields";
    case LinkFailure::NotOpen: return "not open";
    case LinkFailure::Stopped: return "stopped";
    }
    // Reached only by a value outside the listed enumerators, such as an integer cast to
    // LinkFailure.
    return "?";
}

// With QtCriticalMsg as the default level, the category's warnings are off, so logLinkFailure
// prints nothing unless logging rules enable "zelvaro.link" warnings.
Q_LOGGING_CATEGORY(linkLog, "zelvaro.link", QtCriticalMsg)

void logLinkFailure(const LinkError &error)
{
    qCWarning(linkLog, "%s: %s", linkFailureName(error.reason), qUtf8Printable(error.detail));
}

// ---- Ports -----------------------------------------------------------------

static QString hex4(quint16 v)
{
    // Zero-padded to four digits and upper-cased: 0x43 gives "0043" and 0xab gives "00AB". A
    // quint16 never needs more than four hex digits.
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
}

QString usbHardwareId(quint16 vendorId, quint16 productId, const QString &serialNumber)
{
    // Vendor 0x12 and product 0xAB give "USB VID:PID=0012:00AB".
    QString id = QStringLiteral("USB VID:PID=") + hex4(vendorId) + QLatin1Char(':') + hex4(productId);
    // An empty serial number adds nothing, so the id ends right after the product digits.
    if (!serialNumber.isEmpty())
        id += QStringLiteral(" SER=") + serialNumber;
    return id;
}

std::vector<PortDescription> listSerialPorts()
{
    std::vector<PortDescription> ports;
    // The ports are kept in the order Qt returns them, and nothing is filtered here; portMatches
    // decides afterwards.
    const auto infos = QSerialPortInfo::availablePorts();
    ports.reserve(infos.size());
    for (const QSerialPortInfo &info : infos) {
        PortDescription p;
#ifdef Q_OS_WIN
        // On Windows the short name such as "COM3" is what a port is opened by; elsewhere it is
        // the full path from systemLocation.
        p.deviceName = info.portName();
#else
        p.deviceName = info.systemLocation();
#endif
        p.description = info.description();
        // Both identifiers are needed. A port with only one of them gets "n/a", so portMatches can
        // then match it only by its description.
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            p.hardwareId = usbHardwareId(info.vendorIdentifier(), info.productIdentifier(),
                                         info.serialNumber());
        else
            p.hardwareId = QStringLiteral("n/a");
        ports.push_back(std::move(p));
    }
    return ports;
}

bool portMatches(const PortDescription &port)
{
    // Each text may match anywhere in the hardware id, including in the product id or the serial
    // number. The first hit returns at once.
    static const char *const inHardwareId[] = {"2341", "0043", "10C4", "1A86", "0403"};
    static const char *const inDescription[] = {"Arduino", "CH340"};
    for (const char *text : inHardwareId)
        if (port.hardwareId.contains(QLatin1String(text), Qt::CaseSensitive))
            return true;
    // The test is case-sensitive, so a description that reads "arduino" in lower case does not
    // match.
    for (const char *text : inDescription)
        if (port.description.contains(QLatin1String(text), Qt::CaseSensitive))
            return true;
    return false;
}

// ---- Sensor ----------------------------------------------------------------

std::optional<Capteur> capteurFromAnnouncement(char byte)
{
    // Only the upper-case bytes match; 'a' or 'b' gives nullopt.
    if (byte == 'A')
        return Capteur::AS7341;
    if (byte == 'B')
        return Capteur::AS7262;
    return std::nullopt;
}

QString capteurText(Capteur capteur)
{
    // Any value other than AS7341 gives "AS7262".
    return capteur == Capteur::AS7341 ? QStringLiteral("AS7341") : QStringLiteral("AS7262");
}

std::vector<int> wavelengthsFor(Capteur capteur)
{
    // Eight wavelengths for the AS7341 and six otherwise. That count is the channel count that
    // spectrumValues is asked to read.
    if (capteur == Capteur::AS7341)
        return {415, 445, 480, 515, 555, 590, 630, 680};
    return {450, 500, 550, 570, 600, 650};
}

QString wavelengthText(int nanometres)
{
    char digits[16];
    // to_chars writes no terminator, so the length comes from end. For example, 555 gives "555 nm"
    // and -5 gives "-5 nm".
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, nanometres);
    if (ec != std::errc()) // 16 characters hold any int
        return QString();
    return QString::fromLatin1(digits, end - digits) + QStringLiteral(" nm");
}

// ---- Replies ---------------------------------------------------------------

static bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Each pass skips a run of white space, then takes the run of other bytes. For example, "  12
// 34\r\n" gives {"12", "34"}.
std::vector<std::string> splitFields(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isAsciiSpace(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isAsciiSpace(line[i]))
            ++i;
        // A line that ends in white space leaves an empty run on the last pass, and that run is
        // dropped. An empty or all-blank line gives no fields.
        if (i > start)
            fields.emplace_back(line.substr(start, i - start));
    }
    return fields;
}

Nombre clampSpectrumValue(double absorbance)
{
    // The bound is inclusive: 0.06 becomes whole zero while 0.061 stays a measured value. Negative
    // values also become whole zero.
    return absorbance <= 0.06 ? Nombre::entierZero() : Nombre::reel(absorbance);
}

Nombre clampReading(double absorbance)
{
    // For example, -0.012 becomes whole zero, while exactly 0.0 stays a measured real zero.
    return absorbance < 0.0 ? Nombre::entierZero() : Nombre::reel(absorbance);
}

// A reply field as a number of thousandths; a bad field when it is none, or
// beyond anything an instrument reports.
static Result<double> fieldValue(const std::string &field)
{
    // The range is tested on the field before it is divided by 1000. "100000" passes, but
    // "-100001" fails as out of range; "abc" fails as not a number.
    const auto v = parseDecimal(field);
    if (v && std::abs(*v) <= kLargestReplyField)
        return *v;
    return linkError(LinkFailure::BadField,
                     (v ? QStringLiteral("out of range: ") : QStringLiteral("not a number: "))
                         + QString::fromLatin1(field.data(), qsizetype(field.size())));
}

Result<std::vector<Nombre>> spectrumValues(const std::vector<std::string> &fields,
                                           int channelCount)
{
    std::vector<Nombre> values;
    // A negative channel count reserves nothing and skips the loop, giving an empty vector rather
    // than a failure.
    values.reserve(std::size_t(std::max(channelCount, 0)));
    for (int i = 0; i < channelCount; ++i) {
        // The count is checked one index at a time, so earlier fields are parsed first. With
        // fields {"12", "x"} and 3 channels, the bad field "x" is reported, not too few fields.
        if (std::size_t(i) >= fields.size())
            return linkError(LinkFailure::TooFewFields,
                             QStringLiteral("%1 fields for %2 channels")
                                 .arg(fields.size())
                                 .arg(channelCount));
        const auto v = fieldValue(fields[std::size_t(i)]);
        if (!v)
            return v.error();
        // A field of 1234 gives 1.234, and a field of 50 gives 0.05, which the clamp turns into
        // whole zero.
        values.push_back(clampSpectrumValue(*v / 1000.0));
    }
    return values;
}

Result<Nombre> readingValue(const std::vector<std::string> &fields)
{
    // An empty reply fails here, before anything is parsed.
    if (fields.empty())
        return linkError(LinkFailure::TooFewFields, QStringLiteral("empty reply"));
    const auto v = fieldValue(fields.front());
    if (!v)
        return v.error();
    // A field of -12 gives -0.012, which the clamp turns into whole zero.
    return clampReading(*v / 1000.0);
}

} // namespace zelvaro
