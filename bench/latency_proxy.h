#pragma once

// A TCP proxy of our own between a terminal and the PostgreSQL server that
// holds every chunk of bytes for a set time in each direction, as a Wi-Fi
// hop does, and counts the round trips that pass it.
//
// A round trip is counted each time the server answers after the terminal
// has sent something: bytes from the terminal open a request, and the
// first bytes from the server after them close it. A statement prepared
// and run at once, a BEGIN or a COMMIT each cost one; several statements
// sent together and answered together cost one.
//
// The proxy runs its own event loop on a thread of its own, so that the
// terminal's blocking calls on the main thread go through it. A chunk is
// held by sleeping on that thread until its time has come; what arrives
// from the same side meanwhile belongs to the same burst and goes with it.
// The traffic of a database connection is a strict exchange of requests and
// answers, so the one thread never holds one direction up for the other.

#include <QEventLoop>
#include <QHostAddress>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace jux::bench {

class LatencyProxy
{
public:
    // Forwards connections made to port() to `host`:`port`, each direction
    // held `oneWay`.
    LatencyProxy(const QString &host, int port, std::chrono::microseconds oneWay)
        : m_host(host), m_port(port), m_delayUs(oneWay.count())
    {
        QSemaphore ready;
        m_thread.reset(QThread::create([this, &ready] { run(ready); }));
        m_thread->start();
        ready.acquire();
    }
    ~LatencyProxy()
    {
        QEventLoop *loop = m_loop.load();
        if (loop)
            QMetaObject::invokeMethod(loop, [loop] { loop->quit(); }, Qt::QueuedConnection);
        m_thread->wait();
    }
    LatencyProxy(const LatencyProxy &) = delete;
    LatencyProxy &operator=(const LatencyProxy &) = delete;

    int port() const { return m_listenPort.load(); }
    void setDelay(std::chrono::microseconds oneWay) { m_delayUs.store(oneWay.count()); }
    qint64 roundTrips() const { return m_roundTrips.load(); }

private:
    enum class Dir { None, ToServer, ToClient };

    struct Link
    {
        QTcpSocket *client = nullptr;
        QTcpSocket *server = nullptr;
        Dir last = Dir::None;
        bool busy = false;
    };

    void run(QSemaphore &ready)
    {
        QEventLoop loop;
        QTcpServer listener;
        listener.listen(QHostAddress::LocalHost, 0);
        m_listenPort.store(listener.serverPort());
        m_loop.store(&loop);
        QObject::connect(&listener, &QTcpServer::newConnection, &listener, [this, &listener] {
            while (QTcpSocket *client = listener.nextPendingConnection())
                accept(client);
        });
        ready.release();
        loop.exec();
        m_loop.store(nullptr);
    }

    void accept(QTcpSocket *client)
    {
        auto *server = new QTcpSocket(client);
        server->connectToHost(m_host, quint16(m_port));
        if (!server->waitForConnected(5000)) {
            client->deleteLater();
            return;
        }
        auto link = std::make_shared<Link>();
        link->client = client;
        link->server = server;
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, link] { pass(*link, Dir::ToServer); });
        QObject::connect(server, &QTcpSocket::readyRead, client, [this, link] { pass(*link, Dir::ToClient); });
        QObject::connect(client, &QTcpSocket::disconnected, client, [client] { client->deleteLater(); });
        QObject::connect(server, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        pass(*link, Dir::ToServer);
    }

    void pass(Link &link, Dir dir)
    {
        if (link.busy)
            return;   // the burst being held takes these bytes along
        QTcpSocket *from = dir == Dir::ToServer ? link.client : link.server;
        QTcpSocket *to = dir == Dir::ToServer ? link.server : link.client;
        QByteArray data = from->readAll();
        if (data.isEmpty())
            return;
        const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(m_delayUs.load());
        if (dir == Dir::ToClient && link.last == Dir::ToServer)
            m_roundTrips.fetch_add(1);
        link.last = dir;
        link.busy = true;
        std::this_thread::sleep_until(due);
        // What arrived while the burst was held goes with it.
        from->waitForReadyRead(0);
        data += from->readAll();
        link.busy = false;
        to->write(data);
        to->flush();
    }

    QString m_host;
    int m_port;
    std::atomic<qint64> m_delayUs;
    std::atomic<qint64> m_roundTrips{0};
    std::atomic<int> m_listenPort{0};
    std::atomic<QEventLoop *> m_loop{nullptr};
    std::unique_ptr<QThread> m_thread;
};

} // namespace jux::bench
