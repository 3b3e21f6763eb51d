#pragma once
// What the update check asks of the desktop: the connection state, today's
// date, handing a package to the software installer and ending the program.
// The program uses the real ones; tests put their own in place.
#include <QDate>
#include <QString>
#include <functional>

namespace gemo {

// Connection states: 1 connected. There is no dialing here, so the only
// other state that counts is "not connected".
inline constexpr int kConnected = 1;

struct UpdateHooks {
    std::function<int()> connectionState;
    std::function<QDate()> today;
    // Opens the verified package with the desktop's software installer;
    // false when no program could be started.
    std::function<bool(const QString& packagePath)> installPackage;
    // Ends the program at once (its windows are already hidden).
    std::function<void()> endProgram;
};

UpdateHooks& updateHooks();
void resetUpdateHooks();

// The state Qt's network information reports: 1 online; 0 disconnected or
// only a local network. Without a backend the machine counts as online.
int systemConnectionState();

}  // namespace gemo
