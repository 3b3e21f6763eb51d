#pragma once
// Rich text as pattern files hold it: RTF. A small reader and writer over
// QTextDocument for what instructions use: fonts, sizes, bold, italic,
// underline, colours, alignment, indents, paragraphs, tabs and tab stops,
// `\'hh` escapes in the document's code page and `\uN` escapes. Pictures,
// objects and destinations the reader does not know are skipped.
#include <QByteArray>
#include <string>

class QTextDocument;

namespace gemo {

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
// bytes): RTF, the HTML of earlier builds, or plain text.
void LoadInstructions(const std::string& stored, QTextDocument& document);

// The document as a pattern stores it: RTF, or nothing for an empty document.
std::string StoreInstructions(const QTextDocument& document);

}  // namespace gemo
