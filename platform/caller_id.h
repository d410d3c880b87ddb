#pragma once

#include <QObject>
#include <QString>
#include <memory>

// A caller-ID device on a serial port. Each line the device sends, ended by
// CR or LF, is one message: a line of digits (with the usual separators such
// as '-') is an incoming number, reported as kind 1 with the text as received
// less surrounding blanks; any other line is reported as kind 0, which the
// program ignores. Port names are the program's ("COM1"); the device path of
// each comes from the settings store ("Config"/"CallerIdDevice<N>" under the
// application name set with SetSettingsAppName), default /dev/ttyUSB<N-1>:
// caller-ID boxes come with USB serial adapters, and the legacy /dev/ttyS*
// nodes exist on every machine whether a device hangs there or not. A
// default device that is not there means no device is attached
// (kPortNoDevice), which the program passes over without a message.
class CallerIdDevice : public QObject {
  Q_OBJECT
 public:
  // Results of PortOpen and PortClose.
  enum PortResult {
    kPortOk = 0,
    kPortUnknownName = 1,  // not a "COM<N>" name, N from 1
    kPortBadSettings = 2,  // the line settings text cannot be read
    kPortOpenFailed = 3,   // the device is missing, busy or not allowed
    kPortAlreadyOpen = 4,
    kPortNotOpen = 5,
    kPortNoDevice = 6,  // no device attached at the default path: nothing to open
  };

  explicit CallerIdDevice(int index, QObject* parent = nullptr);
  ~CallerIdDevice() override;

  // 0 when done, another number (PortResult) when the port could not be
  // opened/closed. `settings` is "baud,parity,data bits,stop bits"
  // ("9600,n,8,1", the default when empty).
  int PortOpen(const QString& portName, const QString& settings = QString());
  // Closes the port this device has open.
  int PortClose(const QString& portName, const QString& settings = QString());
  bool IsPortOpen() const;
  int index() const { return m_index; }

  // The device path a port name stands for; empty for a name that is not "COM<N>".
  static QString DevicePathFor(const QString& portName);
  // True when the settings name a device path for the port.
  static bool HasConfiguredDevice(const QString& portName);
  // The application name whose settings hold the device paths (g_sAppName);
  // the start-up sets it once the name is known.
  static void SetSettingsAppName(const QString& appName);

 signals:
  void CallReceived(int index, int kind, const QString& text);

 private:
  void readDevice();
  void takeLine(const QByteArray& line);

  int m_index;
  struct Impl;
  std::unique_ptr<Impl> d;
};
