#pragma once
// One running instance per application title and user. The first start
// listens on a local socket; a second start connects, asks the first to come
// to the front and then exits.
#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& title, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first instance (it now owns the name).
    // False when another instance runs: that one has been told to activate.
    // A stale name left by a crashed instance is taken over.
    bool claim();

    // The local socket name for the title and the current user.
    QString serverName() const { return m_name; }

signals:
    // Emitted in the first instance when a later start asked it to come forward.
    void activationRequested();

private:
    void acceptConnections();

    QString m_name;
    QLocalServer* m_server = nullptr;
};

// Restores a minimised window (keeping it maximised if it was), else raises
// it; either way it is shown, raised and made active.
void bringToFront(QWidget* window);

} // namespace platform
