#include <fcntl.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include <QFileInfo>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/caller_id.h"
#include "platform/settings_store.h"

namespace {

const QString kCallerApp = QStringLiteral("벨무어");

// A pseudo-terminal stands in for the serial line: the test writes what the
// device would send into the master side, the device opens the slave side.
class Pty {
 public:
  Pty() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
      m_slave = QString::fromLocal8Bit(ptsname(m_master));
  }
  ~Pty() {
    if (m_master >= 0) ::close(m_master);
  }
  QString slavePath() const { return m_slave; }
  void send(const QByteArray& bytes) const {
    ASSERT_EQ(::write(m_master, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
  }

 private:
  int m_master = -1;
  QString m_slave;
};

class CallerIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetSettingsFolder(dir.path());
    CallerIdDevice::SetSettingsAppName(kCallerApp);
    ASSERT_FALSE(pty.slavePath().isEmpty());
  }
  void TearDown() override {
    CallerIdDevice::SetSettingsAppName(QString());
    SetSettingsFolder(QString());
  }
  void mapPort(int n, const QString& path) {
    SaveSetting(kCallerApp, QStringLiteral("Config"), QStringLiteral("CallerIdDevice%1").arg(n),
                path);
  }
  // Runs the event loop until `count` calls have come in; it waits for the
  // device's events and does not poll.
  static void waitForCalls(QSignalSpy& spy, int count) {
    while (spy.count() < count) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  QTemporaryDir dir;
  Pty pty;
};

TEST_F(CallerIdTest, PortNamesMapToDevicePaths) {
  mapPort(2, QStringLiteral("/dev/pts/5"));
  EXPECT_EQ(CallerIdDevice::DevicePathFor(QStringLiteral("COM1")), QStringLiteral("/dev/ttyUSB0"));
  EXPECT_EQ(CallerIdDevice::DevicePathFor(QStringLiteral("com3")), QStringLiteral("/dev/ttyUSB2"));
  EXPECT_EQ(CallerIdDevice::DevicePathFor(QStringLiteral("COM2")), QStringLiteral("/dev/pts/5"));
  for (const char* bad : {"COM0", "COM", "COMx", "LPT1", ""})
    EXPECT_EQ(CallerIdDevice::DevicePathFor(QString::fromLatin1(bad)), QString()) << bad;
}

// A port left at its default place with nothing attached there is "no
// device", which start-up passes over quietly; a device path the user set
// that cannot be opened is a failure worth a message.
TEST_F(CallerIdTest, MissingDefaultDeviceIsNoDeviceButAMissingConfiguredOneFails) {
  CallerIdDevice device(0);
  if (!QFileInfo::exists(CallerIdDevice::DevicePathFor(QStringLiteral("COM9")))) {
    EXPECT_EQ(device.PortOpen(QStringLiteral("COM9")), CallerIdDevice::kPortNoDevice);
  }
  mapPort(9, dir.filePath(QStringLiteral("no-such-tty")));
  EXPECT_EQ(device.PortOpen(QStringLiteral("COM9")), CallerIdDevice::kPortOpenFailed);
  EXPECT_FALSE(device.IsPortOpen());
}

TEST_F(CallerIdTest, LinesFromTheDeviceBecomeCalls) {
  mapPort(1, pty.slavePath());
  CallerIdDevice device(1);
  ASSERT_EQ(device.PortOpen(QStringLiteral("COM1"), QString()), 0);
  ASSERT_TRUE(device.IsPortOpen());
  QSignalSpy spy(&device, &CallerIdDevice::CallReceived);

  // Blank lines give nothing; a number split over two writes is one call;
  // two numbers in one write are two; the device's own messages are kind 0.
  pty.send("\r\n\r\n0212345678\r");
  pty.send("02-123-");
  pty.send("4567\r\n  010 1234 5678 \n");
  pty.send("RING\r(031)555-0101\n");
  waitForCalls(spy, 5);

  const QList<std::tuple<int, int, QString>> expected = {
      {1, 1, QStringLiteral("0212345678")},    {1, 1, QStringLiteral("02-123-4567")},
      {1, 1, QStringLiteral("010 1234 5678")}, {1, 0, QStringLiteral("RING")},
      {1, 1, QStringLiteral("(031)555-0101")},
  };
  ASSERT_EQ(spy.count(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(spy.at(i).at(0).toInt(), std::get<0>(expected[i])) << i;
    EXPECT_EQ(spy.at(i).at(1).toInt(), std::get<1>(expected[i])) << i;
    EXPECT_EQ(spy.at(i).at(2).toString(), std::get<2>(expected[i])) << i;
  }

  EXPECT_EQ(device.PortClose(QStringLiteral("COM1"), QString()), 0);
  EXPECT_FALSE(device.IsPortOpen());
}

TEST_F(CallerIdTest, NoiseWithoutLineEndIsDropped) {
  mapPort(1, pty.slavePath());
  CallerIdDevice device(0);
  ASSERT_EQ(device.PortOpen(QStringLiteral("COM1")), 0);
  QSignalSpy spy(&device, &CallerIdDevice::CallReceived);
  // However the noise is split into reads, no part of it becomes a call:
  // the first call to come is the number after it.
  pty.send(QByteArray(200, '7'));
  pty.send(QByteArray(100, '7'));
  pty.send("\r0311234567\r");
  waitForCalls(spy, 1);
  EXPECT_EQ(spy.first().at(2).toString(), QStringLiteral("0311234567"));
}

TEST_F(CallerIdTest, FailuresGiveANonZeroResult) {
  mapPort(1, dir.filePath(QStringLiteral("no-such-device")));
  mapPort(2, pty.slavePath());
  CallerIdDevice device(0);

  EXPECT_NE(device.PortOpen(QStringLiteral("COM1")), 0);  // missing device
  EXPECT_NE(device.PortOpen(QStringLiteral("LPT1")), 0);  // not a port name
  EXPECT_NE(device.PortOpen(QStringLiteral("COM2"), QStringLiteral("9600,x,8,1")), 0);
  EXPECT_FALSE(device.IsPortOpen());
  EXPECT_NE(device.PortClose(QStringLiteral("COM2")), 0);  // nothing open

  EXPECT_EQ(device.PortOpen(QStringLiteral("COM2"), QStringLiteral("1200,n,8,1")), 0);
  EXPECT_NE(device.PortOpen(QStringLiteral("COM2")), 0);  // already open
  EXPECT_TRUE(device.IsPortOpen());
}

}  // namespace
