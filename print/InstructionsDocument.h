#pragma once
// The instructions document: the pattern's information lines (bold labels,
// values at tab stops) followed by its own rich-text instructions, cut into
// pages that fit the instructions frame. The document is laid out once for a
// printer of reference resolution; the printer and the preview draw that one
// layout, so both break lines alike.
#include <QSizeF>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>
#include <vector>

#include "print/PageLayout.h"
#include "print/RtfText.h"

namespace gemo {

class DrawSurface;
class Pattern;

// "##.##" of the design size, or the value's plain form when that would end
// with its decimal point (10 gives "10", 10.004 gives "10.004").
QString FormatDesignSize(double value);

class InstructionsDocument {
public:
    InstructionsDocument();

    // Builds the information lines and the instructions of the open pattern
    // and paginates them for the sheet. The settings give the margins and
    // whether page numbers are printed.
    void Build(Pattern& openPattern, const SheetSize& sheet, const LayoutSettings& settings);

    QTextDocument& document() { return doc_; }
    const QTextDocument& document() const { return doc_; }
    // Pages after the last build: at least 1.
    int16_t PageCount() const { return static_cast<int16_t>(pages_.size()); }
    // First and last character position of page k (1-based).
    int32_t PageStart(int k) const { return pages_[static_cast<size_t>(k - 1)].start; }
    int32_t PageEnd(int k) const { return pages_[static_cast<size_t>(k - 1)].end; }

    // The frame's inner edges measured inward from each sheet edge, twips.
    struct Frame {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    const Frame& frame() const { return frame_; }

    // Draws page k (1-based) and its page number onto the surface, whose own
    // size is `surfaceTwips` (the sheet's on the printer).
    void RenderPage(DrawSurface& surface, QSizeF surfaceTwips, int k, const SheetSize& sheet) const;

private:
    struct Page {
        int32_t start = 0, end = 0;
        double top = 0, bottom = 0;  // layout units
    };
    void paginate(double frameHeightTwips);
    void appendInstructions(QTextCursor& cursor, const QTextDocument& instructions);

    mutable RichTextDocument doc_;  // drawing a const document needs a non-const one
    Frame frame_;
    LayoutSettings settings_;
    std::vector<Page> pages_;
};

}  // namespace gemo
