#pragma once
// Values the whole program shares and the windows hand to each other.
#include <QByteArray>
#include <QString>

namespace core {

struct ProgramState {
    // Set once at start-up by the main window's creation handler.
    QString DriveRoot;
    QString DataRoot;
    QString ProgramDir;

    // Unit last selected in the main text window.
    quint16 CurrentUnit = 1;
    // A jump request from the dictionary to the main text window.
    int JumpUnit = 0;
    int JumpPage = 0;
    bool JumpPending = false;
    // Topic the topic index is to show: a main-topic number, maybe "-" and more.
    QByteArray TopicAddress;
};

ProgramState& state();

// The application title; also how a second start finds the running one.
inline constexpr const char* kApplicationTitle = "THE ENCYCLOPEDIC TALVERAN";

} // namespace core
