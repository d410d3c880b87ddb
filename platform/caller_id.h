#pragma once

#include <QObject>
#include <QString>
#include <memory>

// A caller-ID device on a serial port. Each line of digits the device sends
// is an incoming number, reported as kind 1. Port names are the program's
// ("COM1"); the device path of each comes from the settings store
// ("Config"/"CallerIdDevice<N>", default /dev/ttyS<N-1>).
class CallerIdDevice : public QObject {
  Q_OBJECT
 public:
  explicit CallerIdDevice(int index, QObject* parent = nullptr);
  ~CallerIdDevice() override;

  // 0 when done, another number when the port could not be opened/closed.
  int PortOpen(const QString& portName, const QString& settings = QString());
  int PortClose(const QString& portName, const QString& settings = QString());
  bool IsPortOpen() const;
  int index() const { return m_index; }

  // The device path a port name stands for.
  static QString DevicePathFor(const QString& portName);

 signals:
  void CallReceived(int index, int kind, const QString& text);

 private:
  int m_index;
  struct Impl;
  std::unique_ptr<Impl> d;
};
