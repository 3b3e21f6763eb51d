#pragma once
// Tests that use the real settings store start from an empty one.
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace testsupport {

inline QSettings rawStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quillmark", "GEMO 2");
}

inline void clearSettingsStore() {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Quillmark", "GEMO 2");
    store.clear();
    store.sync();
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettingsStore(); }
    void TearDown() override { clearSettingsStore(); }
};

}  // namespace testsupport
