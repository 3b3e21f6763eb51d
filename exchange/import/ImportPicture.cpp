/*
 * Handles the Qt side of picture import: reading a file, saving a private JPEG copy, reducing
 * colours to five bits per channel, resizing, converting to and from ImportImage, and colour
 * adjustments. Pure white (255, 255, 255) marks an erased pixel, and near white (247, 247, 247)
 * stands for real white. Most transforms end with To16BitPicture, then turn any kept pixel that
 * became pure white into near white, so white keeps meaning erased.
 */
#include "ImportPicture.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "model/LargePages.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

// Keeps the top five bits and repeats their top three in the low bits. For example, 200 becomes
// 200 | 6 = 206, while 0, 247 and 255 map to themselves, so both whites survive the reduction.
inline int to5(int v) { return ((v >> 3) << 3) | (v >> 5); }
// Rounds half to even, then clamps; e.g. 125.5 gives 126 and 300 gives 255.
inline int clamp255(double v) { return std::clamp(static_cast<int>(roundHalfEven(v)), 0, 255); }

QRgb eraseWhiteRgb() { return qRgb(255, 255, 255); }
QRgb nearWhiteRgb() { return qRgb(247, 247, 247); }

// Calls f(x, y, rgb) -> rgb for every pixel that is not erased.
template <typename F>
void forLivePixels(QImage& image, F&& f) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced opaque so that the comparison with erase white ignores it, and the
            // written result is opaque as well.
            const QRgb p = line[x] | 0xFF000000u;
            if (p == eraseWhiteRgb()) continue;
            line[x] = f(x, y, p) | 0xFF000000u;
        }
    }
}

// Per-component lookup tables for the pixels that are not erased.
QImage mapComponents(const QImage& in, const std::array<std::array<int, 256>, 3>& table) {
    // Erased pixels are left untouched, so they stay erase white whatever the table holds.
    QImage out = in;
    forLivePixels(out, [&](int, int, QRgb p) {
        return qRgb(table[0][qRed(p)], table[1][qGreen(p)], table[2][qBlue(p)]);
    });
    return out;
}

std::array<std::array<int, 256>, 3> sameForAll(const std::array<int, 256>& t) { return {t, t, t}; }

}  // namespace

// Auto-transform applies the file's stored orientation, so width and height are those of the
// upright picture.
QImage ReadImportPicture(const QString& path, QString* error) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image;
    // A picture whose size and format its header tells is read into storage
    // mapped at once (model/LargePages.h) instead of page by page as the rows
    // arrive; only within the reader's own allocation limit, so a header
    // announcing a huge picture is refused by the reader as before.
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (size.isValid() && !size.isEmpty() && format != QImage::Format_Invalid && reader.allocationLimit() > 0) {
        // For example, 4000 × 3000 at 32 bits per pixel is 48,000,000 bytes. The reader's limit is
        // in megabytes, hence the scaling before the comparison.
        const qint64 bytes = qint64(size.width()) * size.height() * QImage::toPixelFormat(format).bitsPerPixel() / 8;
        if (bytes <= qint64(reader.allocationLimit()) * 1024 * 1024) {
            image = QImage(size, format);
            if (!image.isNull()) prepareLargeBuffer(image.constBits(), static_cast<size_t>(image.sizeInBytes()));
        }
    }
    // A failed read resets the image, so the null check below reports the reader's error in every
    // failing case.
    if (!reader.read(&image)) image = QImage();
    if (image.isNull()) {
        if (error) *error = reader.errorString();
        return {};
    }
    return To16BitPicture(std::move(image));
}

// Encodes the JPEG in memory first, so a failed encoding leaves no file behind. It then writes to
// a hidden temporary file in the target's own folder, syncs it, and renames it over the target, so
// the target name shows either the old file or the complete new one.
bool SavePrivatePicture(const QImage& picture, const QString& path, QString* error) {
    auto failed = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG"))
            return failed(QStringLiteral("The picture cannot be made into a JPEG file."));
    }
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QDir().mkpath(folder)) return failed(QStringLiteral("The folder cannot be made: ") + folder);
    // mkostemp makes the file for its owner only, whatever the umask.
    QByteArray temporary = QFile::encodeName(folder + "/." + target.fileName() + ".saving-XXXXXX");
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failed(QString::fromLocal8Bit(std::strerror(errno)));
    // The error number is passed in by value, so close and unlink cannot overwrite it before it is
    // reported.
    auto giveUp = [&](int err) {
        ::close(fd);
        ::unlink(temporary.constData());
        return failed(QString::fromLocal8Bit(std::strerror(err)));
    };
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) return giveUp(errno);
    // Retries interrupted writes and continues after partial writes until every byte is written.
    for (qsizetype done = 0; done < jpeg.size();) {
        const ssize_t w = ::write(fd, jpeg.constData() + done, static_cast<size_t>(jpeg.size() - done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return giveUp(errno);
        }
        done += w;
    }
    // Syncing before the rename makes sure the name never points at contents still unwritten.
    if (::fsync(fd) != 0) return giveUp(errno);
    // A failing close is reported too; errno is saved before unlink can change it.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temporary.constData());
        return failed(QString::fromLocal8Bit(std::strerror(err)));
    }
    // rename replaces the name itself: a link planted there is not followed.
    if (::rename(temporary.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        const int err = errno;
        ::unlink(temporary.constData());
        return failed(QString::fromLocal8Bit(std::strerror(err)));
    }
    return true;
}

// Reduces every channel with to5 and gives RGB32. The first loop only reads through constScanLine,
// which does not detach shared data. Writing starts at the first row holding a pixel that changes;
// rows above it are already at the depth.
QImage To16BitPicture(QImage picture) {
    QImage out = std::move(picture).convertToFormat(QImage::Format_RGB32);
    const int width = out.width(), height = out.height();
    auto at16Bits = [](QRgb p) { return qRgb(to5(qRed(p)), to5(qGreen(p)), to5(qBlue(p))); };
    // A picture already at the depth is given back as it is, without a copy
    // of a picture shared with the caller: only the rows from the first
    // pixel that changes are written.
    int y = 0;
    for (; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        int x = 0;
        while (x < width && line[x] == at16Bits(line[x])) ++x;
        if (x < width) break;
    }
    for (; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] = at16Bits(line[x]);
    }
    return out;
}

// Makes every pure white pixel near white, so afterwards nothing counts as erased. A picture
// already in RGB32 is not reduced in depth here.
void RemapWhite(QImage& picture) {
    if (picture.format() != QImage::Format_RGB32) picture = To16BitPicture(picture);
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            if ((line[x] | 0xFF000000u) == eraseWhiteRgb()) line[x] = nearWhiteRgb();
    }
}

// Width and height are at least 1. Fast scaling copies pixels without blending, so erased pixels
// stay exactly erase white.
QImage ResizePicture(const QImage& picture, int w, int h, bool smooth) {
    w = std::max(w, 1), h = std::max(h, 1);
    if (!smooth) return To16BitPicture(picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // Erased pixels are made transparent and the picture is resampled with
    // its colours weighted by how opaque they are: a square takes only the
    // colours of the kept pixels it covers, and stays erased when they cover
    // less than half of it.
    const QImage in = picture.convertToFormat(QImage::Format_RGB32);
    // Without any erased pixel, plain smooth scaling is enough.
    bool erased = false;
    for (int y = 0; y < in.height() && !erased; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        for (int x = 0; x < in.width() && !erased; ++x) erased = (line[x] | 0xFF000000u) == eraseWhiteRgb();
    }
    QImage kept;  // erase white only where erased
    if (!erased) {
        kept = in.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    } else {
        QImage masked = in.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < masked.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x)
                if ((line[x] | 0xFF000000u) == eraseWhiteRgb()) line[x] = 0;
        }
        const QImage scaled = masked.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        kept = QImage(scaled.size(), QImage::Format_RGB32);
        for (int y = 0; y < kept.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
            auto* line = reinterpret_cast<QRgb*>(kept.scanLine(y));
            for (int x = 0; x < kept.width(); ++x) {
                const int a = qAlpha(from[x]);
                // An alpha under 128 means kept pixels cover less than half of the square.
                if (a < 128) {
                    line[x] = eraseWhiteRgb();
                    continue;
                }
                // Undoes the premultiplication with rounding; e.g. a = 200 and v = 100 give (25500
                // + 100) / 200 = 128.
                auto unweighted = [a](int v) { return std::min(255, (v * 255 + a / 2) / a); };
                const QRgb c = qRgb(unweighted(qRed(from[x])), unweighted(qGreen(from[x])), unweighted(qBlue(from[x])));
                line[x] = c == eraseWhiteRgb() ? nearWhiteRgb() : c;
            }
        }
    }
    // The depth reduction can create white. For example, a kept (250, 250, 250) becomes 248 | 7 =
    // 255 in every channel, so the loop below turns it back to near white.
    QImage out = To16BitPicture(kept);
    // Blending kept colours may reach white at the import's depth; only
    // erased squares may be white.
    for (int y = 0; y < out.height(); ++y) {
        const auto* before = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == eraseWhiteRgb() && (before[x] | 0xFF000000u) != eraseWhiteRgb())
                line[x] = nearWhiteRgb();
    }
    return out;
}

// Reserves large storage and then sizes the pixel list to width × height. Each pixel is packed
// with RGB; alpha is dropped.
ImportImage ToImportImage(const QImage& picture) {
    const QImage in = picture.convertToFormat(QImage::Format_RGB32);
    const int width = in.width(), height = in.height();
    ImportImage out;
    out.width = width, out.height = height;
    reserveLarge(out.pixels, size_t(width) * size_t(height));
    out.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        int32_t* row = out.pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) row[x] = RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
    return out;
}

// The inverse of ToImportImage: each packed colour is unpacked into an RGB32 pixel.
QImage FromImportImage(const ImportImage& image) {
    QImage out(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const int32_t c = image.at(x, y);
            line[x] = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
        }
    }
    return out;
}

QImage AdjustPicture(const QImage& source, ColorAdjustment kind, int value) {
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    QImage out = picture;
    switch (kind) {
    case ColorAdjustment::Brightness: {
        // The slider times ten, in thousandths of the full range.
        std::array<int, 256> t{};
        // For example, value 10 adds 25.5, so 100 becomes 125.5 and rounds to 126.
        for (int v = 0; v < 256; ++v) t[v] = clamp255(v + 255.0 * value * 10 / 1000.0);
        out = mapComponents(picture, sameForAll(t));
        break;
    }
    case ColorAdjustment::Contrast: {
        const double amount = value * 10 / 1000.0;  // -1 ... 1
        // A positive amount stretches colours away from the middle by 1 / (1 − amount), at most 50
        // times. A negative amount squeezes them towards it. For example, value 50 gives f = 2,
        // and 200 becomes 272.5, clamped to 255.
        const double f = amount >= 0 ? 1.0 / std::max(1.0 - amount, 0.02) : 1.0 + amount;
        std::array<int, 256> t{};
        for (int v = 0; v < 256; ++v) t[v] = clamp255((v - 127.5) * f + 127.5);
        out = mapComponents(picture, sameForAll(t));
        break;
    }
    case ColorAdjustment::Saturation:
    case ColorAdjustment::Hue: {
        forLivePixels(out, [&](int, int, QRgb p) {
            QColor c = QColor::fromRgb(p).toHsl();
            float h, s, l;
            c.getHslF(&h, &s, &l);
            if (kind == ColorAdjustment::Saturation) {
                s = std::clamp(static_cast<float>(s * (1.0 + value * 10 / 1000.0)), 0.0f, 1.0f);
            } else if (h >= 0) {
                // Hue is shifted by value degrees; Qt reports −1 as the hue of a grey, which is
                // left unshifted.
                h = std::fmod(h + value / 360.0f, 1.0f);
            }
            return QColor::fromHslF(h, s, l).rgb();
        });
        break;
    }
    case ColorAdjustment::GrayScale:
        forLivePixels(out, [](int, int, QRgb p) {
            // Uses the Rec. 601 luma weights.
            const int g = clamp255(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
            return qRgb(g, g, g);
        });
        break;
    case ColorAdjustment::HistoEqualize:
    case ColorAdjustment::StretchIntensity: {
        // The histograms count only pixels that are not erased; the lambda returns each pixel
        // unchanged.
        std::array<std::array<int64_t, 256>, 3> histogram{};
        int64_t n = 0;
        forLivePixels(out, [&](int, int, QRgb p) {
            ++histogram[0][qRed(p)], ++histogram[1][qGreen(p)], ++histogram[2][qBlue(p)], ++n;
            return p;
        });
        std::array<std::array<int, 256>, 3> table{};
        for (int ch = 0; ch < 3; ++ch) {
            if (kind == ColorAdjustment::HistoEqualize) {
                int64_t sum = 0;
                for (int v = 0; v < 256; ++v) {
                    sum += histogram[ch][v];
                    // Each value maps to 255 times the share of pixels at or below it; with no
                    // kept pixel the table is the identity.
                    table[ch][v] = n ? clamp255(255.0 * sum / n) : v;
                }
            } else {
                // The lowest and highest values in use are stretched to 0 and 255. For example,
                // with lo = 50 and hi = 200, 125 gives 127.5, which rounds to 128. A single value
                // in use leaves the channel as it is.
                int lo = 0, hi = 255;
                while (lo < 255 && histogram[ch][lo] == 0) ++lo;
                while (hi > 0 && histogram[ch][hi] == 0) --hi;
                for (int v = 0; v < 256; ++v)
                    table[ch][v] = hi > lo ? clamp255((v - lo) * 255.0 / (hi - lo)) : v;
            }
        }
        out = mapComponents(picture, table);
        break;
    }
    case ColorAdjustment::EdgeEnhance: {
        // The picture plus its Laplacian edges.
        auto px = [&](int x, int y) {
            // Coordinates are clamped at the border, so a missing neighbour counts as the edge
            // pixel itself.
            x = std::clamp(x, 0, picture.width() - 1), y = std::clamp(y, 0, picture.height() - 1);
            return picture.pixel(x, y);
        };
        forLivePixels(out, [&](int x, int y, QRgb p) {
            QRgb n[4] = {px(x - 1, y), px(x + 1, y), px(x, y - 1), px(x, y + 1)};
            // An erased neighbour is no edge of the picture: it counts as the pixel itself.
            for (QRgb& q : n)
                if ((q | 0xFF000000u) == eraseWhiteRgb()) q = p;
            auto edge = [&](int (*ch)(QRgb)) {
                // Adds half the Laplacian; e.g. p = 100 with four neighbours at 80 gives 100 + 0.5
                // × 80 = 140.
                return clamp255(ch(p) + 0.5 * (4 * ch(p) - ch(n[0]) - ch(n[1]) - ch(n[2]) - ch(n[3])));
            };
            return qRgb(edge(qRed), edge(qGreen), edge(qBlue));
        });
        break;
    }
    case ColorAdjustment::GammaCorrect: {
        // Value is in hundredths and at least 1. Value 200 gives gamma 2, so 64 becomes 255 × √(64
        // / 255) ≈ 127.75, which rounds to 128.
        const double gamma = std::max(value, 1) / 100.0;
        std::array<int, 256> t{};
        for (int v = 0; v < 256; ++v) t[v] = clamp255(255.0 * std::pow(v / 255.0, 1.0 / gamma));
        out = mapComponents(picture, sameForAll(t));
        break;
    }
    }
    // Comparing with the picture before the adjustment keeps erased pixels pure white, while a
    // kept pixel the adjustment or the depth reduction made white becomes near white.
    out = To16BitPicture(out);
    // Only erased pixels may be white.
    for (int y = 0; y < out.height(); ++y) {
        const auto* before = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == eraseWhiteRgb() && (before[x] | 0xFF000000u) != eraseWhiteRgb())
                line[x] = nearWhiteRgb();
    }
    return out;
}

}  // namespace gemo
