// Writing an OXS file: plain C++, one pass over the chart into one string.
#include <charconv>
#include <cstdio>

#include "OxsXml.h"

namespace gemo::oxs {

namespace {

// Builds the whole file in one growing string. Every writer appends and returns the same object so
// calls chain. take moves the string out, so it belongs at the very end.
class Out {
public:
    // The reservation is only a size estimate; writing more than expected just grows the string.
    explicit Out(size_t expected) { s_.reserve(expected); }
    Out& raw(const char* text) {
        s_ += text;
        return *this;
    }
    Out& integer(long v) {
        char buf[24];
        // to_chars writes no terminator, so append copies up to r.ptr. 24 characters hold any
        // 64-bit long with its sign.
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        s_.append(buf, r.ptr);
        return *this;
    }
    // Grid positions are whole or halves; anything else is written in full.
    Out& decimal(double v) {
        // Whole values lose the point: 3.0 is written "3", while 3.5 falls through to "%.17g" and
        // gives "3.5". Seventeen significant digits are enough to read the same double back.
        if (v == static_cast<double>(static_cast<long>(v))) return integer(static_cast<long>(v));
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        s_ += buf;
        return *this;
    }
    // Text in an attribute: markup characters, line breaks and tabs as
    // references (a reader would turn plain ones into spaces); other control
    // characters, which XML cannot hold, as spaces.
    Out& text(const std::string& t) {
        for (char c : t) {
            switch (c) {
            case '&': s_ += "&amp;"; break;
            case '<': s_ += "&lt;"; break;
            case '>': s_ += "&gt;"; break;
            case '"': s_ += "&quot;"; break;
            case '\n': s_ += "&#10;"; break;
            case '\r': s_ += "&#13;"; break;
            case '\t': s_ += "&#9;"; break;
            // Bytes from 0x80 up, which make up UTF-8 sequences, pass through unchanged because
            // the unsigned cast keeps them above 0x20. A single quote is left as it is, since
            // every value is written inside double quotes.
            default: s_ += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
            }
        }
        return *this;
    }
    // Each attribute starts with its own space, so it can follow the element name or the previous
    // attribute directly.
    Out& attr(const char* name, const std::string& value) {
        s_ += ' ';
        s_ += name;
        s_ += "=\"";
        text(value);
        s_ += '"';
        return *this;
    }
    Out& attr(const char* name, long value) {
        s_ += ' ';
        s_ += name;
        s_ += "=\"";
        integer(value);
        s_ += '"';
        return *this;
    }
    Out& attrDecimal(const char* name, double value) {
        s_ += ' ';
        s_ += name;
        s_ += "=\"";
        decimal(value);
        s_ += '"';
        return *this;
    }
    std::string take() { return std::move(s_); }

private:
    std::string s_;
};

// Six upper-case hex digits with the bits above the low 24 dropped: 0x12FF8000 gives "FF8000".
// Eight characters hold the six digits and the terminator.
std::string hex(int32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
    return buf;
}

}  // namespace

// The reservation is a fixed header plus a per-item estimate for each list, with instruction bytes
// counted twice. Sections follow in a fixed order: properties, palette, full, part, back stitches,
// ornaments, then gemo2_design only when present.
std::string WriteChart(const Chart& chart) {
    Out o(256 + chart.full.size() * 40 + chart.parts.size() * 72 + chart.backs.size() * 80 +
          chart.ornaments.size() * 64 + chart.palette.size() * 160 + chart.own.instructions.size() * 2);
    o.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chart>\n");
    o.raw("<format comments01=\"Open Cross Stitch chart written by Gemo2\" "
          "comments02=\"gemo2_design and the gemo2_ attributes hold what Gemo2 designs keep beyond the chart\"/>\n");
    o.raw("<properties").attr("oxsversion", std::string("1.0")).attr("software", std::string("Gemo2"));
    // Optional sizes are left out when absent rather than written as 0.
    if (chart.width) o.attrDecimal("chartwidth", *chart.width);
    if (chart.height) o.attrDecimal("chartheight", *chart.height);
    o.attr("charttitle", chart.title).attr("author", chart.author).attr("copyright", chart.copyright);
    o.attr("instructions", chart.instructions);
    if (chart.stitchesPerInch) o.attrDecimal("stitchesperinch", *chart.stitchesPerInch);
    if (chart.stitchesPerInchY) o.attrDecimal("stitchesperinch_y", *chart.stitchesPerInchY);
    // Counts items without an index and items with any index but 0. For indexes {0, 1, 2} plus one
    // unindexed item the count is 3. Index 0 is written in the palette but is not counted.
    long materials = 0;
    for (const PaletteItem& p : chart.palette)
        if (p.index.value_or(1) != 0) ++materials;
    o.attr("palettecount", materials).raw("/>\n");

    o.raw("<palette>\n");
    for (const PaletteItem& p : chart.palette) {
        o.raw("<palette_item");
        // Every palette item is written, the index-0 one included. Only attributes that are
        // present appear.
        if (p.index) o.attr("index", *p.index);
        o.attr("number", p.number).attr("name", p.name);
        if (p.rgb) o.attr("color", hex(*p.rgb));
        if (p.gray) o.attr("gemo2_gray", *p.gray);
        if (p.symbol) o.attr("gemo2_symbol", *p.symbol);
        o.raw("/>\n");
    }
    o.raw("</palette>\n<fullstitches>\n");
    for (const FullStitch& s : chart.full)
        o.raw("<stitch").attr("x", s.x).attr("y", s.y).attr("palindex", s.palindex).raw("/>\n");
    o.raw("</fullstitches>\n<partstitches>\n");
    for (const PartStitch& s : chart.parts)
        o.raw("<partstitch")
            .attr("x", s.x)
            .attr("y", s.y)
            .attr("palindex1", s.palindex1)
            .attr("palindex2", s.palindex2)
            .attr("direction", s.direction)
            .raw("/>\n");
    o.raw("</partstitches>\n<backstitches>\n");
    for (const BackStitch& s : chart.backs) {
        // Back stitch ends go through decimal, so whole and half positions stay short and anything
        // else is written in full.
        o.raw("<backstitch")
            .attrDecimal("x1", s.x1)
            .attrDecimal("y1", s.y1)
            .attrDecimal("x2", s.x2)
            .attrDecimal("y2", s.y2)
            .attr("palindex", s.palindex)
            .attr("objecttype", s.objecttype);
        // gemo2_stitch appears only for gobelin stitches; the others carry no such attribute.
        if (s.gobelin) o.attr("gemo2_stitch", std::string("gobelin"));
        o.raw("/>\n");
    }
    o.raw("</backstitches>\n<ornaments_inc_knots_and_beads>\n");
    for (const Ornament& s : chart.ornaments) {
        // An ornament's single point goes out under the names x1 and y1.
        o.raw("<object").attrDecimal("x1", s.x).attrDecimal("y1", s.y).attr("palindex", s.palindex);
        o.attr("objecttype", s.objecttype);
        if (s.fromLowerLeft) o.attr("gemo2_knot", std::string("lowerleft"));
        o.raw("/>\n");
    }
    o.raw("</ornaments_inc_knots_and_beads>\n");
    // The three makers are read from positions 0 to 2, and bold and italic are written as 1 or 0.
    if (chart.own.present) {
        const OwnSection& own = chart.own;
        o.raw("<gemo2_design")
            .attr("maker1", own.makers[0])
            .attr("maker2", own.makers[1])
            .attr("maker3", own.makers[2])
            .attr("fontname", own.fontName)
            .attr("fontbold", own.fontBold ? 1 : 0)
            .attr("fontitalic", own.fontItalic ? 1 : 0)
            .attr("fabric", own.fabric)
            .attr("instructions", own.instructions)
            .raw(">\n");
        // Cut lines are the only children of gemo2_design, which is why that element is opened
        // with ">" and closed explicitly.
        for (const CutLineRecord& c : own.cutLines)
            o.raw("<cutline")
                .attr("x1", c.StartX)
                .attr("y1", c.StartY)
                .attr("x2", c.EndX)
                .attr("y2", c.EndY)
                .raw("/>\n");
        o.raw("</gemo2_design>\n");
    }
    o.raw("</chart>\n");
    return o.take();
}

}  // namespace gemo::oxs
