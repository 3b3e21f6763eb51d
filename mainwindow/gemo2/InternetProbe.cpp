/*
 * Maps the platform's reachability report onto 1, -1 or 0; with no backend loaded nothing is
 * known, so the answer is 0.
 */
#include "mainwindow/gemo2/InternetProbe.h"

#include <QNetworkInformation>

namespace gemo {

int probeInternetConnection() {
    if (!QNetworkInformation::loadDefaultBackend()) return 0;
    switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Online: return 1;
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site: return -1;
    default: return 0;
    }
}

}  // namespace gemo
