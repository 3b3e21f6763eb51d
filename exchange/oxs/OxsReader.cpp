// Reading an OXS file with pugixml, parsing the file's bytes in place. pugixml
// never expands an entity a file declares and never fetches an external one;
// still, a file that declares entities is refused before anything else of it
// is read, and a reference to an entity XML does not define is refused as
// not XML.
#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <mutex>
#include <pugixml.hpp>
#include <string_view>
#include <sys/mman.h>
#include <unordered_set>

#include "OxsMapping.h"
#include "OxsXml.h"
#include "model/Cp1252.h"
#include "model/LargePages.h"

namespace gemo::oxs {

namespace {

[[noreturn]] void refuse(const std::string& why) { throw Refusal(why); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool startsWith(std::string_view s, size_t at, std::string_view what) { return s.substr(at, what.size()) == what; }

// A number as other programs write it: blanks around it, a decimal point or
// a decimal comma ("14,5").
std::optional<double> numberIn(std::string_view v) {
    char buf[64];
    size_t n = 0;
    for (char c : v) {
        if (isBlank(c)) {
            if (n == 0) continue;
            break;
        }
        if (static_cast<unsigned char>(c) > 127 || n + 1 >= sizeof buf) return std::nullopt;
        buf[n++] = c == ',' ? '.' : c;
    }
    if (n > 0 && buf[0] == '+') std::memmove(buf, buf + 1, --n);
    double d = 0;
    const auto r = std::from_chars(buf, buf + n, d);
    if (n == 0 || r.ec != std::errc() || r.ptr != buf + n || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && isBlank(v.front())) v.remove_prefix(1);
    while (!v.empty() && isBlank(v.back())) v.remove_suffix(1);
    return v;
}

std::optional<int32_t> colourIn(std::string_view v) {
    std::string_view t = trimmed(v);
    if (!t.empty() && t.front() == '#') t.remove_prefix(1);
    if (t.size() != 6) return std::nullopt;
    uint32_t value = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value, 16);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return static_cast<int32_t>(value);
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

bool isXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference starting at text[at] ('&'): its length, and the character it
// stands for appended to `out` when given. Returns 0 with `why` set for a
// reference XML does not allow.
size_t reference(std::string_view text, size_t at, std::string* out, std::string& why) {
    const size_t end = text.find(';', at);
    const std::string_view name = end == std::string_view::npos ? std::string_view() : text.substr(at + 1, end - at - 1);
    const char next = at + 1 < text.size() ? text[at + 1] : ' ';
    if (next != '#' && !std::isalpha(static_cast<unsigned char>(next)) && next != '_' && next != ':' &&
        static_cast<unsigned char>(next) < 0x80) {
        why = std::string("Expected '#' or '[a-zA-Z]', but got '") + next + "'.";
        return 0;
    }
    if (name.empty() || name.find_first_of(" \t\r\n&<\"'") != std::string_view::npos) {
        why = "Invalid entity reference.";
        return 0;
    }
    if (name.front() == '#') {
        const bool hex = name.size() > 1 && name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        uint32_t c = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
        if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || !isXmlChar(c)) {
            why = "Invalid character reference.";
            return 0;
        }
        if (out) AppendUtf8(*out, static_cast<char32_t>(c));
        return end - at + 1;
    }
    static constexpr std::pair<std::string_view, char> kPredefined[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& [n, c] : kPredefined)
        if (name == n) {
            if (out) *out += c;
            return end - at + 1;
        }
    why = "Entity '" + std::string(name) + "' not declared.";
    return 0;
}

// The comment, processing instruction or declaration starting at text[at]:
// where it ends, or npos when it does not.
size_t pastMarkup(std::string_view text, size_t at) {
    if (startsWith(text, at, "<!--")) {
        const size_t end = text.find("-->", at + 4);
        return end == std::string_view::npos ? end : end + 3;
    }
    if (startsWith(text, at, "<?")) {
        const size_t end = text.find("?>", at + 2);
        return end == std::string_view::npos ? end : end + 2;
    }
    // A declaration of the document type; its quoted texts and the
    // comments and instructions of its internal subset may hold '>'.
    int depth = 0;
    for (size_t i = at + 2; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = text.find(c, i + 1);
            if (i == std::string_view::npos) return i;
        } else if (depth > 0 && (startsWith(text, i, "<!--") || startsWith(text, i, "<?"))) {
            i = pastMarkup(text, i);
            if (i == std::string_view::npos) return i;
            --i;
        } else if (depth > 0 && startsWith(text, i, "<!ENTITY")) {
            refuse("The file declares XML entities; an OXS chart has none, and they are not read.");
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth <= 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Walks what comes before the root element (a byte-order mark, blanks, the
// XML declaration, comments, instructions, the document type) and refuses a
// file whose document type declares entities. Returns where the walk stopped:
// the root element's '<', text that is no markup, or the end.
size_t prologueEnd(std::string_view text) {
    size_t at = startsWith(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
    while (at < text.size()) {
        if (isBlank(text[at])) {
            ++at;
        } else if (startsWith(text, at, "<!--") || startsWith(text, at, "<?") || startsWith(text, at, "<!DOCTYPE")) {
            const size_t end = pastMarkup(text, at);
            if (end == std::string_view::npos) return text.size();
            at = end;
        } else {
            break;
        }
    }
    return at;
}

// The encoding the file names in its XML declaration, if any.
std::string declaredEncoding(std::string_view text) {
    if (startsWith(text, 0, "\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!startsWith(text, 0, "<?xml")) return {};
    const std::string_view declaration = text.substr(0, text.find("?>"));
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return {};
    at = declaration.find_first_of("\"'", at);
    if (at == std::string_view::npos) return {};
    const size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos) return {};
    return std::string(declaration.substr(at + 1, end - at - 1));
}

// The bytes as UTF-8 when the file is in another encoding (UTF-16 or 32, or
// one its declaration names, e.g. ISO-8859-1); empty when they are UTF-8
// already (or name an encoding nobody knows, read as UTF-8).
std::optional<std::string> asUtf8(const char* data, size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    std::optional<QStringConverter::Encoding> found = QStringConverter::encodingForData(bytes, u'<');
    QStringDecoder decoder;
    if (found && *found != QStringConverter::Utf8) {
        decoder = QStringDecoder(*found);
    } else {
        const std::string name = declaredEncoding(std::string_view(data, std::min<size_t>(size, 256)));
        if (name.empty() || equalNoCase(name, "UTF-8") || equalNoCase(name, "UTF8")) return std::nullopt;
        decoder = QStringDecoder(name.c_str());
        if (!decoder.isValid() || equalNoCase(decoder.name() ? decoder.name() : "", "UTF-8")) return std::nullopt;
    }
    const QString text = decoder.decode(bytes);
    return text.toStdString();
}

// pugixml takes its memory in pages of 32 KiB and in blocks for long texts; a
// million stitches take some 190 MB of them. While a chart is read they come
// from a few large mapped pieces, each made ready in one request
// (LargePages.h) instead of faulting in four-kilobyte pages one by one, and
// the pieces are given back whole when the chart has been read.
class ParseArena {
public:
    ParseArena() : outer_(current_) { current_ = this; }
    ~ParseArena() {
        current_ = outer_;
        for (const Piece& p : pieces_) ::munmap(p.begin, p.size);
    }
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    static void* allocate(size_t bytes) { return current_ ? current_->take(bytes) : std::malloc(bytes); }
    // Memory of an arena goes back with the arena.
    static void deallocate(void* p) {
        for (const ParseArena* a = current_; a; a = a->outer_)
            if (a->owns(p)) return;
        std::free(p);
    }

private:
    struct Piece {
        char* begin;
        size_t size, used;
    };
    static constexpr size_t kAlign = 16;
    static constexpr size_t kSmallest = size_t{256} << 10, kLargest = size_t{32} << 20;

    void* take(size_t bytes) {
        bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
        if (pieces_.empty() || pieces_.back().size - pieces_.back().used < bytes) {
            // Each piece as large as all before it, within limits, so
            // little is mapped and left unused.
            const size_t size = std::max(bytes, std::clamp(mapped_, kSmallest, kLargest));
            void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) return nullptr;
            prepareLargeBuffer(p, size);
            pieces_.push_back({static_cast<char*>(p), size, 0});
            mapped_ += size;
        }
        Piece& piece = pieces_.back();
        void* p = piece.begin + piece.used;
        piece.used += bytes;
        return p;
    }
    bool owns(const void* p) const {
        const auto* c = static_cast<const char*>(p);
        for (const Piece& piece : pieces_)
            if (c >= piece.begin && c < piece.begin + piece.size) return true;
        return false;
    }

    std::vector<Piece> pieces_;
    size_t mapped_ = 0;
    ParseArena* outer_;
    static thread_local ParseArena* current_;
};
thread_local ParseArena* ParseArena::current_ = nullptr;

void useParseArenas() {
    static std::once_flag once;
    std::call_once(once, [] { pugi::set_memory_management_functions(ParseArena::allocate, ParseArena::deallocate); });
}

size_t elementsIn(pugi::xml_node section) {
    size_t n = 0;
    for (pugi::xml_node item = section.first_child(); item; item = item.next_sibling()) ++n;
    return n;
}

class Reader {
public:
    Reader(char* text, size_t size) : text_(text), size_(size) {}

    Chart read() {
        const std::string_view all(text_, size_);
        const size_t rootAt = prologueEnd(all);
        const bool hasReferences = std::memchr(text_, '&', size_) != nullptr;
        newlines();
        // Values keep their references (undone below, where each is checked);
        // line breaks and tabs in attributes become spaces, as XML wants.
        const pugi::xml_parse_result parsed =
            doc_.load_buffer_inplace(text_, size_, pugi::parse_wconv_attribute | pugi::parse_eol, pugi::encoding_utf8);
        if (parsed.status == pugi::status_out_of_memory) throw std::bad_alloc();
        if (!parsed) notXml(parsed, rootAt);
        checkWellFormed(hasReferences);
        const pugi::xml_node chart = doc_.document_element();
        if (std::strcmp(chart.name(), "chart") != 0)
            refuse("The file is no OXS chart: its root element is <" + std::string(chart.name()) + ">, not <chart>.");
        for (pugi::xml_node section = chart.first_child(); section; section = section.next_sibling()) {
            if (section.type() != pugi::node_element) continue;
            const std::string_view name = section.name();
            if (name == "properties") properties(section);
            else if (name == "palette") items(section, "palette_item", [this] { paletteItem(); });
            else if (name == "fullstitches") items(section, "stitch", [this] { fullStitch(); }, chart_.full);
            else if (name == "partstitches") items(section, "partstitch", [this] { partStitch(); }, chart_.parts);
            else if (name == "backstitches") items(section, "backstitch", [this] { backStitch(); }, chart_.backs);
            else if (name == "ornaments_inc_knots_and_beads") items(section, "object", [this] { ornament(); });
            else if (name == "gemo2_design") own(section);
        }
        return std::move(chart_);
    }

private:
    // Where each line ends, taken before the parse writes over the text.
    void newlines() {
        size_t count = 0;
        for (const char* p = text_; (p = static_cast<const char*>(std::memchr(p, '\n', text_ + size_ - p))); ++p)
            ++count;
        reserveLarge(lineEnds_, count);
        for (const char* p = text_; (p = static_cast<const char*>(std::memchr(p, '\n', text_ + size_ - p))); ++p)
            lineEnds_.push_back(static_cast<size_t>(p - text_));
    }
    size_t lineAt(size_t offset) const {
        return 1 + static_cast<size_t>(std::lower_bound(lineEnds_.begin(), lineEnds_.end(), offset) - lineEnds_.begin());
    }
    size_t lineOf(const char* p) const {
        return p >= text_ && p <= text_ + size_ ? lineAt(static_cast<size_t>(p - text_)) : 1;
    }

    [[noreturn]] void notXmlAt(const std::string& why, size_t offset) const {
        refuse("The file is not an XML document: " + why + " (line " + std::to_string(lineAt(offset)) + ").");
    }

    [[noreturn]] void notXml(const pugi::xml_parse_result& parsed, size_t rootAt) const {
        const std::string_view all(text_, size_);
        size_t offset = std::min(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)), size_);
        if (parsed.status == pugi::status_no_document_element) {
            if (rootAt < size_ && text_[rootAt] != '<') notXmlAt("Start tag expected.", rootAt);
            notXmlAt("Premature end of document.", size_);
        }
        // Nothing but blanks after where the parse stopped (the last byte,
        // where it stops at the end): the file was cut short.
        const size_t rest = all.find_first_not_of(" \t\r\n", offset + 1);
        if (rest == std::string_view::npos || offset >= size_) notXmlAt("Premature end of document.", size_);
        if (parsed.status == pugi::status_end_element_mismatch) notXmlAt("Opening and ending tag mismatch.", offset);
        notXmlAt(std::string(parsed.description()) + ".", offset);
    }

    // What pugixml lets pass and XML does not: an element naming an
    // attribute twice, and (when the file holds an '&' at all) a reference
    // XML does not define in an attribute or a text.
    void checkWellFormed(bool references) const {
        std::string why;
        auto check = [&](const char* value) {
            const std::string_view v(value);
            for (size_t at = v.find('&'); at != std::string_view::npos; at = v.find('&', at + 1))
                if (reference(v, at, nullptr, why) == 0) notXmlAt(why, offsetOf(value + at));
        };
        std::unordered_set<std::string_view> names;
        pugi::xml_node node = doc_.first_child();
        while (node) {
            if (references && node.type() == pugi::node_pcdata) check(node.value());
            size_t count = 0;
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
                if (references) check(a.value());
                // Few attributes are compared with those before them; many
                // through a set, so no element takes time by their square.
                if (++count <= 8) {
                    for (pugi::xml_attribute b = node.first_attribute(); b != a; b = b.next_attribute())
                        if (std::strcmp(a.name(), b.name()) == 0) redefined(a);
                } else {
                    if (count == 9) {
                        names.clear();
                        for (pugi::xml_attribute b = node.first_attribute(); b != a; b = b.next_attribute())
                            names.insert(b.name());
                    }
                    if (!names.insert(a.name()).second) redefined(a);
                }
            }
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            while (node && !node.next_sibling()) node = node.parent();
            if (node) node = node.next_sibling();
        }
    }
    [[noreturn]] void redefined(pugi::xml_attribute a) const {
        notXmlAt("Attribute '" + std::string(a.name()) + "' redefined.", offsetOf(a.name()));
    }
    size_t offsetOf(const char* p) const { return p >= text_ && p <= text_ + size_ ? static_cast<size_t>(p - text_) : 0; }

    template <class F, class T>
    void items(pugi::xml_node section, const char* name, F each, std::vector<T>& into) {
        reserveLarge(into, into.size() + elementsIn(section));
        items(section, name, each);
    }
    template <class F>
    void items(pugi::xml_node section, const char* name, F each) {
        for (pugi::xml_node item = section.first_child(); item; item = item.next_sibling()) {
            if (item.type() != pugi::node_element || std::strcmp(item.name(), name) != 0) continue;
            node_ = item;
            each();
        }
    }

    // The attribute's text with its references undone.
    std::string_view value(const char* name) const {
        const pugi::xml_attribute a = node_.attribute(name);
        const char* raw = a.value();
        if (!std::strchr(raw, '&')) return raw;
        const std::string_view v(raw);
        std::string& out = decoded_;
        out.clear();
        std::string why;
        for (size_t at = 0; at < v.size();) {
            if (v[at] != '&') {
                out += v[at++];
                continue;
            }
            const size_t length = reference(v, at, &out, why);
            if (length == 0) notXmlAt(why, offsetOf(raw + at));
            at += length;
        }
        return out;
    }
    bool has(const char* name) const { return node_.attribute(name); }
    std::string text(const char* name) const { return std::string(value(name)); }
    std::string where() const {
        return "<" + std::string(node_.name()) + "> on line " + std::to_string(lineOf(node_.name()));
    }
    std::optional<double> optionalNumber(const char* name) const {
        if (!has(name)) return std::nullopt;
        const std::optional<double> n = numberIn(value(name));
        if (!n) refuse("The " + std::string(name) + " \"" + text(name) + "\" of " + where() + " is no number.");
        return n;
    }
    double number(const char* name) const {
        if (!has(name)) refuse("The " + where() + " has no " + name + ".");
        return *optionalNumber(name);
    }
    int whole(const char* name, int fallback = 0, bool required = true) const {
        if (!required && !has(name)) return fallback;
        const double d = number(name);
        if (!(d > -1e9 && d < 1e9)) refuse("The " + std::string(name) + " of " + where() + " is out of range.");
        return static_cast<int>(std::floor(d));
    }

    void properties(pugi::xml_node section) {
        node_ = section;
        chart_.width = optionalNumber("chartwidth");
        chart_.height = optionalNumber("chartheight");
        chart_.title = text("charttitle");
        chart_.author = text("author");
        chart_.copyright = text("copyright");
        chart_.instructions = text("instructions");
        // Mesh counts a reader cannot use are left to the defaults.
        chart_.stitchesPerInch = numberIn(value("stitchesperinch"));
        chart_.stitchesPerInchY = numberIn(value("stitchesperinch_y"));
    }

    void paletteItem() {
        PaletteItem p;
        if (has("index")) p.index = whole("index");
        p.number = text("number");
        p.name = text("name");
        p.rgb = colourIn(value("color"));
        const std::string_view blend = trimmed(value("blendcolor"));
        p.blended = !blend.empty() && !equalNoCase(blend, "nil");
        if (has("gemo2_gray")) p.gray = whole("gemo2_gray");
        if (has("gemo2_symbol")) p.symbol = whole("gemo2_symbol");
        chart_.palette.push_back(std::move(p));
    }

    void fullStitch() { chart_.full.push_back({whole("x"), whole("y"), whole("palindex")}); }

    void partStitch() {
        chart_.parts.push_back(
            {whole("x"), whole("y"), whole("palindex1", 0, false), whole("palindex2", 0, false), whole("direction")});
    }

    void backStitch() {
        BackStitch b;
        b.x1 = number("x1"), b.y1 = number("y1"), b.x2 = number("x2"), b.y2 = number("y2");
        b.palindex = whole("palindex");
        if (has("objecttype")) b.objecttype = text("objecttype");
        b.gobelin = value("gemo2_stitch") == "gobelin";
        chart_.backs.push_back(std::move(b));
    }

    void ornament() {
        Ornament o;
        o.x = number("x1"), o.y = number("y1");
        o.palindex = whole("palindex");
        o.objecttype = text("objecttype");
        o.fromLowerLeft = value("gemo2_knot") == "lowerleft";
        chart_.ornaments.push_back(std::move(o));
    }

    void own(pugi::xml_node section) {
        node_ = section;
        OwnSection& s = chart_.own;
        s.present = true;
        s.makers[0] = text("maker1");
        s.makers[1] = text("maker2");
        s.makers[2] = text("maker3");
        s.fontName = text("fontname");
        s.fontBold = value("fontbold") == "1";
        s.fontItalic = value("fontitalic") == "1";
        s.fabric = text("fabric");
        s.instructions = text("instructions");
        items(section, "cutline", [this] {
            auto v = [this](const char* n) {
                const int w = whole(n);
                if (w < -32768 || w > 32767) refuse("The cut line of " + where() + " is out of range.");
                return static_cast<int16_t>(w);
            };
            chart_.own.cutLines.push_back({v("x1"), v("y1"), v("x2"), v("y2")});
        });
    }

    char* text_;
    size_t size_;
    std::vector<size_t> lineEnds_;
    ParseArena arena_;  // outlives the document
    pugi::xml_document doc_;
    pugi::xml_node node_;  // the element whose attributes are read
    mutable std::string decoded_;
    Chart chart_;
};

}  // namespace

Chart ReadChartInPlace(char* data, size_t size) {
    useParseArenas();
    if (std::optional<std::string> utf8 = asUtf8(data, size)) return Reader(utf8->data(), utf8->size()).read();
    return Reader(data, size).read();
}

Chart ReadChart(const char* data, size_t size) {
    std::unique_ptr<char[]> copy(new char[size + 1]);
    if (size > 0) std::memcpy(copy.get(), data, size);
    return ReadChartInPlace(copy.get(), size);
}

}  // namespace gemo::oxs
