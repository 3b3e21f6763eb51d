#pragma once
// Rich text as pattern files hold it: RTF. A small reader and writer over
// QTextDocument for what instructions use: fonts, sizes, bold, italic,
// underline, colours, alignment, indents, paragraphs, tabs and tab stops,
// `\'hh` escapes in the document's code page and `\uN` escapes. Pictures,
// objects and destinations the reader does not know are skipped.
#include <QByteArray>
#include <QTextDocument>
#include <string>

namespace gemo {

// A document for rich text from files: it loads nothing the text names.
// Pictures, style sheets and backgrounds are never read from a file or the
// network, and a picture takes no room. Instructions are shown, laid out
// and printed only through such documents.
class RichTextDocument : public QTextDocument {
public:
    explicit RichTextDocument(QObject* parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// What rich text from a file may ask of a page. Larger values are held to
// these, so a page shows every paragraph and laying out a text takes time
// in proportion to its length.
inline constexpr double kMaxFontPoints = 72;
inline constexpr int kMaxParagraphSpacingTwips = 1440;  // before and after
inline constexpr int kMaxIndentTwips = 2880;            // left, right and first line
inline constexpr int kMaxTabStops = 64;                 // in one paragraph
inline constexpr int kMaxTabPositionTwips = 12240;      // the width of a Letter sheet
inline constexpr int kMaxGroupDepth = 64;               // RTF groups that keep their own formats
inline constexpr int kMaxTableDepth = 4;                // tables within tables

// True when the bytes start (after blanks) with "{\rtf".
bool IsRtf(const QByteArray& bytes);

// Replaces the document's content with the RTF's text. Text that is not RTF
// is read as plain text.
void ReadRtf(const QByteArray& rtf, QTextDocument& document);

// The whole document as RTF (ASCII; characters outside code page 1252 as
// `\uN` with "?" for readers that do not know them).
QByteArray WriteRtf(const QTextDocument& document);

// What a pattern's stored instructions are.
enum class InstructionsFormat { Empty, Rtf, Html, Plain };
InstructionsFormat InstructionsFormatOf(const std::string& stored);

// Fills the document from a pattern's stored instructions (Windows-1252
// bytes): RTF, the HTML of earlier builds, or plain text. HTML whose tables
// nest deeper than kMaxTableDepth is read as its plain text.
void LoadInstructions(const std::string& stored, RichTextDocument& document);

// The document as a pattern stores it: RTF, or nothing for an empty document.
std::string StoreInstructions(const QTextDocument& document);

}  // namespace gemo
