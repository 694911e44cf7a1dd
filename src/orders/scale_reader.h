#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSerialPort;

namespace jux {

// The weighing scale's serial line, reduced to what a reading needs, so that
// a test can feed the bytes a scale would send.
class ScalePort
{
public:
    virtual ~ScalePort() = default;
    // Drops the connection if there is one and connects to `portName` again.
    virtual bool reconnect(const QString &portName) = 0;
    // Up to `maxBytes` bytes, waiting at most `timeoutMs` for the first of
    // them; empty when nothing came in time.
    virtual QByteArray read(int maxBytes, int timeoutMs) = 0;
    virtual QString errorString() const = 0;
};

// The scale on a serial port: 9600 baud, 8 data bits, no parity, one stop
// bit, no flow control, DTR and RTS off. The port stays open between readings.
class SerialScalePort : public ScalePort
{
public:
    SerialScalePort();
    ~SerialScalePort() override;
    bool reconnect(const QString &portName) override;
    QByteArray read(int maxBytes, int timeoutMs) override;
    QString errorString() const override;

private:
    std::unique_ptr<QSerialPort> m_port;
};

// Longest reading taken from the scale, and the longest pause between two
// of its characters before the reading counts as complete.
constexpr int kScaleReadingLength = 15;
constexpr int kScaleCharTimeoutMs = 4000;

// One reading: reconnects to `portName` and collects characters until there
// are `maxChars` of them or the scale pauses longer than `charTimeoutMs`.
// A port that cannot be opened gives an empty reading.
QByteArray readScale(ScalePort &port, const QString &portName, int maxChars = kScaleReadingLength,
                     int charTimeoutMs = kScaleCharTimeoutMs);

// The weight in a reading: characters 3 to 7. A short reading gives a short
// or empty text, which the add then rejects as no number.
QString scaleQuantity(const QByteArray &reading);

} // namespace jux
