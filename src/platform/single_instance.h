#pragma once
// One running instance per application title and user. The first start
// listens; a second start asks the first to come to the front and then exits.
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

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

signals:
    // Emitted in the first instance when a later start asked it to come forward.
    void activationRequested();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace platform

class QWidget;
namespace platform {
// Restores a minimised window, else raises it and makes it active.
void bringToFront(QWidget* window);
}
