#pragma once
// What Skeinwright does at start-up besides showing its windows: where the
// catalogue file is and the warning about editing it.
#include <QString>

#include "yarneditor/ModalRunner.h"

class QWidget;

namespace gemo {

inline constexpr const char* kSkeinwrightTitle = "Skeinwright";
// The splash stays at least this long.
inline constexpr int kSkeinwrightSplashMs = 2000;

// "Settings" / AvailFile; by default the catalogue in the per-user data folder.
QString catalogueFileSetting();

// The start-up warning unless the user switched it off; true when shown.
bool showStartupMessage(const ModalRunner& run, QWidget* parent = nullptr);

}  // namespace gemo
