// Reads RTF into a QTextDocument. Groups carry their own character and
// paragraph state; destinations the reader does not show (pictures, style
// sheets, document information, anything marked `\*`) are skipped whole.
#include <QColor>
#include <QList>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <map>
#include <vector>

#include "RtfText.h"
#include "model/Cp1252.h"

namespace gemo {

namespace {

// Layout units of QTextDocument are pixels at 96 dpi; RTF measures in twips.
constexpr double kTwipsPerLayoutPixel = 15.0;
// \fs counts half points, so the cap is twice the largest point size.
constexpr int kMaxHalfPoints = static_cast<int>(kMaxFontPoints * 2);

// Text goes into the document, FontTable collects font names and charsets, ColourTable collects
// RGB entries, and Skip drops everything until its group closes.
enum class Destination { Text, FontTable, ColourTable, Skip };

// font −1 means the \deff font (charFormat). The default of 24 half points is 12 pt. colour and
// background are indexes into the colour table.
struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false;
    int colour = 0;  // 0: automatic
    int background = 0;
};

// nextTabType applies to the next \tx only and then returns to LeftTab.
struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0;  // twips
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

// Each '{' copies the enclosing group's state and each '}' drops it, so a format set inside a
// group ends with that group.
struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
    int skipAfterUnicode = 1;  // \ucN
    bool ignorableNext = false;  // a \* opened this group
};

struct FontEntry {
    QString name;
    // −1 when the font table gave no \fcharset.
    int charset = -1;
};

// Code page of an RTF \fcharset.
int codePageOfCharset(int charset) {
    // Charsets not listed give 0, which codePageNow reads as "use the document's \ansicpg".
    switch (charset) {
    case 0: return 1252;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

QString decodeBytes(const QByteArray& bytes, int codePage) {
    // Other code pages go through Qt's decoder by name. If that decoder is unavailable or reports
    // an error, the bytes fall back to the code page 1252 conversion, as code page 0 does.
    if (codePage != 1252 && codePage != 0) {
        QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(codePage)).constData());
        if (decoder.isValid()) {
            QString s = decoder.decode(bytes);
            if (!decoder.hasError()) return s;
        }
    }
    return QString::fromStdString(ansiToUtf8(bytes.toStdString()));
}

// Exact match on the control word; a prefix does not match.
bool isSkippedDestination(const QByteArray& word) {
    static const char* const kSkipped[] = {
        "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "stylesheet", "info", "fldinst", "xmlnstbl", "listtable", "listoverridetable",
        "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles", "datastore", "revtbl",
        "filetbl", "nonshppict", "shp", "shpinst", "annotation", "atnid", "atnauthor", "bkmkstart", "bkmkend",
        "xe", "tc", "private", "userprops", "docvar", "mmathPr", "pgdsctbl", "wgrffmtfilter", "fchars",
        "lchars", "template", "comment", "title", "subject", "author", "operator", "keywords", "doccomm",
        "company", "creatim", "revtim", "printim", "buptim", "objdata", "result", "blipuid", "panose",
        "falt", "listtext_hidden", "pntxta", "pntxtb", "pn"};
    for (const char* w : kSkipped)
        if (word == w) return true;
    return false;
}

class RtfReader {
public:
    // in_ is held by reference, so the input bytes must outlive the reader.
    RtfReader(const QByteArray& rtf, QTextDocument& document) : in_(rtf), doc_(document), cursor_(&document) {}

    void run() {
        doc_.clear();
        cursor_ = QTextCursor(&doc_);
        stack_.push_back(GroupState{});
        // Anything before the first '{' is ignored; with no '{' at all indexOf gives −1 and
        // reading starts at 0.
        pos_ = std::max<qsizetype>(0, in_.indexOf('{'));
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                flushBytes();
                ++pos_;
                unicodeSkip_ = 0;
                // Groups nested deeper than any writer makes share the state
                // of the deepest one kept, so each costs no copy of it.
                if (static_cast<int>(stack_.size()) > kMaxGroupDepth) {
                    // These groups push nothing, so the matching '}' must only decrement the count
                    // and pop nothing.
                    ++sharedGroups_;
                    continue;
                }
                stack_.push_back(stack_.back());
                stack_.back().ignorableNext = false;
                // A nested group inside the font table holds one font entry, so its name starts
                // empty.
                if (stack_.back().destination == Destination::FontTable) fontEntryStart();
            } else if (c == '}') {
                flushBytes();
                ++pos_;
                unicodeSkip_ = 0;
                if (sharedGroups_ > 0) {
                    --sharedGroups_;
                    continue;
                }
                closeGroup();
                // The outermost group has ended; whatever follows is not RTF.
                if (stack_.size() == 1 && sawRtf_) break;
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks are not text in RTF; only \par and its kin end paragraphs.
                ++pos_;
            } else {
                ++pos_;
                if (consumeSkip()) continue;
                textByte(c);
            }
        }
        flushBytes();
        flushText();
        // When the last paragraph had no mark it still receives the paragraph properties in force;
        // after a mark, paragraph() has already set them and no empty block is added.
        if (!blockPending_) cursor_.setBlockFormat(blockFormat());
    }

private:
    GroupState& state() { return stack_.back(); }

    bool consumeSkip() {
        if (unicodeSkip_ > 0) {
            --unicodeSkip_;
            return true;
        }
        return false;
    }

    void closeGroup() {
        // Text keeps the format of the group it was written in; an empty
        // group still tells the format of an empty paragraph.
        if (state().destination == Destination::Text) {
            flushBytes();
            if (text_.isEmpty()) {
                emptyRunFormat_ = charFormat();
                haveEmptyRun_ = true;
            }
            flushText();
        }
        if (state().destination == Destination::FontTable) fontEntryEnd();
        // The base entry is never popped, so state() stays valid however many '}' appear.
        if (stack_.size() > 1) stack_.pop_back();
    }

    // Used by setChars to decide whether the text gathered so far must be written before the
    // format changes.
    static bool sameChars(const CharState& a, const CharState& b) {
        return a.font == b.font && a.halfPoints == b.halfPoints && a.bold == b.bold && a.italic == b.italic &&
               a.underline == b.underline && a.strike == b.strike && a.colour == b.colour &&
               a.background == b.background;
    }

    void controlWord() {
        ++pos_;  // the backslash
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!isLetter(c)) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
        const QByteArray word = in_.mid(start, pos_ - start);
        bool hasParam = false;
        int param = 0;
        if (pos_ < in_.size() && (in_[pos_] == '-' || isDigit(in_[pos_]))) {
            const bool negative = in_[pos_] == '-';
            if (negative) ++pos_;
            long long v = 0;
            while (pos_ < in_.size() && isDigit(in_[pos_])) {
                // Digits beyond this point are read but not added, which keeps the value inside
                // int: "\fs123456789012" gives param 123456789.
                if (v < 100000000) v = v * 10 + (in_[pos_] - '0');
                ++pos_;
            }
            param = static_cast<int>(negative ? -v : v);
            hasParam = true;
        }
        // A single space after a control word is its delimiter, not text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
        if (word == "bin") {
            // Raw bytes follow; they are never text.
            if (hasParam && param > 0) pos_ = std::min<qsizetype>(in_.size(), pos_ + param);
            return;
        }
        if (word != "u" && word != "'" && consumeSkip()) return;
        word_(word, hasParam, param);
    }

    void controlSymbol(char c) {
        switch (c) {
        case '\'': {
            // A \' without two following bytes ends the input.
            if (pos_ + 2 > in_.size()) {
                pos_ = in_.size();
                return;
            }
            bool ok = false;
            const int v = in_.mid(pos_, 2).toInt(&ok, 16);
            pos_ += 2;
            // The hex escape counts as one fallback character, and an escape that is not valid hex
            // is dropped.
            if (consumeSkip() || !ok) return;
            if (state().destination == Destination::Skip || state().destination == Destination::ColourTable) return;
            // Bytes are gathered and decoded together in flushBytes, so a multi-byte character
            // written as two \'hh escapes decodes as one.
            pendingBytes_.append(static_cast<char>(v));
            return;
        }
        case '*':
            state().ignorableNext = true;
            // A destination marked this way is one a reader may ignore; we do.
            state().destination = Destination::Skip;
            return;
        default: break;
        }
        // Escaped braces, backslashes and the other symbols below count as fallback characters
        // too.
        if (consumeSkip()) return;
        switch (c) {
        case '\\': case '{': case '}': textChar(QChar::fromLatin1(c)); break;
        case '~': textChar(QChar(0x00A0)); break;
        case '_': textChar(QChar(0x2011)); break;
        case '\n': case '\r': paragraph(); break;  // "\<newline>" is a paragraph mark
        default: break;  // \- optional hyphen, \| formula and others show nothing
        }
    }

    void word_(const QByteArray& w, bool hasParam, int param) {
        GroupState& s = state();
        // "\b" and "\b1" turn a switch on and "\b0" turns it off.
        const bool on = !hasParam || param != 0;
        if (w == "rtf") {
            sawRtf_ = true;
            return;
        }
        // Destinations.
        if (w == "fonttbl") {
            // The destination is stored in the current group's state, so it ends when that group
            // closes.
            s.destination = Destination::FontTable;
            return;
        }
        if (w == "colortbl") {
            s.destination = Destination::ColourTable;
            colourRed_ = colourGreen_ = colourBlue_ = 0;
            colourSeen_ = false;
            return;
        }
        if (isSkippedDestination(w)) {
            s.destination = Destination::Skip;
            return;
        }
        // Inside a skipped destination every control word is ignored, including the formatting
        // words below.
        if (s.destination == Destination::Skip) return;
        if (s.destination == Destination::ColourTable) {
            if (w == "red") colourRed_ = param, colourSeen_ = true;
            else if (w == "green") colourGreen_ = param, colourSeen_ = true;
            else if (w == "blue") colourBlue_ = param, colourSeen_ = true;
            return;
        }
        if (s.destination == Destination::FontTable) {
            if (w == "f") {
                // Each \fN inside the font table closes the previous entry and starts the one
                // numbered N.
                fontEntryEnd();
                currentFont_ = param;
                fontName_.clear();
            } else if (w == "fcharset") {
                // operator[] creates the entry when the charset comes before the name.
                fonts_[currentFont_].charset = param;
            }
            return;
        }
        // Document.
        if (w == "ansicpg") codePage_ = param;
        else if (w == "deff") defaultFont_ = param;
        else if (w == "uc") s.skipAfterUnicode = std::max(0, param);
        else if (w == "u") {
            flushBytes();
            textChar(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            unicodeSkip_ = s.skipAfterUnicode;
        }
        // Characters.
        else if (w == "plain") setChars(CharState{defaultFont_});
        else if (w == "f") changeChars([&](CharState& c) { c.font = param; });
        // Sizes, spacing and indents stay within what a page shows.
        else if (w == "fs") changeChars([&](CharState& c) {
            // A missing or non-positive size falls back to 24 half points (12 pt).
            c.halfPoints = hasParam && param > 0 ? std::min(param, kMaxHalfPoints) : 24;
        });
        else if (w == "b") changeChars([&](CharState& c) { c.bold = on; });
        else if (w == "i") changeChars([&](CharState& c) { c.italic = on; });
        else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" || w == "uldash")
            changeChars([&](CharState& c) { c.underline = on; });
        else if (w == "ulnone") changeChars([&](CharState& c) { c.underline = false; });
        else if (w == "strike") changeChars([&](CharState& c) { c.strike = on; });
        else if (w == "cf") changeChars([&](CharState& c) { c.colour = param; });
        else if (w == "highlight" || w == "cb" || w == "chcbpat") changeChars([&](CharState& c) { c.background = param; });
        // Paragraphs.
        else if (w == "pard") s.para = ParaState{};
        else if (w == "ql") s.para.alignment = Qt::AlignLeft;
        else if (w == "qc") s.para.alignment = Qt::AlignHCenter;
        else if (w == "qr") s.para.alignment = Qt::AlignRight;
        else if (w == "qj") s.para.alignment = Qt::AlignJustify;
        else if (w == "li") s.para.left = std::clamp(param, 0, kMaxIndentTwips);
        else if (w == "ri") s.para.right = std::clamp(param, 0, kMaxIndentTwips);
        else if (w == "fi") s.para.first = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
        else if (w == "sb") s.para.before = std::clamp(param, 0, kMaxParagraphSpacingTwips);
        else if (w == "sa") s.para.after = std::clamp(param, 0, kMaxParagraphSpacingTwips);
        else if (w == "tqr") s.para.nextTabType = QTextOption::RightTab;
        else if (w == "tqc") s.para.nextTabType = QTextOption::CenterTab;
        else if (w == "tqdec") s.para.nextTabType = QTextOption::DelimiterTab;
        else if (w == "tx") {
            // A tab position in twips becomes layout pixels: \tx1440 is 1440 / 15 = 96 pixels, one
            // inch at 96 dpi. A decimal tab aligns on '.'.
            QTextOption::Tab tab(std::clamp(param, 0, kMaxTabPositionTwips) / kTwipsPerLayoutPixel,
                                 s.para.nextTabType,
                                 s.para.nextTabType == QTextOption::DelimiterTab ? QChar('.') : QChar());
            // Tab stops beyond kMaxTabStops are dropped, and the type set for this stop does not
            // carry over to the next.
            if (s.para.tabs.size() < kMaxTabStops) s.para.tabs.append(tab);
            s.para.nextTabType = QTextOption::LeftTab;
        }
        // Breaks and special characters.
        else if (w == "par" || w == "sect" || w == "page" || w == "row") paragraph();
        else if (w == "line") textChar(QChar::LineSeparator);
        else if (w == "tab" || w == "cell") textChar(QChar('\t'));
        else if (w == "emdash") textChar(QChar(0x2014));
        else if (w == "endash") textChar(QChar(0x2013));
        else if (w == "emspace") textChar(QChar(0x2003));
        else if (w == "enspace") textChar(QChar(0x2002));
        else if (w == "bullet") textChar(QChar(0x2022));
        else if (w == "lquote") textChar(QChar(0x2018));
        else if (w == "rquote") textChar(QChar(0x2019));
        else if (w == "ldblquote") textChar(QChar(0x201C));
        else if (w == "rdblquote") textChar(QChar(0x201D));
        else if (state().ignorableNext) s.destination = Destination::Skip;
    }

    template <typename F>
    void changeChars(F change) {
        CharState next = state().chars;
        change(next);
        setChars(next);
    }
    void setChars(const CharState& next) {
        // Text gathered under the old format is written before the new format takes effect, so
        // each run keeps the format it was written in.
        if (!sameChars(next, state().chars)) {
            flushBytes();
            flushText();
        }
        state().chars = next;
    }

    void textByte(char c) {
        switch (state().destination) {
        case Destination::Skip: return;
        case Destination::ColourTable:
            if (c == ';') {
                // An entry with no colour words, such as the leading ';' at index 0, stores an
                // invalid colour that charFormat treats as automatic.
                colours_.push_back(colourSeen_ ? QColor(colourRed_, colourGreen_, colourBlue_) : QColor());
                colourRed_ = colourGreen_ = colourBlue_ = 0;
                colourSeen_ = false;
            }
            return;
        case Destination::FontTable:
            // ';' ends a font name; the other bytes are decoded with the rest of the name.
            if (c == ';') fontEntryEnd();
            else pendingBytes_.append(c);
            return;
        case Destination::Text: pendingBytes_.append(c); return;
        }
    }

    void textChar(QChar c) {
        if (state().destination == Destination::Skip || state().destination == Destination::ColourTable) return;
        // Pending bytes are written first so that the text keeps its order.
        flushBytes();
        if (state().destination == Destination::FontTable) fontName_ += c;
        else text_ += c;
    }

    int codePageNow() {
        // A font's \fcharset overrides \ansicpg. The lookup uses the group's font number as it
        // stands, without the \deff fallback that charFormat applies.
        const auto f = fonts_.find(state().chars.font);
        if (f != fonts_.end()) {
            const int cp = codePageOfCharset(f->second.charset);
            if (cp != 0) return cp;
        }
        return codePage_;
    }

    void flushBytes() {
        if (pendingBytes_.isEmpty()) return;
        const QString s = decodeBytes(pendingBytes_, codePageNow());
        pendingBytes_.clear();
        // Bytes gathered in the colour table or in a skipped destination are cleared without being
        // kept.
        if (state().destination == Destination::FontTable) fontName_ += s;
        else if (state().destination == Destination::Text) text_ += s;
    }

    void fontEntryStart() { fontName_.clear(); }
    void fontEntryEnd() {
        flushBytes();
        const QString name = fontName_.trimmed();
        // A nameless entry leaves any earlier name for that font number in place.
        if (!name.isEmpty()) fonts_[currentFont_].name = name;
        fontName_.clear();
    }

    QTextCharFormat charFormat() const {
        const CharState& c = stack_.back().chars;
        QTextCharFormat f;
        const int font = c.font >= 0 ? c.font : defaultFont_;
        const auto it = fonts_.find(font);
        if (it != fonts_.end() && !it->second.name.isEmpty()) f.setFontFamilies({it->second.name});
        f.setFontPointSize(c.halfPoints / 2.0);
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        f.setFontStrikeOut(c.strike);
        // Index 0, an index past the table or an automatic entry sets no colour, so the document
        // default applies.
        if (c.colour > 0 && c.colour < static_cast<int>(colours_.size()) && colours_[c.colour].isValid())
            f.setForeground(colours_[c.colour]);
        if (c.background > 0 && c.background < static_cast<int>(colours_.size()) &&
            colours_[c.background].isValid())
            f.setBackground(colours_[c.background]);
        return f;
    }

    QTextBlockFormat blockFormat() const {
        const ParaState& p = stack_.back().para;
        QTextBlockFormat f;
        f.setAlignment(p.alignment);
        // Zero values are left unset so the block keeps QTextDocument's defaults; \li720 becomes a
        // 48-pixel margin.
        if (p.left) f.setLeftMargin(p.left / kTwipsPerLayoutPixel);
        if (p.right) f.setRightMargin(p.right / kTwipsPerLayoutPixel);
        if (p.first) f.setTextIndent(p.first / kTwipsPerLayoutPixel);
        if (p.before) f.setTopMargin(p.before / kTwipsPerLayoutPixel);
        if (p.after) f.setBottomMargin(p.after / kTwipsPerLayoutPixel);
        if (!p.tabs.isEmpty()) f.setTabPositions(p.tabs);
        return f;
    }

    void startPendingBlock() {
        if (!blockPending_) return;
        // The first paragraph reuses the document's existing first block, since blockPending_
        // starts false; only later paragraphs insert a new block.
        cursor_.insertBlock(blockFormat());
        blockPending_ = false;
    }

    void flushText() {
        if (text_.isEmpty()) return;
        startPendingBlock();
        cursor_.insertText(text_, charFormat());
        text_.clear();
        // Once a run has text, the format of an earlier empty group no longer decides the
        // paragraph's size.
        haveEmptyRun_ = false;
    }

    // A paragraph mark ends the paragraph with the properties in force. The
    // next paragraph starts only when something follows, so the mark that
    // ends the last paragraph adds no empty one.
    void paragraph() {
        // Paragraph marks inside the font table, the colour table or a skipped group are ignored.
        if (state().destination != Destination::Text) return;
        flushBytes();
        flushText();
        startPendingBlock();
        cursor_.setBlockFormat(blockFormat());
        // An empty paragraph still has the size of its font.
        if (cursor_.block().length() == 1) cursor_.setBlockCharFormat(haveEmptyRun_ ? emptyRunFormat_ : charFormat());
        haveEmptyRun_ = false;
        blockPending_ = true;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    QTextDocument& doc_;
    QTextCursor cursor_;
    std::vector<GroupState> stack_;
    std::map<int, FontEntry> fonts_;
    std::vector<QColor> colours_;
    int currentFont_ = 0;
    QString fontName_;
    int colourRed_ = 0, colourGreen_ = 0, colourBlue_ = 0;
    bool colourSeen_ = false;
    int codePage_ = 1252;
    int defaultFont_ = 0;
    int unicodeSkip_ = 0;
    int sharedGroups_ = 0;  // open groups beyond kMaxGroupDepth
    QByteArray pendingBytes_;
    QString text_;
    bool blockPending_ = false;
    QTextCharFormat emptyRunFormat_;
    bool haveEmptyRun_ = false;
    bool sawRtf_ = false;
};

}  // namespace

// Leading whitespace is allowed before "{\rtf".
bool IsRtf(const QByteArray& bytes) { return bytes.trimmed().startsWith("{\\rtf"); }

void ReadRtf(const QByteArray& rtf, QTextDocument& document) {
    if (!IsRtf(rtf)) {
        // Input that is not RTF is shown as plain text, converted from code page 1252.
        document.setPlainText(QString::fromStdString(ansiToUtf8(rtf.toStdString())));
        return;
    }
    RtfReader(rtf, document).run();
}

}  // namespace gemo
