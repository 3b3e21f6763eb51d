#pragma once
// Where the update check keeps its settings (per user, section "Options"):
// the server's address, how often to check and the date of the last check.
#include <QDate>
#include <QString>

namespace gemo {

inline constexpr const char* kUpdateSection = "Options";

// The update server's address ("UpdateURL"), empty until one is set.
QString updateServerAddress();
// The version file on the server: the address with "/support/currentversions.txt".
QString versionFileUrl(const QString& serverAddress);

// "UpdateInterval" in days as stored, or empty when it was never set.
QString storedUpdateInterval();
void storeUpdateInterval(int days);

// "LastUpdate": the day as "mm/dd/yyyy".
QString checkDateText(QDate day);
QString storedCheckDate();
void recordCheckDate(QDate today);

// Which automatic check is due at start: 0 none, 1 the first check (no
// interval was ever stored), 2 the scheduled check ("UpdateInterval" days or
// more since "LastUpdate", or no readable date, or one in the future).
// Nothing is due without a server address or with an interval of 0 ("Never").
int dueUpdateCheck(const QString& serverAddress, const QString& interval, const QString& lastUpdate, QDate today);

}  // namespace gemo
