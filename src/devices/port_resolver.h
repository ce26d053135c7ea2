#pragma once

#include <QString>

namespace station {

// What a port name of the station's settings (a Windows name such as COM3, LPT1, \\host\queue)
// stands for on this machine. Every device and printer of the station goes through here.
enum class PortKind
{
    None,    // empty name
    Serial,  // a serial line: COMn, or a name the map file points at a device for COMn
    Device,  // a device or a file written as it is: a printer device (LPTn), any path
    Queue,   // a spooler (CUPS) queue; an empty target is the default printer
    Invalid, // means nothing here (a drive path, COM0, a name no queue can have)
};

struct ResolvedPort
{
    PortKind kind = PortKind::None;
    QString name;        // the name as the station knows it: upper-cased, unless it is a path
    QString target;      // the device or file path, or the queue name
    QString host;        // a share's host (\\host\queue); empty otherwise
    bool mapped = false; // the map file named it
};

// The map file that names ports: the environment variable STATION_PORTS, else "ports.map" in the
// folder of the station's settings file (beside pesagemabate.ini, see installationSettingsPath()).
// One port a line, NAME=target, names compared without regard to case; '#' and ';' start comments:
//
//   COM3=/dev/ttyUSB0          a scale on a USB serial adapter
//   COM1=/tmp/sim/pty-link     a pseudo-terminal of a simulator
//   LPT1=/dev/usb/lp1
//   ETIQUETA=zebra_expedicao   a name for a CUPS queue
//
// A target is resolved by the rules below (a path, COMn, LPTn, a share, a queue name). The file is
// read on every resolution, so a change applies to the next port opened.
QString portMapPath();

// The rules without a map entry, in order:
//   "\\.\NAME" and a trailing ':' name the same port as NAME;
//   COMn (n >= 1)          → Serial, /dev/ttyS(n-1);
//   LPTn (n >= 1)          → Device, /dev/usb/lp(n-1) when that exists, else /dev/lp(n-1);
//   a path (holds a '/')   → Device, the path as written;
//   PRN, TSPRN             → Queue, the default printer;
//   \\host\queue           → Queue, the share's queue name, with its host;
//   a valid queue name     → Queue;
//   anything else          → Invalid.
ResolvedPort resolvePort(const QString& name);

// Whether a port name is a path of this machine (never upper-cased, used as written).
bool isDevicePath(const QString& name);

// Whether a port of this kind can be opened as a serial line.
inline bool isSerialCapable(PortKind kind)
{
    return kind == PortKind::Serial || kind == PortKind::Device;
}

} // namespace station
