/*
 * Reads one weight from a serial scale. SerialScalePort owns a QSerialPort that reconnect replaces
 * and configures. readScale reconnects, then collects chunks until it has enough characters or a
 * read times out. scaleQuantity cuts the weight text out of the collected bytes.
 */
#include "orders/scale_reader.h"

#include <QSerialPort>

namespace jux {

SerialScalePort::SerialScalePort() = default;
SerialScalePort::~SerialScalePort() = default;

bool SerialScalePort::reconnect(const QString &portName)
{
    if (m_port && m_port->isOpen())
        m_port->close();
    // Each reconnect builds a fresh port object, so nothing from the previous port carries over.
    m_port = std::make_unique<QSerialPort>();
    m_port->setPortName(portName);
    // A failed open leaves an unopened port behind, so later reads return empty.
    if (!m_port->open(QIODevice::ReadWrite))
        return false;
    m_port->setBaudRate(QSerialPort::Baud9600);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    // Some scales take a raised DTR or RTS as a command to send.
    m_port->setDataTerminalReady(false);
    m_port->setRequestToSend(false);
    return true;
}

QByteArray SerialScalePort::read(int maxBytes, int timeoutMs)
{
    if (!m_port || !m_port->isOpen())
        return {};
    // Bytes already buffered are read without waiting.
    if (m_port->bytesAvailable() == 0 && !m_port->waitForReadyRead(timeoutMs))
        return {};
    return m_port->read(maxBytes);
}

QString SerialScalePort::errorString() const
{
    return m_port ? m_port->errorString() : QString();
}

QByteArray readScale(ScalePort &port, const QString &portName, int maxChars, int charTimeoutMs)
{
    QByteArray reading;
    if (!port.reconnect(portName))
        return reading;
    // With maxChars 15, chunks of 8 and 7 stop the loop at 15. A chunk of 8 followed by a timeout
    // returns those 8.
    while (reading.size() < maxChars) {
        const QByteArray chunk = port.read(maxChars - reading.size(), charTimeoutMs);
        if (chunk.isEmpty())
            break;
        reading += chunk;
    }
    return reading.left(maxChars);
}

QString scaleQuantity(const QByteArray &reading)
{
    // Takes the bytes at indices 2 to 6. A 4-byte reading gives only 2 characters.
    return QString::fromLatin1(reading.mid(2, 5));
}

} // namespace jux
