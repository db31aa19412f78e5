#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace zd {

// The line settings of the scale's port. Only the name is kept between weighings; the
// rest is what the scale speaks unless the settings dialog changes it for one weighing.
struct TTeraziAyarlari {
    QString port = QStringLiteral("COM3");
    qint32 baudRate = QSerialPort::Baud9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
};

// The device a stored port name opens: "COMn" (as a Windows site stored it) is the n-th
// serial line /dev/ttyS(n-1); anything else is a device name or path.
QString TeraziPortDevice(const QString& name);

// One batch of characters received from the scale.
struct TTeraziOkuma {
    enum Kind { Ignored, Weight, Invalid };
    Kind kind = Ignored;
    double value = 0;
    QString text;  // the kept characters, with the screen's decimal separator
};

// Only a batch starting with "+" carries a weight: its digits and separators are kept in
// order, every "," and "." read as the decimal separator.
TTeraziOkuma ParseTeraziBatch(const QByteArray& batch);

// The scale's serial port: opened with the settings, every received batch handed on.
class TTeraziPort : public QObject {
    Q_OBJECT
public:
    explicit TTeraziPort(QObject* parent = nullptr);

    TTeraziAyarlari ayarlar;

    bool IsOpen() const { return m_port.isOpen(); }
    // Opens the port with the settings; an open port stays as it is. False with the
    // reason in `error`.
    bool Open(QString* error);
    void Close();

signals:
    void BatchReceived(const QByteArray& batch);

private:
    QSerialPort m_port;
};

}  // namespace zd
