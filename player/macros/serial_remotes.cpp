/*
 * Drives the serial ports behind the port macro commands. Six listen ports are created at
 * construction, each adding what it reads to its 1-based buffer in ComDataBuffers, and one more
 * port serves the modem commands. Each command runs as a series of steps through trapErrors under
 * kRoutine, so a step that throws is logged and the next step still runs. applyComSettingsText
 * parses a settings text and applies it only when every field is valid.
 */
#include "player/macros/serial_remotes.h"

#include "common/error_log.h"
#include "common/routine_error.h"
#include "common/windows1252.h"
#include "player/macros/com_data_buffers.h"
#include "player/macros/com_data_text.h"
#include "player/models/player_settings.h"

namespace zarvo {
namespace {

// The serial-port control's own error numbers, kept so a log line reads the same.
constexpr int kInvalidPortNumber = 8002;
constexpr int kPortOpenFailed = 8005;
constexpr int kPortNotOpen = 8018;
constexpr int kInvalidPropertyValue = 380;

[[noreturn]] void invalidSettings(const QString& settings)
{
    throw RoutineError(QStringLiteral("Invalid property value ") + settings, kInvalidPropertyValue);
}

} // namespace

void applyComSettingsText(QSerialPort& serial, const QString& settings)
{
    // All four fields are parsed before the port is touched, so a bad text throws with the port
    // unchanged; "9600,n,8,1" gives 9600 baud, no parity, 8 data bits and one stop bit.
    const QStringList parts = settings.split(QLatin1Char(','));
    if (parts.size() != 4)
        invalidSettings(settings);
    bool ok = false;
    const int speed = parts[0].trimmed().toInt(&ok);
    if (!ok || speed <= 0)
        invalidSettings(settings);
    // Parity letters match in either case, but the stop bits, after trimming, must be exactly "1",
    // "1.5" or "2".
    const QString parityText = parts[1].trimmed().toUpper();
    QSerialPort::Parity parity = QSerialPort::NoParity;
    if (parityText == QLatin1String("E"))
        parity = QSerialPort::EvenParity;
    else if (parityText == QLatin1String("O"))
        parity = QSerialPort::OddParity;
    else if (parityText == QLatin1String("M"))
        parity = QSerialPort::MarkParity;
    else if (parityText == QLatin1String("S"))
        parity = QSerialPort::SpaceParity;
    else if (parityText != QLatin1String("N"))
        invalidSettings(settings);
    const int dataBits = parts[2].trimmed().toInt(&ok);
    // The count, 5 to 8, is cast straight to QSerialPort::DataBits, whose values are the bit
    // counts.
    if (!ok || dataBits < 5 || dataBits > 8)
        invalidSettings(settings);
    const QString stopText = parts[3].trimmed();
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    if (stopText == QLatin1String("2"))
        stopBits = QSerialPort::TwoStop;
    else if (stopText == QLatin1String("1.5"))
        stopBits = QSerialPort::OneAndHalfStop;
    else if (stopText != QLatin1String("1"))
        invalidSettings(settings);
    serial.setBaudRate(speed);
    serial.setParity(parity);
    serial.setDataBits(QSerialPort::DataBits(dataBits));
    serial.setStopBits(stopBits);
    serial.setFlowControl(QSerialPort::NoFlowControl);
}

SerialRemotes::SerialRemotes(Services services, QObject* parent) : QObject(parent), services_(std::move(services))
{
    for (int index = 0; index < kListenPorts; ++index) {
        listenCom_[size_t(index)] = std::make_unique<QSerialPort>();
        QSerialPort* serial = listenCom_[size_t(index)].get();
        // Every character received goes to its port's buffer; the other notifications
        // (send buffer empty, line changes, errors) are of no use to a macro.
        connect(serial, &QSerialPort::readyRead, this,
                [this, serial, port = index + 1] { services_.buffers.append(port, comDataText(serial->readAll())); });
    }
    modem_ = std::make_unique<QSerialPort>();
}

SerialRemotes::~SerialRemotes() = default;

QString SerialRemotes::devicePath(int port) const
{
    const auto& devices = services_.settings.values().comPortDevices;
    // COM k maps to entry k of comPortDevices; port 3 with only two entries gives /dev/ttyS2.
    if (port >= 1 && port <= int(devices.size()))
        return devices[size_t(port - 1)];
    // A port without a setting of its own follows the same naming.
    return QStringLiteral("/dev/ttyS") + QString::number(port - 1);
}

void SerialRemotes::step(const std::function<void()>& work) const
{
    // trapErrors gets the log and kRoutine, so a failing step becomes a log line rather than
    // ending the command.
    trapErrors(services_.errorLog, kRoutine, work);
}

void SerialRemotes::selectPort(QSerialPort& serial, int port) const
{
    serial.setPortName(devicePath(port));
}

void SerialRemotes::openPort(QSerialPort& serial) const
{
    // A port that is already open is an error, so callers close it first.
    if (serial.isOpen())
        throw RoutineError(QStringLiteral("Port already open ") + serial.portName(), kPortOpenFailed);
    if (!serial.open(QIODevice::ReadWrite))
        throw RoutineError(QStringLiteral("Can't open ") + serial.portName() + QStringLiteral(": ") + serial.errorString(),
                           kPortOpenFailed);
}

void SerialRemotes::writeTo(QSerialPort& serial, const QByteArray& bytes) const
{
    if (!serial.isOpen())
        throw RoutineError(QStringLiteral("Operation valid only when the port is open ") + serial.portName(), kPortNotOpen);
    // A short write counts as a failure and is reported with the 8018 code.
    if (serial.write(bytes) != bytes.size())
        throw RoutineError(QStringLiteral("Can't write to ") + serial.portName() + QStringLiteral(": ")
                               + serial.errorString(),
                           kPortNotOpen);
    // Out now rather than when the event loop next runs, so a close right after the
    // command loses nothing.
    serial.flush();
}

bool SerialRemotes::isOpen(int port) const
{
    // Numbers outside 1 to 6 read as closed rather than failing.
    return port >= 1 && port <= kListenPorts && listenCom_[size_t(port - 1)]->isOpen();
}

void SerialRemotes::initializeComPort(int port, const QString& speed)
{
    // An out-of-range port number does nothing and logs nothing.
    if (port < 1 || port > kListenPorts)
        return;
    QSerialPort& serial = *listenCom_[size_t(port - 1)];
    // Each step is trapped on its own: if the settings text is refused, the port still opens with
    // its earlier settings, and RTS is set only on a port that did open.
    step([&] { serial.close(); });
    step([&] { selectPort(serial, port); });
    step([&] { applyComSettingsText(serial, comPortSettingsText(speed)); });
    step([&] { openPort(serial); });
    // A device without modem lines (a pseudo-terminal, some USB adapters) refuses RTS
    // and works without it.
    step([&] {
        if (serial.isOpen())
            serial.setRequestToSend(true);
    });
}

void SerialRemotes::closeComPort(int port)
{
    if (port < 1 || port > kListenPorts)
        return;
    QSerialPort& serial = *listenCom_[size_t(port - 1)];
    step([&] { serial.close(); });
    // After closing, the port is pointed at the current device setting, so a changed COM_PORT_k
    // takes effect at the next open.
    step([&] { selectPort(serial, port); });
}

void SerialRemotes::sendComData(int port, const QString& data)
{
    step([&] {
        // Port 0 or below sends nothing; above 6 logs error 8002; a listen port that is not open
        // fails in writeTo with 8018.
        if (port <= 0)
            return;
        if (port > kListenPorts)
            throw RoutineError(QStringLiteral("Invalid port number %1").arg(port), kInvalidPortNumber);
        writeTo(*listenCom_[size_t(port - 1)], convert_to_string(data));
    });
}

void SerialRemotes::modemCommand(int port, const QString& speed, const QByteArray& command)
{
    // The one modem port is reused for every command: closed, moved to COMk, opened and then set,
    // so each command reopens it, even on the same port.
    step([&] { modem_->close(); });
    step([&] { selectPort(*modem_, port); });
    step([&] { openPort(*modem_); });
    step([&] { applyComSettingsText(*modem_, comPortSettingsText(speed)); });
    step([&] { writeTo(*modem_, command + "\r\n"); });
}

void SerialRemotes::modemDial(int port, const QString& speed, const QString& number)
{
    // The number is trimmed and encoded as Windows-1252: " 5551234 " becomes ATD5551234, then CR
    // LF.
    modemCommand(port, speed, QByteArrayLiteral("ATD") + encodeWindows1252(number.trimmed()));
}

void SerialRemotes::modemHangup(int port, const QString& speed)
{
    modemCommand(port, speed, QByteArrayLiteral("ATH"));
}

} // namespace zarvo
