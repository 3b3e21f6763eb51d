#pragma once
// The about box: title, version, description, OK and "System Info...".
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace gemo {

// The system-information programs looked for, most informative first.
inline const QStringList kSystemInfoPrograms = {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
                                                QStringLiteral("kinfocenter"),
                                                QStringLiteral("gnome-system-monitor")};

// The first of `candidates` found on the search path; empty when none is.
QString findSystemInfoProgram(const QStringList& candidates = kSystemInfoPrograms);

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    // Starts the system-information program, or says
    // "System Information Is Unavailable" when there is none or it fails.
    void StartSysInfo();

    // Looked for on the search path, in this order.
    QStringList systemInfoPrograms = kSystemInfoPrograms;

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};

}  // namespace gemo
