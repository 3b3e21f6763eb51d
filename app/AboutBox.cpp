#include "app/AboutBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/AppContext.h"
#include "app/AppIcon.h"
#include "app/CenterForm.h"
#include "model/Messages.h"

namespace gemo {

// Walks the names in order and returns the full path of the first one found. If hardinfo2 is
// missing and hardinfo is present, the hardinfo path comes back and the later names are not looked
// up. An empty list gives an empty string.
QString findSystemInfoProgram(const QStringList& candidates) {
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About %1").arg(QString::fromUtf8(kAppTitle)));

    auto* picture = new QLabel;
    picture->setPixmap(appIconPixmap(64));
    picture->setAlignment(Qt::AlignTop);

    lblTitle = new QLabel(QString::fromUtf8(kAppTitle));
    QFont big = lblTitle->font();
    // The title is 1.6 times the label's default point size, so a 10-point default becomes 16
    // points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = new QLabel(versionText());
    lblDescription = new QLabel(QString::fromUtf8(kAppDescription));
    lblDescription->setWordWrap(true);
    auto* copyright = new QLabel(QString::fromUtf8(kAppCopyright));
    copyright->setTextFormat(Qt::PlainText);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addSpacing(8);
    texts->addWidget(lblDescription);
    texts->addSpacing(8);
    texts->addWidget(copyright);
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    // Stretch factor 1 gives the text column all the spare width beside the fixed-size picture.
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox;
    cmdOK = buttons->addButton(QDialogButtonBox::Ok);
    cmdSysInfo = buttons->addButton(QStringLiteral("&System Info..."), QDialogButtonBox::ActionRole);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &AboutBox::StartSysInfo);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(buttons);

    // The width is fixed first so that adjustSize only fits the height to the wrapped description.
    // Centring comes last because CenterForm reads the final frame size.
    setFixedWidth(440);
    adjustSize();
    CenterForm(this, CenterOnScreen);
}

void AboutBox::StartSysInfo() {
    // Reads the member list rather than the default, so a caller may change systemInfoPrograms
    // beforehand. The program is started detached and never waited for.
    const QString program = findSystemInfoProgram(systemInfoPrograms);
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        messages().show("System Information Is Unavailable", {}, MsgIcon::None, MsgButtons::Ok);
}

}  // namespace gemo
