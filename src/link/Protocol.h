// The instrument's side of the link that needs no port: which serial ports are
// the instrument's, the sensor announcement, the command bytes, and the strict
// reading of reply fields with the two clamps.
#pragma once

#include "base/Nombre.h"
#include "link/LinkResult.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

// ---- Ports -----------------------------------------------------------------
struct PortDescription
{
    QString deviceName;  // what the port is opened by ("/dev/ttyUSB0", "COM3")
    QString description; // the driver's or device's description
    QString hardwareId;  // "USB VID:PID=1A86:7523 SER=xyz" for a USB port, else "n/a"
};

// The computer's serial ports, in the order the system lists them.
std::vector<PortDescription> listSerialPorts();

// "USB VID:PID=VVVV:PPPP" (+ " SER=serial" when known), four upper-case hex digits each.
QString usbHardwareId(quint16 vendorId, quint16 productId, const QString &serialNumber);

// Whether a port is the instrument's: plain, case-sensitive substring tests.
bool portMatches(const PortDescription &port);

// ---- Sensor ----------------------------------------------------------------
enum class Capteur { AS7341, AS7262 };

// "A" announces the AS7341, "B" the AS7262; any other byte announces nothing.
std::optional<Capteur> capteurFromAnnouncement(char byte);
QString capteurText(Capteur capteur); // "AS7341" / "AS7262"
// Channel wavelengths in nm, in channel order.
std::vector<int> wavelengthsFor(Capteur capteur);

// ---- Commands (written as they stand: no terminator, no framing) -----------
inline constexpr std::string_view kCommandeBlanc = "blanc";
inline constexpr std::string_view kCommandeSpectre = "spectre";
inline constexpr std::string_view kCommandeAbsorbance = "absorbance";
// "555 nm": the wavelength's digits, a space, then "nm".
QString wavelengthText(int nanometres);

// ---- Replies ---------------------------------------------------------------
// Splits a reply line at every run of ASCII white space
// (space, tab, carriage return, line feed, vertical tab, form feed).
std::vector<std::string> splitFields(std::string_view line);

// A spectrum value of 0.06 or less becomes the whole number 0.
Nombre clampSpectrumValue(double absorbance);
// A single reading below 0 becomes the whole number 0; 0 and above stay measured values.
Nombre clampReading(double absorbance);

// The largest magnitude of a reply field (thousandths of an absorbance). The
// sensor cannot tell absorbances much above 5 (a field of 5000): twenty times
// that leaves room for any firmware's scale, and a field past it is no
// measurement at all. Its text, "100.000", is also the widest the reading
// window's value has room for.
inline constexpr double kLargestReplyField = 1e5;

// The first `channelCount` fields, each divided by 1000 and clamped; later fields
// are ignored. Fewer fields than channels, or a field that is not a number or
// is beyond kLargestReplyField either way, fails.
Result<std::vector<Nombre>> spectrumValues(const std::vector<std::string> &fields,
                                           int channelCount);
// The first field divided by 1000 and clamped; later fields are ignored. A
// first field that is not a number, or beyond kLargestReplyField, fails.
Result<Nombre> readingValue(const std::vector<std::string> &fields);

} // namespace zelvaro
