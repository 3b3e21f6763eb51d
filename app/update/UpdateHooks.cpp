/*
 * Supplies the real desktop actions that the update check calls through updateHooks(): the
 * connection state from Qt's network information, today's date, opening a package with the
 * desktop's handler for it, and ending the event loop. The hooks are a single static record, so
 * tests can replace its fields and resetUpdateHooks() can put the real ones back.
 */
#include "app/update/UpdateHooks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QNetworkInformation>
#include <QUrl>

namespace gemo {

namespace {

UpdateHooks realHooks() {
    UpdateHooks h;
    h.connectionState = systemConnectionState;
    h.today = [] { return QDate::currentDate(); };
    // The package is opened as a local file with whatever program the desktop uses for it. The
    // call returns false when nothing could be started.
    h.installPackage = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    h.endProgram = [] { QCoreApplication::exit(0); };
    return h;
}

}  // namespace

UpdateHooks& updateHooks() {
    // This is initialised on first use and shared by every caller, so a replaced field stays in
    // place until resetUpdateHooks().
    static UpdateHooks hooks = realHooks();
    return hooks;
}

void resetUpdateHooks() { updateHooks() = realHooks(); }

int systemConnectionState() {
    QNetworkInformation* info = QNetworkInformation::instance();
    // The default backend is loaded only once no instance exists. Without any backend, the machine
    // counts as connected.
    if (!info && QNetworkInformation::loadDefaultBackend()) info = QNetworkInformation::instance();
    if (!info) return kConnected;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    // A network that reaches only the local machine or the local site counts as not connected.
    case QNetworkInformation::Reachability::Site: return 0;
    default: return kConnected;  // online, or the backend cannot tell
    }
}

}  // namespace gemo
