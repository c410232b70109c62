#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace zarvo {

class ComDataBuffers;
class ErrorLog;
class PlayerSettings;

// The serial ports of the port commands: Listen_com(0) to Listen_com(4) serve COM1 to
// COM5 (a sixth element exists and is never opened) and append what they receive to
// Com_data_buffer; MSComm(0) dials and hangs up the modem. COMk is the Linux device
// the setting COM_PORT_k names. Every port stays as the last command left it; a port
// that is missing or busy, or a write to a closed port, is an error log line under
// "Function Run_Macro_command", and the command goes on with its next step.
class SerialRemotes : public QObject
{
    Q_OBJECT
public:
    static constexpr int kListenPorts = 6;
    static inline const QString kRoutine = QStringLiteral("Function Run_Macro_command");

    struct Services
    {
        const ErrorLog& errorLog;
        const PlayerSettings& settings;
        ComDataBuffers& buffers;
    };

    explicit SerialRemotes(Services services, QObject* parent = nullptr);
    ~SerialRemotes() override;

    // "Initialize COM Port": closes COMk, sets "speed,n,8,1", switches RTS on, opens it.
    void initializeComPort(int port, const QString& speed);
    // "Close COM Port".
    void closeComPort(int port);
    // "Send Com Data": the data text as convert_to_string gives it, to COMk.
    void sendComData(int port, const QString& data);
    // "Modem Dial" and "Modem Hangup" on MSComm(0): it is closed, moved to COMk and
    // opened again (which also drops the modem-ready line), then "ATD" and the number,
    // or "ATH", and CR LF are written.
    void modemDial(int port, const QString& speed, const QString& number);
    void modemHangup(int port, const QString& speed);

    bool isOpen(int port) const;
    bool modemIsOpen() const { return modem_->isOpen(); }

private:
    QString devicePath(int port) const;
    void step(const std::function<void()>& work) const;
    void selectPort(QSerialPort& serial, int port) const;
    void openPort(QSerialPort& serial) const;
    void writeTo(QSerialPort& serial, const QByteArray& bytes) const;
    void modemCommand(int port, const QString& speed, const QByteArray& command);

    Services services_;
    std::array<std::unique_ptr<QSerialPort>, kListenPorts> listenCom_;
    std::unique_ptr<QSerialPort> modem_;
};

// Sets a port from a settings text "speed,parity,data bits,stop bits" such as
// "9600,n,8,1". A text it cannot take raises RoutineError (Invalid property value)
// and leaves the port's earlier settings.
void applyComSettingsText(QSerialPort& serial, const QString& settings);

} // namespace zarvo
