#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#ifdef Q_OS_WIN
#include <QLockFile>
#else
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

const QByteArray kActivate = "activate\n";

QString currentUser()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("USERDOMAIN") + QLatin1Char('\\') + qEnvironmentVariable("USERNAME");
#else
    return QString::number(::getuid());
#endif
}

// Short, and made of characters valid in a socket file or pipe name.
QString nameFor(const QString& title)
{
    const QByteArray hash = QCryptographicHash::hash(
        (title + QChar(0) + currentUser()).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("talveran-") + QString::fromLatin1(hash.toHex().left(24));
}

#ifdef Q_OS_WIN
using StartLock = QLockFile;
#else
// An advisory lock, held while the file is open and dropped by the system when
// the process ends, so a crashed start leaves nothing stale and nothing is
// written or synced to disk. The file stays: removing it could let two starts
// lock two different files.
class StartLock {
public:
    explicit StartLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
    }
    ~StartLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    bool tryLock(int timeoutMs)
    {
        if (m_fd < 0)
            return false;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited.elapsed() >= timeoutMs)
                return false;
            QThread::msleep(5);
        }
    }
    void unlock() { ::flock(m_fd, LOCK_UN); }

private:
    int m_fd;
};
#endif

} // namespace

SingleInstance::SingleInstance(const QString& title, QObject* parent)
    : QObject(parent), m_name(nameFor(title))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (m_server && m_server->isListening())
        return true;

    // Two starts at the same moment must not both find no server and then
    // remove each other's socket.
    StartLock lock(QDir::temp().filePath(m_name + QStringLiteral(".lock")));
#ifdef Q_OS_WIN
    lock.setStaleLockTime(5000);
#endif
    const bool locked = lock.tryLock(3000);

    {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(1000)) {
            socket.write(kActivate);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            return false;
        }
    }

    // Nothing answered: a socket file left by a crashed instance is stale.
    QLocalServer::removeServer(m_name);
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    }
    // Should listening fail, this start still runs: ending silently with no
    // window anywhere would be worse than a second one.
    m_server->listen(m_name);
    if (locked)
        lock.unlock();
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readMessages = [this, socket] {
            QByteArray buffer = socket->property("talveranBuffer").toByteArray();
            buffer += socket->readAll();
            qsizetype end;
            while ((end = buffer.indexOf('\n')) >= 0) {
                const QByteArray line = buffer.left(end + 1);
                buffer.remove(0, end + 1);
                if (line == kActivate)
                    emit activationRequested();
            }
            socket->setProperty("talveranBuffer", buffer);
        };
        connect(socket, &QLocalSocket::readyRead, this, readMessages);
        // A message may have arrived before the connection was taken.
        if (socket->bytesAvailable() > 0)
            readMessages();
    }
}

void bringToFront(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform
