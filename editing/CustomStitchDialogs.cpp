/*
 * Builds the two custom stitch dialogs on Qt widgets. The chooser lists the names found in the
 * options' custom stitch folder. On OK it loads the chosen file into a new Pattern, which callers
 * read through chosen(). cancelled_ starts true, so closing any other way reads as cancelled. The
 * naming dialog filters typed keys, cleans the text again on OK, and refuses names already in
 * `namesInUse` or already on disk. It keeps the name and the file path that was checked.
 */
#include "editing/CustomStitchDialogs.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "app/AnsiText.h"
#include "app/CenterForm.h"
#include "editing/CustomStitchFiles.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Pattern.h"

namespace gemo {

std::string customStitchFolder() { return options().CustStitchPath; }

// ---------------------------------------------------------------- chooser

CustomStitchSelectDialog::CustomStitchSelectDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCustomStitchSelect"));
    setWindowTitle(QStringLiteral("Select a Custom Stitch"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select a Custom Stitch:"), this));
    lstNames = new QListWidget(this);
    layout->addWidget(lstNames);
    auto* buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // The first name is selected, so OK is ready at once.
    for (const std::string& name : ListCustomStitches(customStitchFolder()))
        lstNames->addItem(QString::fromStdString(name));
    if (lstNames->count() > 0) lstNames->setCurrentRow(0);
    // An empty list leaves OK disabled.
    cmdOK->setEnabled(lstNames->currentRow() >= 0);
    cmdOK->setDefault(true);
    connect(lstNames, &QListWidget::currentRowChanged, this, [this](int row) { cmdOK->setEnabled(row >= 0); });
    connect(lstNames, &QListWidget::itemDoubleClicked, this, [this] { pressOk(); });
    connect(cmdOK, &QPushButton::clicked, this, &CustomStitchSelectDialog::pressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &CustomStitchSelectDialog::pressCancel);
    resize(300, 320);
    CenterForm(this, CenterOnScreen);
}

void CustomStitchSelectDialog::pressOk() {
    // Without a selected item OK does nothing.
    if (!lstNames->currentItem()) return;
    const std::string name = lstNames->currentItem()->text().toStdString();
    const std::string file = CustomStitchFile(customStitchFolder(), name);
    auto stitch = std::make_shared<Pattern>();
    // The pattern is set up as a custom stitch before the file is read into it.
    InitializeCustomStitch(*stitch);
    std::error_code ec;
    // A missing file or a nonzero result from Load shows a message. The dialog stays open and
    // chosen_ keeps what it held.
    if (!std::filesystem::is_regular_file(file, ec) || stitch->Load(file) != 0) {
        messages().show("Custom Stitch '" + file + "' could not be loaded.", "Select Custom Stitch", MsgIcon::Error,
                        MsgButtons::Ok);
        return;
    }
    chosen_ = std::move(stitch);
    // cancelled_ turns false only after a successful load.
    cancelled_ = false;
    accept();
}

void CustomStitchSelectDialog::pressCancel() {
    cancelled_ = true;
    reject();
}

// ---------------------------------------------------------------- naming

CustomStitchNameDialog::CustomStitchNameDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCustomStitchName"));
    setWindowTitle(QStringLiteral("New Custom Stitch"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Name of this new Custom Stitch:"), this));
    txtName = new QLineEdit(this);
    txtName->installEventFilter(this);
    layout->addWidget(txtName);
    auto* buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    cmdOK->setDefault(true);
    // OK stays disabled until some text is typed.
    cmdOK->setEnabled(false);
    connect(txtName, &QLineEdit::textChanged, this, [this](const QString& t) { cmdOK->setEnabled(!t.isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, &CustomStitchNameDialog::pressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &CustomStitchNameDialog::pressCancel);
}

bool CustomStitchNameDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtName && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Letters and digits only: the name becomes a file name. Control keys pass.
        if (!text.isEmpty()) {
            const ushort c = text.at(0).unicode();
            // Codes below 33 pass, which covers space and control characters such as Backspace and
            // Enter. Returning true swallows any other key that is not a letter or digit.
            const bool allowed = c < 33 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            if (!allowed) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CustomStitchNameDialog::pressOk() {
    QString typed = txtName->text().trimmed();
    // Pasted text is held to the same letters and digits as typed text.
    QString name;
    for (QChar c : typed)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u' ') name += c;
    name = name.trimmed();
    // A name made only of dropped characters leaves the dialog open.
    if (name.isEmpty()) return;
    const std::string folder = customStitchFolder();
    const std::string file = CustomStitchFile(folder, name.toStdString());
    std::error_code ec;
    // The match is exact, including case.
    const bool listed = std::find(namesInUse.begin(), namesInUse.end(), name.toStdString()) != namesInUse.end();
    // The error_code form of exists returns false instead of throwing when the check itself fails.
    if (listed || std::filesystem::exists(file, ec)) {
        messages().show("Sorry, This name is already being used.", {}, MsgIcon::Information, MsgButtons::Ok);
        txtName->setFocus();
        return;
    }
    // The caller reads both the name and the path through the accessors.
    fileName_ = file;
    name_ = name.toStdString();
    accept();
}

void CustomStitchNameDialog::pressCancel() {
    cancelled_ = true;
    reject();
}

}  // namespace gemo
