/*
 * WritePicture refuses an empty size and passes the work to writePng or writeBmp, which both pull
 * rows through the PictureBands callback instead of holding the picture. writePng asks for the
 * bands twice. The first time it gathers up to 256 colours in a ColourIndex to choose between a
 * palette and RGB. The second time it writes each row through libpng, whose errors reach pngError
 * and jump back to small guarded helpers, while device failures are kept in a PngState. writeBmp
 * writes its fixed header, then seeks to where each band belongs in the bottom-up file.
 */
#include "grid/PictureFile.h"

#include <png.h>

#include <QIODevice>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace gemo {

namespace {

// Colour to palette index, remembering the last colour looked up: a picture
// of stitches on canvas is long runs of one colour.
class ColourIndex {
public:
    // False when a 257th colour turns up.
    bool add(QRgb c) {
        // A repeated colour skips the map lookup and, being known already, never counts towards
        // the limit.
        if (hasLast_ && c == last_) return true;
        auto it = index_.find(c);
        if (it == index_.end()) {
            // The limit keeps every index within uint8_t: 256 colours take indexes 0 to 255, and a
            // refused colour leaves the map unchanged.
            if (colours_.size() == 256) return false;
            it = index_.emplace(c, static_cast<uint8_t>(colours_.size())).first;
            colours_.push_back(c);
        }
        last_ = c, lastIndex_ = it->second, hasLast_ = true;
        return true;
    }
    // Expects a colour that add saw earlier; unordered_map::at throws std::out_of_range for any
    // other.
    uint8_t indexOf(QRgb c) {
        if (!hasLast_ || c != last_) {
            last_ = c;
            lastIndex_ = index_.at(c);
            hasLast_ = true;
        }
        return lastIndex_;
    }
    const std::vector<QRgb>& colours() const { return colours_; }

private:
    std::unordered_map<QRgb, uint8_t> index_;
    std::vector<QRgb> colours_;
    QRgb last_ = 0;
    uint8_t lastIndex_ = 0;
    bool hasLast_ = false;
};

// Shared by the write callback and the error handler, because writePng registers the same object
// as libpng's I/O pointer and its error pointer.
struct PngState {
    QIODevice* out = nullptr;
    bool writeFailed = false;
    char message[200] = {};
};

void pngWrite(png_structp png, png_bytep data, size_t length) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    // A failed write is remembered and the rest are dropped; libpng carries on.
    if (state->writeFailed) return;
    if (state->out->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length))
        state->writeFailed = true;
}

void pngFlush(png_structp) {}

// Keeps libpng's message, cut to fit the buffer, then jumps back to the setjmp of whichever
// guarded helper made the failing call, since a libpng error handler must not return.
void pngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message ? message : "");
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Each call into libpng that may fail jumps back to its own small frame, which
// holds nothing that needs destroying.
bool guardedWriteInfo(png_structp png, png_infop info) {
    // setjmp returns nonzero only when pngError has jumped back here, so the helper reports
    // failure.
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_info(png, info);
    return true;
}

bool guardedWriteRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_row(png, row);
    return true;
}

bool guardedWriteEnd(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_end(png, info);
    return true;
}

bool guardedHeader(png_structp png, png_infop info, QSize size, const std::vector<QRgb>* palette) {
    if (setjmp(png_jmpbuf(png))) return false;
    if (palette) {
        const size_t n = palette->size();
        // The smallest depth that holds the palette: 2 colours take 1 bit, 3 or 4 take 2, 5 to 16
        // take 4, and 17 to 256 take 8.
        const int depth = n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
        png_set_IHDR(png, info, static_cast<png_uint_32>(size.width()), static_cast<png_uint_32>(size.height()),
                     depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_color entries[256];
        for (size_t i = 0; i < n; ++i)
            entries[i] = png_color{static_cast<png_byte>(qRed((*palette)[i])),
                                   static_cast<png_byte>(qGreen((*palette)[i])),
                                   static_cast<png_byte>(qBlue((*palette)[i]))};
        png_set_PLTE(png, info, entries, static_cast<int>(n));
        // Rows are still handed over one byte per pixel; packing makes libpng squeeze them into
        // the smaller depth.
        if (depth < 8) png_set_packing(png);
    } else {
        png_set_IHDR(png, info, static_cast<png_uint_32>(size.width()), static_cast<png_uint_32>(size.height()), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    return true;
}

bool writeFailure(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

bool writePng(QIODevice& out, QSize size, const PictureBands& bands, QString* error) {
    // The colours first: at most 256 of them make a palette picture. The
    // count stops at the 257th.
    ColourIndex index;
    bool tooMany = false;
    const bool counted = bands([&](const QImage& band, int) {
        for (int y = 0; y < band.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            // Alpha is forced opaque, so colours that differ only in alpha count as one; a refused
            // colour sets tooMany and returns false to stop the bands.
            for (int x = 0; x < band.width(); ++x)
                if (!index.add(line[x] | 0xFF000000u)) return !(tooMany = true);
        }
        return true;
    });
    // A stop without tooMany means the bands themselves failed.
    if (!counted && !tooMany) return writeFailure(error, QStringLiteral("The picture could not be drawn."));
    const bool paletted = !tooMany;

    PngState state;
    state.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, pngError, pngWarning);
    if (!png) return writeFailure(error, QStringLiteral("Not enough memory to write the picture."));
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return writeFailure(error, QStringLiteral("Not enough memory to write the picture."));
    }
    png_set_write_fn(png, &state, pngWrite, pngFlush);
    // One byte per pixel for a palette, three for RGB: a width of 100 needs 100 or 300 bytes.
    std::vector<png_byte> row(static_cast<size_t>(size.width()) * (paletted ? 1 : 3));
    bool ok = guardedHeader(png, info, size, paletted ? &index.colours() : nullptr) && guardedWriteInfo(png, info);
    // Counts the rows handed over, so bands that deliver fewer rows than size.height() fail below
    // instead of leaving a short file.
    int written = 0;
    if (ok) {
        ok = bands([&](const QImage& band, int) {
            for (int y = 0; y < band.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
                png_byte* p = row.data();
                if (paletted) {
                    for (int x = 0; x < band.width(); ++x) *p++ = index.indexOf(line[x] | 0xFF000000u);
                } else {
                    for (int x = 0; x < band.width(); ++x) {
                        *p++ = static_cast<png_byte>(qRed(line[x]));
                        *p++ = static_cast<png_byte>(qGreen(line[x]));
                        *p++ = static_cast<png_byte>(qBlue(line[x]));
                    }
                }
                // A device failure stops the pass at the row where it is seen, rather than feeding
                // libpng rows that pngWrite would drop.
                if (!guardedWriteRow(png, row.data()) || state.writeFailed) return false;
                ++written;
            }
            return true;
        });
    }
    // The end chunk is written only after every row, and a device failure during it still fails
    // the whole write.
    ok = ok && written == size.height() && guardedWriteEnd(png, info) && !state.writeFailed;
    // Reached on every path once both structures exist, so libpng's memory is released whether or
    // not the write worked.
    png_destroy_write_struct(&png, &info);
    if (ok) return true;
    // The device's own error is reported first, then libpng's message, then a general one.
    if (state.writeFailed) return writeFailure(error, out.errorString());
    if (state.message[0]) return writeFailure(error, QString::fromLocal8Bit(state.message));
    return writeFailure(error, QStringLiteral("The picture could not be drawn."));
}

// Little-endian, as the bitmap header needs: v 0x0102 with 2 bytes puts 0x02 and then 0x01.
void putLe(std::vector<char>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool writeBmp(QIODevice& out, QSize size, const PictureBands& bands, QString* error) {
    constexpr uint32_t kHeader = 14 + 40;
    // Each row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a
    // stride of 16.
    const int64_t stride = (static_cast<int64_t>(size.width()) * 3 + 3) & ~int64_t{3};
    const int64_t fileSize = kHeader + stride * size.height();
    if (fileSize > 0xFFFFFFFFll) return writeFailure(error, QStringLiteral("The picture is too large for a bitmap."));
    std::vector<char> header(kHeader, 0);
    header[0] = 'B', header[1] = 'M';
    putLe(header, 2, static_cast<uint32_t>(fileSize), 4);
    putLe(header, 10, kHeader, 4);
    putLe(header, 14, 40, 4);
    putLe(header, 18, static_cast<uint32_t>(size.width()), 4);
    putLe(header, 22, static_cast<uint32_t>(size.height()), 4);
    putLe(header, 26, 1, 2);   // planes
    putLe(header, 28, 24, 2);  // bits per pixel
    putLe(header, 34, static_cast<uint32_t>(stride * size.height()), 4);
    putLe(header, 38, 3780, 4);  // 96 dots per inch
    putLe(header, 42, 3780, 4);
    // The header goes at offset 0 and each band seeks to its own place, so the device must allow
    // seeking.
    if (!out.seek(0) || out.write(header.data(), kHeader) != kHeader) return writeFailure(error, out.errorString());
    bool writeFailed = false;
    std::vector<char> rows;
    const bool ok = bands([&](const QImage& band, int top) {
        // The band's rows lie in the file bottom row first, one block.
        rows.assign(static_cast<size_t>(stride * band.height()), 0);
        for (int y = 0; y < band.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            // Band row y lands height - 1 - y rows into the block, so the block holds the band
            // upside down.
            char* p = rows.data() + stride * (band.height() - 1 - y);
            for (int x = 0; x < band.width(); ++x) {
                *p++ = static_cast<char>(qBlue(line[x]));
                *p++ = static_cast<char>(qGreen(line[x]));
                *p++ = static_cast<char>(qRed(line[x]));
            }
        }
        // The block starts at the file row of the band's bottom row: in a picture 100 rows high, a
        // band of 10 rows at top 0 goes 90 strides after the header.
        const int64_t at = kHeader + stride * (size.height() - top - band.height());
        if (!out.seek(at) || out.write(rows.data(), static_cast<qint64>(rows.size())) !=
                                 static_cast<qint64>(rows.size()))
            return !(writeFailed = true);
        return true;
    });
    if (ok) return true;
    if (writeFailed) return writeFailure(error, out.errorString());
    return writeFailure(error, QStringLiteral("The picture could not be drawn."));
}

}  // namespace

PictureBands BandsOf(const QImage& picture) {
    // The lambda holds its own QImage. A null picture fails, and any format other than RGB32 or
    // ARGB32 is converted on every call.
    return [picture](const ExportBandSink& sink) {
        if (picture.isNull()) return false;
        if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)
            return sink(picture, 0);
        return sink(picture.convertToFormat(QImage::Format_RGB32), 0);
    };
}

bool WritePicture(QIODevice& out, PictureFormat format, QSize size, const PictureBands& bands, QString* error) {
    if (size.width() <= 0 || size.height() <= 0) return writeFailure(error, QStringLiteral("The picture is empty."));
    return format == PictureFormat::Png ? writePng(out, size, bands, error) : writeBmp(out, size, bands, error);
}

}  // namespace gemo
