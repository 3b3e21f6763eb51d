#pragma once
// The buttons of the main toolbar and the stitch toolbar, keyed by upper-case
// words, with their tips and pictures.
#include <QIcon>
#include <QString>
#include <cstdint>
#include <span>

namespace gemo {

struct ToolButtonInfo {
    const char* key;
    const char* tip;
    bool checkable;
    bool built;  // false: shown disabled until its feature exists
    bool separatorAfter;
    int16_t stitchType;  // stitch toolbar: the type it selects; 0 elsewhere
};

// The key of the place the zoom box takes on the main toolbar.
inline constexpr const char* kZoomSettingKey = "ZOOMSETTING";

std::span<const ToolButtonInfo> mainToolbarButtons();
std::span<const ToolButtonInfo> stitchToolbarButtons();

// The button's picture, drawn for the key; a blank picture for an unknown key.
QIcon toolButtonIcon(const QString& key);

}  // namespace gemo
