/*
 * Talks to a scale over a serial port and turns what it sends into numbers. TTeraziPort opens the
 * port from its settings and emits the received bytes unparsed; the receiver passes them to
 * ParseTeraziBatch, which sorts them into ignored, weight or invalid.
 */
#include "documents/terazi.h"

#include "platform/text/numbertext.h"

#include <QRegularExpression>

namespace zd {

namespace {

constexpr QChar kDecimal = QLatin1Char(',');

QString OpenErrorText(const QString& name, const QSerialPort& port)
{
    const QString head = QStringLiteral("Terazi portu açılamadı (") + name + QStringLiteral("): ");
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        return head + QStringLiteral("Port bulunamadı.");
    case QSerialPort::PermissionError:
        return head + QStringLiteral("Port başka bir program tarafından kullanılıyor ya da erişim izni yok.");
    default:
        return head + port.errorString();
    }
}

}  // namespace

QString TeraziPortDevice(const QString& name)
{
    // "COM3" becomes /dev/ttyS2. "COM0" and "COM03" do not match, as the number may not start with
    // 0, and are returned as device names.
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(name.trimmed());
    if (match.hasMatch())
        return QStringLiteral("/dev/ttyS") + QString::number(match.captured(1).toInt() - 1);
    return name.trimmed();
}

TTeraziOkuma ParseTeraziBatch(const QByteArray& batch)
{
    TTeraziOkuma result;
    if (!batch.startsWith('+'))
        return result;
    // Signs, spaces and unit letters fall away here: "+ 1.250 kg" leaves "1,250".
    for (const char c : batch) {
        if (c >= '0' && c <= '9')
            result.text += QLatin1Char(c);
        else if (c == ',' || c == '.')
            result.text += kDecimal;
    }
    result.kind = TryStrToFloat(result.text, &result.value, kDecimal) ? TTeraziOkuma::Weight : TTeraziOkuma::Invalid;
    return result;
}

TTeraziPort::TTeraziPort(QObject* parent) : QObject(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, [this] { emit BatchReceived(m_port.readAll()); });
}

bool TTeraziPort::Open(QString* error)
{
    // Changed settings therefore take effect only after a Close.
    if (m_port.isOpen())
        return true;
    m_port.setPortName(TeraziPortDevice(ayarlar.port));
    m_port.setBaudRate(ayarlar.baudRate);
    m_port.setDataBits(ayarlar.dataBits);
    m_port.setParity(ayarlar.parity);
    m_port.setStopBits(ayarlar.stopBits);
    m_port.setFlowControl(ayarlar.flowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        if (error)
            *error = OpenErrorText(ayarlar.port, m_port);
        return false;
    }
    // A line without modem signals (a pseudo-terminal, some adapters) refuses these; the
    // scale does not need them.
    m_port.setDataTerminalReady(false);
    m_port.setRequestToSend(false);
    // Drops the error a refused signal leaves behind, so that a later look at the port's error
    // does not find it.
    m_port.clearError();
    return true;
}

void TTeraziPort::Close()
{
    if (m_port.isOpen())
        m_port.close();
}

}  // namespace zd
