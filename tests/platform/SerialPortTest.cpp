#include "platform/SerialPort.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using platform::ResolvePortName;

namespace {

struct NameCase {
  const char* name;
  const char* path;  // null: refused
};

class PortName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PortName, MapsToADevicePathOrIsRefused) {
  const NameCase& c = GetParam();
  const platform::PortPath p = ResolvePortName(QString::fromUtf8(c.name));
  if (c.path) {
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.path, QString::fromUtf8(c.path));
    EXPECT_TRUE(p.refusal.isEmpty());
  } else {
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.refusal.contains(QStringLiteral("COMn"))) << p.refusal.toStdString();
  }
}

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
                           std::string label = std::to_string(info.index) + "_";
                           for (const char* c = info.param.name; *c; ++c)
                             label += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return label;
                         });

}  // namespace
