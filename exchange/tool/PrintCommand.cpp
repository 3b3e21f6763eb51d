/*
 * Turns a pattern file into a PDF. The arguments are parsed first, and then the pattern is loaded.
 * The print choices are written into the object that options() returns. A QPdfWriter and a
 * PageLayout are then set up from those options. The square size and the page count are checked
 * before anything is drawn. The optional instructions document and detailed key are built next,
 * and JobPages orders every page. PrintPages draws the pages, and its outcome becomes the exit
 * status.
 */
#include "PrintCommand.h"
#include "ToolMessages.h"

#include <QPdfWriter>
#include <QTextStream>

#include "grid/GridGeometry.h"
#include "grid/SymbolDrawing.h"
#include "model/Cp1252.h"
#include "model/Options.h"
#include "model/Pattern.h"
#include "print/DetailedKey.h"
#include "print/InstructionsDocument.h"
#include "print/PageLayout.h"
#include "print/PrintJob.h"
#include "print/PrintToDevice.h"
#include "print/TextMeasure.h"

namespace gemo::tool {

namespace {

constexpr const char* kUsage =
    "usage: gemo2-tool print [--gspi N | --fit] [--gray | --symbols | --no-stitches] [--cut-lines] [--instructions]"
    " [--detailed-key] [--paper a4|letter] PATTERN OUT.pdf\n";

const ToolMessages messages("print", kUsage);

int usage(const QString& why = {}) { return messages.usage(why); }
int failure(const QString& text) { return messages.failure(text); }

}  // namespace

int runPrint(const QStringList& args) {
    std::optional<double> gspi;
    bool fit = false, cutLines = false, instructions = false, detailedKey = false;
    // Only the last of --gray, --symbols and --no-stitches counts, since each one overwrites this
    // value.
    int16_t stitchesAs = 1;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--fit")) fit = true;
        else if (a == QLatin1String("--gray")) stitchesAs = 2;
        else if (a == QLatin1String("--no-stitches")) stitchesAs = -1;
        else if (a == QLatin1String("--symbols")) stitchesAs = kSymbolsColourMode;
        else if (a == QLatin1String("--cut-lines")) cutLines = true;
        else if (a == QLatin1String("--instructions")) instructions = true;
        else if (a == QLatin1String("--detailed-key")) detailedKey = true;
        else if (a == QLatin1String("--gspi") || a == QLatin1String("--paper")) {
            // A value option takes the next argument, and the ++i below skips it. So `--gspi 8 IN
            // OUT` leaves exactly two files.
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            const QString value = args[++i];
            if (a == QLatin1String("--gspi")) {
                bool ok = false;
                gspi = value.toDouble(&ok);
                if (!ok || *gspi <= 0 || *gspi > 1440)
                    return usage(QStringLiteral("--gspi takes a number of grid squares per inch above 0"));
            } else if (value.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0) {
                paper = QPageSize::A4;
            } else if (value.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0) {
                paper = QPageSize::Letter;
            } else {
                return usage(QStringLiteral("--paper is a4 or letter"));
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage(QStringLiteral("unknown option ") + a);
        } else {
            files << a;
        }
    }
    // Exactly two plain arguments are needed, the pattern and then the PDF, so one or three give
    // usage status 2.
    if (files.size() != 2) return usage();
    if (gspi && fit) return usage(QStringLiteral("--gspi and --fit exclude each other"));
    if (!files[1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return usage(QStringLiteral("the output must be a .pdf file"));

    Pattern pattern;
    // Load's nonzero result becomes status 1 with no further message.
    if (pattern.Load(files[0].toStdString()) != 0) return 1;  // Load has said why

    // This is a reference, so the values written here, and the GSPI that --fit finds later, stay
    // in that shared object.
    Options& o = options();
    o.PrintStitchesDisplayAs = stitchesAs;
    o.PrintCutLines = cutLines;
    if (gspi) o.GSPI = *gspi;
    // Margins inside the printable border are raised to it, as the print
    // dialog does when asked.
    o.LeftMargin = std::max(o.LeftMargin, kPdfBorderInches);
    o.RightMargin = std::max(o.RightMargin, kPdfBorderInches);
    o.TopMargin = std::max(o.TopMargin, kPdfBorderInches);
    o.BottomMargin = std::max(o.BottomMargin, kPdfBorderInches);

    QPdfWriter writer(files[1]);
    // The paper must be set before SheetOf reads the writer's page layout, or the sheet would keep
    // the writer's default size.
    PreparePdfWriter(writer, paper);
    writer.setTitle(QString::fromStdString(ansiToUtf8(pattern.Title)));
    const SheetSize sheet = SheetOf(writer.pageLayout());
    const FontTextMeasure measure(TextInfoFont(o));
    // The settings copy the margins after they were raised above. They also copy the GSPI from
    // before any --fit.
    const LayoutSettings settings{o.LeftMargin, o.RightMargin, o.TopMargin, o.BottomMargin, o.GSPI,
                                  o.PrintPageNumbers, o.PrintCutLines};
    PageLayout layout(sheet, settings, measure);
    if (fit) {
        // The fitted value is stored in the options so the messages below report it. It is also
        // handed to the layout, because the settings it was built with hold the earlier GSPI.
        o.GSPI = layout.FitPatternToPage(pattern, pattern);
        layout.setGspi(o.GSPI);
    }
    // This is checked after fitting, so an explicit --gspi that is too large fails here with
    // status 1.
    if (layout.SquareTooLarge(pattern, pattern))
        return failure(QStringLiteral("a grid square at %1 squares per inch is larger than the page").arg(o.GSPI));
    // The count is held in 64 bits and compared with kMaxPages before it is narrowed by the casts
    // below.
    const int64_t pages = layout.TotalPages(pattern, pattern);
    if (pages > PageLayout::kMaxPages)
        return failure(QStringLiteral("the pattern would need %1 pages at %2 squares per inch; at most %3 can be "
                                      "printed (use more squares per inch or --fit)")
                           .arg(pages)
                           .arg(o.GSPI)
                           .arg(PageLayout::kMaxPages));

    InstructionsDocument document;
    // Without --instructions the document stays unbuilt and the context gets a null pointer in its
    // place.
    if (instructions) document.Build(pattern, sheet, settings);
    PrintJob& job = printJob();
    // The shared job is reset, so no field from an earlier job carries over.
    job = PrintJob{};
    job.printPattern = &pattern;
    job.LastPatternPage = static_cast<int16_t>(pages);
    job.InstructionsPageCount = instructions ? document.PageCount() : 0;

    GridGeometry geometry(pattern);
    // The key's figures are the yarn amounts `gemo2-tool info` reports.
    std::optional<DetailedKey> key;
    // The key exists only with --detailed-key. Its page count, or 0, goes into the page order.
    if (detailedKey) key.emplace(pattern, pattern, ComputeDefaultYarnAmounts(pattern), layout, measure);
    PageRenderContext context{pattern, geometry, layout, instructions ? &document : nullptr,
                              key ? &*key : nullptr};
    // The pattern pages run from 1 to the total. The instruction and key page counts are passed
    // alongside them.
    const std::vector<int> order = JobPages(1, static_cast<int>(pages), static_cast<int>(pages),
                                            job.InstructionsPageCount, instructions, key ? key->PageCount() : 0);
    const PrintOutcome outcome = PrintPages(writer, order, context);
    // The job's pointer is cleared before any return, because the pattern it points at is local to
    // this function.
    job.printPattern = nullptr;
    if (outcome == PrintOutcome::TooLarge)
        return failure(QStringLiteral("a page at %1 squares per inch holds more than can be printed in memory (use "
                                      "fewer squares per inch)")
                           .arg(o.GSPI));
    // Every outcome other than Done and TooLarge is reported as a failure to write the file.
    if (outcome != PrintOutcome::Done) return failure(QStringLiteral("cannot write ") + files[1]);
    return 0;
}

}  // namespace gemo::tool
