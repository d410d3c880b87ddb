/*
 * Reads caller ID lines from a serial device named by a "COMn" port name. PortOpen resolves the
 * name to a stored path, or else to /dev/ttyUSB(n-1), parses the "baud,parity,bits,stop" text and
 * opens the port read-only. readDevice collects the bytes, splits them at CR or LF and passes each
 * line to takeLine, which emits CallReceived with the device index and whether the line is a
 * number. Lines that are too long are discarded, and a resource error closes the port. Stored
 * paths are read only after SetSettingsAppName.
 */
#include "platform/caller_id.h"

#include <QFileInfo>

#include <QRegularExpression>
#include <QSerialPort>

#include "platform/settings_store.h"

namespace {

QString g_settingsAppName;

// A device that never ends its line is sending noise; what it sent is
// dropped rather than kept growing.
constexpr qsizetype kMaxLineBytes = 256;

struct LineSettings {
  qint32 baud = 9600;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::DataBits dataBits = QSerialPort::Data8;
  QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Blank text keeps the defaults 9600,n,8,1 and is accepted. Otherwise all four fields must be
// valid, e.g. "19200, E, 7, 2". On a false return, `out` may already hold the fields read before
// the bad one.
bool readLineSettings(const QString& text, LineSettings* out) {
  if (text.trimmed().isEmpty()) return true;
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 4) return false;
  bool ok = false;
  const int baud = parts[0].trimmed().toInt(&ok);
  if (!ok || baud <= 0) return false;
  out->baud = baud;

  const QString parity = parts[1].trimmed().toLower();
  if (parity == QLatin1String("n"))
    out->parity = QSerialPort::NoParity;
  else if (parity == QLatin1String("e"))
    out->parity = QSerialPort::EvenParity;
  else if (parity == QLatin1String("o"))
    out->parity = QSerialPort::OddParity;
  else if (parity == QLatin1String("m"))
    out->parity = QSerialPort::MarkParity;
  else if (parity == QLatin1String("s"))
    out->parity = QSerialPort::SpaceParity;
  else
    return false;

  const int bits = parts[2].trimmed().toInt(&ok);
  if (!ok || bits < 5 || bits > 8) return false;
  // Qt's DataBits enumerators equal their bit counts, 5 to 8.
  out->dataBits = static_cast<QSerialPort::DataBits>(bits);

  const QString stop = parts[3].trimmed();
  if (stop == QLatin1String("1"))
    out->stopBits = QSerialPort::OneStop;
  else if (stop == QLatin1String("1.5"))
    out->stopBits = QSerialPort::OneAndHalfStop;
  else if (stop == QLatin1String("2"))
    out->stopBits = QSerialPort::TwoStop;
  else
    return false;
  return true;
}

bool isNumberLine(const QString& line) {
  // A line is a number when it holds only digits, spaces, parentheses, plus signs, dots and
  // hyphens, with at least one digit: "(02) 555-1234" matches, while "PRIVATE" and "-" do not.
  static const QRegularExpression number(QStringLiteral("^[0-9()+.\\- ]*[0-9][0-9()+.\\- ]*$"));
  return number.match(line).hasMatch();
}

}  // namespace

struct CallerIdDevice::Impl {
  QSerialPort port;
  QByteArray pending;
  // Set after an over-long line was dropped: the rest of it, up to its line
  // end, is dropped too.
  bool skipToLineEnd = false;
};

CallerIdDevice::CallerIdDevice(int index, QObject* parent)
    : QObject(parent), m_index(index), d(std::make_unique<Impl>()) {
  connect(&d->port, &QSerialPort::readyRead, this, &CallerIdDevice::readDevice);
  connect(&d->port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
    // The device was unplugged (or the line hung up): the port is of no
    // more use, and IsPortOpen must say so.
    if (error == QSerialPort::ResourceError && d->port.isOpen()) d->port.close();
  });
}

CallerIdDevice::~CallerIdDevice() = default;

void CallerIdDevice::SetSettingsAppName(const QString& appName) { g_settingsAppName = appName; }

QString CallerIdDevice::DevicePathFor(const QString& portName) {
  static const QRegularExpression comName(QStringLiteral("^COM([0-9]+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = comName.match(portName.trimmed());
  if (!m.hasMatch()) return QString();
  const int n = m.captured(1).toInt();
  if (n < 1) return QString();
  // For example, COM3 becomes /dev/ttyUSB2, because COM numbers start at 1 and these devices start
  // at 0; COM0 was refused above.
  QString fallback = QStringLiteral("/dev/ttyUSB%1").arg(n - 1);
  // Without an application name no setting is read, so the fallback path is used.
  if (g_settingsAppName.isEmpty()) return fallback;
  const QString stored = GetSetting(g_settingsAppName, QStringLiteral("Config"),
                                    QStringLiteral("CallerIdDevice%1").arg(n))
                             .trimmed();
  return stored.isEmpty() ? fallback : stored;
}

bool CallerIdDevice::HasConfiguredDevice(const QString& portName) {
  static const QRegularExpression comName(QStringLiteral("^COM([0-9]+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = comName.match(portName.trimmed());
  // True only when a non-blank path is stored for the port; the fallback path does not count.
  if (!m.hasMatch() || g_settingsAppName.isEmpty()) return false;
  return !GetSetting(g_settingsAppName, QStringLiteral("Config"),
                     QStringLiteral("CallerIdDevice%1").arg(m.captured(1)))
              .trimmed()
              .isEmpty();
}

int CallerIdDevice::PortOpen(const QString& portName, const QString& settings) {
  if (d->port.isOpen()) return kPortAlreadyOpen;
  const QString path = DevicePathFor(portName);
  if (path.isEmpty()) return kPortUnknownName;
  // A stored path is opened without a check on the file; only the fallback path must already
  // exist.
  if (!HasConfiguredDevice(portName) && !QFileInfo::exists(path)) return kPortNoDevice;
  LineSettings line;
  if (!readLineSettings(settings, &line)) return kPortBadSettings;

  d->port.setPortName(path);
  d->port.setBaudRate(line.baud);
  d->port.setParity(line.parity);
  d->port.setDataBits(line.dataBits);
  d->port.setStopBits(line.stopBits);
  d->port.setFlowControl(QSerialPort::NoFlowControl);
  d->pending.clear();
  d->skipToLineEnd = false;
  if (!d->port.open(QIODevice::ReadOnly)) return kPortOpenFailed;
  return kPortOk;
}

int CallerIdDevice::PortClose(const QString&, const QString&) {
  if (!d->port.isOpen()) return kPortNotOpen;
  d->port.close();
  d->pending.clear();
  return kPortOk;
}

bool CallerIdDevice::IsPortOpen() const { return d->port.isOpen(); }

void CallerIdDevice::readDevice() {
  d->pending += d->port.readAll();
  for (;;) {
    qsizetype end = -1;
    // Finds the first CR or LF. A CRLF pair gives one line and then an empty one, which takeLine
    // drops.
    for (qsizetype i = 0; i < d->pending.size(); ++i) {
      if (d->pending[i] == '\r' || d->pending[i] == '\n') {
        end = i;
        break;
      }
    }
    if (end < 0) break;
    const QByteArray line = d->pending.left(end);
    d->pending.remove(0, end + 1);
    // A line longer than kMaxLineBytes is discarded, and so is the tail of a line whose start was
    // already dropped; in both cases the line after it is read normally.
    if (d->skipToLineEnd || line.size() > kMaxLineBytes)
      d->skipToLineEnd = false;
    else
      takeLine(line);
  }
  // If no line end has arrived and more than 256 bytes are pending, they are thrown away, and the
  // rest of that line is skipped when its end comes.
  if (d->pending.size() > kMaxLineBytes) {
    d->pending.clear();
    d->skipToLineEnd = true;
  }
}

void CallerIdDevice::takeLine(const QByteArray& line) {
  const QString text = QString::fromLatin1(line).trimmed();
  if (text.isEmpty()) return;
  // The second argument is 1 for a number line and 0 for any other text.
  emit CallReceived(m_index, isNumberLine(text) ? 1 : 0, text);
}
