#include "platform/caller_id.h"

// Stand-in until the serial device is built.
struct CallerIdDevice::Impl {};
CallerIdDevice::CallerIdDevice(int index, QObject* parent) : QObject(parent), m_index(index) {}
CallerIdDevice::~CallerIdDevice() = default;
int CallerIdDevice::PortOpen(const QString&, const QString&) { return 1; }
int CallerIdDevice::PortClose(const QString&, const QString&) { return 1; }
bool CallerIdDevice::IsPortOpen() const { return false; }
QString CallerIdDevice::DevicePathFor(const QString&) { return QString(); }
