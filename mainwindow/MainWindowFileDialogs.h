#pragma once
// The file dialogs of the main window's commands behind a small interface, so
// that tests can answer them. Each returns the chosen path, or an empty text
// when the user cancels.
#include <QFileDialog>
#include <QString>
#include <memory>

class QWidget;

namespace gemo {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QString openPattern() = 0;                          // "Open ..."
    virtual QString savePatternAs(const QString& initial) = 0;  // "Save As ..."
    virtual QString savePalette(const QString& initial) = 0;    // "Save Palette"
    virtual QString loadPalette() = 0;                          // "Load Palette"
    virtual QString copyTo() = 0;                               // "Copy To ..."
    virtual QString pasteFrom() = 0;                            // "Paste From ..."
    virtual QString importOxs() = 0;                            // Import -> "Open Cross Stitch"
    virtual QString exportOxs(const QString& initial) = 0;      // Export -> "OXS"
    virtual QString tracingPicture(const QString& initial) = 0; // "Tracing Picture..." -> Browse
};

enum class FileDialogKind { OpenPattern, SavePatternAs, SavePalette, LoadPalette, CopyTo, PasteFrom, ImportOxs, ExportOxs,
                            TracingPicture };

// The dialog of one kind, set up (title, filters, default extension, file
// must exist or overwrite is asked) but not shown.
std::unique_ptr<QFileDialog> makeFileDialog(FileDialogKind kind, const QString& initial, QWidget* parent);

class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    QString openPattern() override;
    QString savePatternAs(const QString& initial) override;
    QString savePalette(const QString& initial) override;
    QString loadPalette() override;
    QString copyTo() override;
    QString pasteFrom() override;
    QString importOxs() override;
    QString exportOxs(const QString& initial) override;
    QString tracingPicture(const QString& initial) override;

private:
    QString run(FileDialogKind kind, const QString& initial);
    QWidget* parent_;
};

}  // namespace gemo
