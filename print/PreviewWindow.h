#pragma once
// The print preview: one page at a time on a white page-sized surface, with
// Prev/Next through the chosen pattern pages and the instructions pages,
// printing the page shown and exporting it as a Windows bitmap.
#include <QDialog>
#include <QImage>

#include "print/PageLayout.h"
#include "print/PatternPages.h"

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace gemo {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // `withInstructions`: the job has instructions pages after the pattern
    // pages; `patternPages` is the pattern page count of the whole pattern.
    PreviewWindow(PageRenderContext context, QPrinter& printer, bool withInstructions, int patternPages,
                  QWidget* parent = nullptr);

    // Renders the job's current page onto the page surface through the
    // progress window; false when cancelled.
    bool RenderCurrent();
    void NextPage();
    void PrevPage();
    void UpdateButtons();
    void PrintPage();
    // Saves the page as a Windows bitmap; a name without extension gets
    // ".BMP". False (with a message) when the file cannot be written.
    bool ExportPage(const QString& path);
    void ExportPageAsked();

    const QImage& page() const { return page_; }

    QLabel* Picture1;
    QScrollArea* Picture2;
    QPushButton* cmdPrev;
    QPushButton* cmdNext;
    QPushButton* cmdPrintPage;
    QPushButton* cmdExport;
    QPushButton* cmdClose;

private:
    PageRenderContext context_;
    QPrinter& printer_;
    bool withInstructions_;
    int patternPages_;
    QImage page_;
};

}  // namespace gemo
