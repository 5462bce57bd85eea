/*
 * Tests two parts of the serial-port layer that need no attached hardware: how a typed port name
 * becomes a device path, and which device files count as terminals. ResolvePortName is run over a
 * table of names through a parameterized suite. Each name either maps to a path, with ok set and
 * an empty refusal, or is refused with a message that mentions the COMn form. IsTerminalDevice is
 * tried on a freshly made pseudo-terminal and on device files that are not serial lines.
 */
#include "platform/SerialPort.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <string>

using platform::ResolvePortName;

namespace {

// One row of the name table: the text a user would type, and the device path expected for it.
struct NameCase {
  const char* name;
  const char* path;  // null: refused
};

// Parameterized fixture, so each NameCase runs as its own named test.
class PortName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PortName, MapsToADevicePathOrIsRefused) {
  const NameCase& c = GetParam();
  const platform::PortPath p = ResolvePortName(QString::fromUtf8(c.name));
  // A non-null expected path means the name must be accepted, and an accepted result must carry no
  // refusal text.
  if (c.path) {
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.path, QString::fromUtf8(c.path));
    EXPECT_TRUE(p.refusal.isEmpty());
  } else {
    EXPECT_FALSE(p.ok);
    // A refusal is recognised by the COMn hint in its message; the message is printed on failure.
    EXPECT_TRUE(p.refusal.contains(QStringLiteral("COMn"))) << p.refusal.toStdString();
  }
}

// COM names map to ttyS one lower in any letter case, e.g. Com12 to /dev/ttyS11, tested up to
// COM256; /dev paths pass as given. Refused are COM0, a missing or zero-led number, trailing text
// or space, COM1000, device-namespace syntax, bare tty names, /dev alone, paths climbing out of
// /dev, paths elsewhere and the empty string.
INSTANTIATE_TEST_SUITE_P(Serial, PortName,
                         ::testing::Values(NameCase{"COM1", "/dev/ttyS0"}, NameCase{"com2", "/dev/ttyS1"},
                                           NameCase{"Com12", "/dev/ttyS11"}, NameCase{"COM256", "/dev/ttyS255"},
                                           NameCase{"/dev/ttyUSB0", "/dev/ttyUSB0"},
                                           NameCase{"/dev/serial/by-id/usb-x", "/dev/serial/by-id/usb-x"},
                                           NameCase{"COM0", nullptr}, NameCase{"COM", nullptr},
                                           NameCase{"COM01", nullptr}, NameCase{"COM1 ", nullptr},
                                           NameCase{"COM1a", nullptr}, NameCase{"COM1000", nullptr},
                                           NameCase{"\\\\.\\COM1", nullptr}, NameCase{"ttyS0", nullptr},
                                           NameCase{"/dev/", nullptr}, NameCase{"/dev/../etc/passwd", nullptr},
                                           NameCase{"/tmp/port", nullptr}, NameCase{"", nullptr}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           // Test names may hold only letters, digits and underscores, so every
                           // other character becomes an underscore. The index prefix keeps the
                           // names unique, e.g. case 4 /dev/ttyUSB0 becomes 4__dev_ttyUSB0 and the
                           // empty name becomes 17_.
                           std::string label = std::to_string(info.index) + "_";
                           // The cast to unsigned char keeps isalnum defined for bytes above 127.
                           for (const char* c = info.param.name; *c; ++c)
                             label += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return label;
                         });

// What the port may open, told apart without opening anything.
TEST(TerminalDevice, SerialLinesAndPseudoTerminalsOnly) {
  // grantpt and unlockpt must both succeed before the slave named by ptsname can be used, so the
  // slave is a terminal known to exist wherever these asserts pass.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const QString slave = QString::fromLocal8Bit(::ptsname(master));
  // /dev/ptmx and /dev/tty are character devices tied to terminals, yet both must be refused along
  // with plain devices, a directory and a missing path.
  const struct {
    QString path;
    bool terminal;
    bool optional;  // not every machine has it
  } cases[] = {
      {slave, true, false},
      {QStringLiteral("/dev/ttyS0"), true, true},  // a line of the kernel's tty class
      {QStringLiteral("/dev/null"), false, false},
      {QStringLiteral("/dev/zero"), false, false},
      {QStringLiteral("/dev/ptmx"), false, false},
      {QStringLiteral("/dev/tty"), false, false},
      {QStringLiteral("/dev"), false, false},
      {QStringLiteral("/dev/no-such-port"), false, false},
  };
  for (const auto& c : cases) {
    // Only /dev/ttyS0 may be skipped when absent; every other row is checked.
    if (c.optional && !QFileInfo::exists(c.path)) continue;
    // The path is printed on failure because the loop has no SCOPED_TRACE.
    EXPECT_EQ(platform::IsTerminalDevice(c.path), c.terminal) << c.path.toStdString();
  }
  ::close(master);
}

}  // namespace
