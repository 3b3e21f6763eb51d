// Reading an OXS file with QXmlStreamReader (Qt Core).
#include <QByteArray>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>

#include "OxsMapping.h"
#include "OxsXml.h"

namespace gemo::oxs {

namespace {

std::string utf8(QStringView v) { return v.toString().toStdString(); }

// A number as other programs write it: blanks around it, a decimal point or
// a decimal comma ("14,5").
std::optional<double> numberIn(QStringView v) {
    char buf[64];
    size_t n = 0;
    for (QChar c : v) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t' || u == '\r' || u == '\n') {
            if (n == 0) continue;
            break;
        }
        if (u > 127 || n + 1 >= sizeof buf) return std::nullopt;
        buf[n++] = u == ',' ? '.' : static_cast<char>(u);
    }
    if (n > 0 && buf[0] == '+') std::memmove(buf, buf + 1, --n);
    double d = 0;
    const auto r = std::from_chars(buf, buf + n, d);
    if (n == 0 || r.ec != std::errc() || r.ptr != buf + n || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<int32_t> colourIn(QStringView v) {
    QStringView t = v.trimmed();
    if (t.startsWith(u'#')) t = t.mid(1);
    if (t.size() != 6) return std::nullopt;
    bool ok = false;
    const uint value = t.toString().toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return static_cast<int32_t>(value);
}

class Reader {
public:
    Reader(const char* data, size_t size)
        : bytes_(QByteArray::fromRawData(data, static_cast<qsizetype>(size))), xml_(bytes_) {}

    Chart read() {
        findChart();
        while (xml_.readNextStartElement()) {
            const QStringView section = xml_.name();
            if (section == u"properties") properties();
            else if (section == u"palette") items(u"palette_item", [this] { paletteItem(); });
            else if (section == u"fullstitches") items(u"stitch", [this] { fullStitch(); });
            else if (section == u"partstitches") items(u"partstitch", [this] { partStitch(); });
            else if (section == u"backstitches") items(u"backstitch", [this] { backStitch(); });
            else if (section == u"ornaments_inc_knots_and_beads") items(u"object", [this] { ornament(); });
            else if (section == u"gemo2_design") own();
            else xml_.skipCurrentElement();
        }
        failOnXmlError();
        return std::move(chart_);
    }

private:
    [[noreturn]] void refuse(const std::string& why) const { throw Refusal(why); }

    void failOnXmlError() {
        if (!xml_.hasError()) return;
        refuse("The file is not an XML document: " + xml_.errorString().toStdString() + " (line " +
               std::to_string(xml_.lineNumber()) + ").");
    }

    void findChart() {
        while (!xml_.atEnd()) {
            const QXmlStreamReader::TokenType t = xml_.readNext();
            // Entities declared by the file are never expanded: such a file
            // is refused before any of its text is read.
            if (t == QXmlStreamReader::DTD && !xml_.entityDeclarations().isEmpty())
                refuse("The file declares XML entities; an OXS chart has none, and they are not read.");
            if (t == QXmlStreamReader::StartElement) {
                if (xml_.name() != u"chart")
                    refuse("The file is no OXS chart: its root element is <" + utf8(xml_.name()) +
                           ">, not <chart>.");
                return;
            }
        }
        failOnXmlError();
        refuse("The file is no OXS chart: it holds no <chart> element.");
    }

    template <class F>
    void items(QStringView name, F each) {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == name) {
                attrs_ = xml_.attributes();
                each();
                // Handed back before the reader reuses its own list, which
                // would otherwise be copied for every element.
                attrs_ = QXmlStreamAttributes();
            }
            xml_.skipCurrentElement();
        }
    }

    QStringView value(QStringView name) const {
        for (const QXmlStreamAttribute& a : attrs_)
            if (a.name() == name) return a.value();
        return {};
    }
    bool has(QStringView name) const {
        for (const QXmlStreamAttribute& a : attrs_)
            if (a.name() == name) return true;
        return false;
    }
    std::string text(QStringView name) const { return utf8(value(name)); }
    std::string where() const {
        return "<" + utf8(xml_.name()) + "> on line " + std::to_string(xml_.lineNumber());
    }
    std::optional<double> optionalNumber(QStringView name) const {
        if (!has(name)) return std::nullopt;
        const std::optional<double> n = numberIn(value(name));
        if (!n) refuse("The " + utf8(name) + " \"" + text(name) + "\" of " + where() + " is no number.");
        return n;
    }
    double number(QStringView name) const {
        if (!has(name)) refuse("The " + where() + " has no " + utf8(name) + ".");
        return *optionalNumber(name);
    }
    int whole(QStringView name, int fallback = 0, bool required = true) const {
        if (!required && !has(name)) return fallback;
        const double d = number(name);
        if (!(d > -1e9 && d < 1e9)) refuse("The " + utf8(name) + " of " + where() + " is out of range.");
        return static_cast<int>(std::floor(d));
    }

    void properties() {
        attrs_ = xml_.attributes();
        chart_.width = optionalNumber(u"chartwidth");
        chart_.height = optionalNumber(u"chartheight");
        chart_.title = text(u"charttitle");
        chart_.author = text(u"author");
        chart_.copyright = text(u"copyright");
        chart_.instructions = text(u"instructions");
        // Mesh counts a reader cannot use are left to the defaults.
        chart_.stitchesPerInch = numberIn(value(u"stitchesperinch"));
        chart_.stitchesPerInchY = numberIn(value(u"stitchesperinch_y"));
        xml_.skipCurrentElement();
    }

    void paletteItem() {
        PaletteItem p;
        if (has(u"index")) p.index = whole(u"index");
        p.number = text(u"number");
        p.name = text(u"name");
        p.rgb = colourIn(value(u"color"));
        const QStringView blend = value(u"blendcolor").trimmed();
        p.blended = !blend.isEmpty() && blend.compare(u"nil", Qt::CaseInsensitive) != 0;
        if (has(u"gemo2_gray")) p.gray = whole(u"gemo2_gray");
        if (has(u"gemo2_symbol")) p.symbol = whole(u"gemo2_symbol");
        chart_.palette.push_back(std::move(p));
    }

    void fullStitch() { chart_.full.push_back({whole(u"x"), whole(u"y"), whole(u"palindex")}); }

    void partStitch() {
        chart_.parts.push_back(
            {whole(u"x"), whole(u"y"), whole(u"palindex1", 0, false), whole(u"palindex2", 0, false), whole(u"direction")});
    }

    void backStitch() {
        BackStitch b;
        b.x1 = number(u"x1"), b.y1 = number(u"y1"), b.x2 = number(u"x2"), b.y2 = number(u"y2");
        b.palindex = whole(u"palindex");
        if (has(u"objecttype")) b.objecttype = text(u"objecttype");
        b.gobelin = value(u"gemo2_stitch") == u"gobelin";
        chart_.backs.push_back(std::move(b));
    }

    void ornament() {
        Ornament o;
        o.x = number(u"x1"), o.y = number(u"y1");
        o.palindex = whole(u"palindex");
        o.objecttype = text(u"objecttype");
        o.fromLowerLeft = value(u"gemo2_knot") == u"lowerleft";
        chart_.ornaments.push_back(std::move(o));
    }

    void own() {
        attrs_ = xml_.attributes();
        OwnSection& s = chart_.own;
        s.present = true;
        s.makers[0] = text(u"maker1");
        s.makers[1] = text(u"maker2");
        s.makers[2] = text(u"maker3");
        s.fontName = text(u"fontname");
        s.fontBold = value(u"fontbold") == u"1";
        s.fontItalic = value(u"fontitalic") == u"1";
        s.fabric = text(u"fabric");
        s.instructions = text(u"instructions");
        items(u"cutline", [this] {
            auto v = [this](QStringView n) {
                const int w = whole(n);
                if (w < -32768 || w > 32767) refuse("The cut line of " + where() + " is out of range.");
                return static_cast<int16_t>(w);
            };
            chart_.own.cutLines.push_back({v(u"x1"), v(u"y1"), v(u"x2"), v(u"y2")});
        });
    }

    QByteArray bytes_;
    QXmlStreamReader xml_;
    QXmlStreamAttributes attrs_;
    Chart chart_;
};

}  // namespace

Chart ReadChart(const char* data, size_t size) { return Reader(data, size).read(); }

}  // namespace gemo::oxs
