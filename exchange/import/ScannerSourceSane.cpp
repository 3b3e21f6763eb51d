// Scanning through SANE. The library is opened at run time (libsane.so.1),
// so a machine without it simply offers no scanner. Each call is one whole
// SANE session, sane_init to sane_exit, under one lock.
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <pthread.h>
#include <signal.h>

#include <QLibrary>
#include <QMutex>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>

#include "ScannerSource.h"

namespace gemo::ScannerSource {

namespace {

// Entry points resolved from the library at run time; `decltype` gives each field exactly the
// header's signature.
struct SaneApi {
    decltype(&sane_init) init;
    decltype(&sane_exit) exit;
    decltype(&sane_get_devices) getDevices;
    decltype(&sane_open) open;
    decltype(&sane_close) close;
    decltype(&sane_get_option_descriptor) optionDescriptor;
    decltype(&sane_control_option) controlOption;
    decltype(&sane_get_parameters) getParameters;
    decltype(&sane_start) start;
    decltype(&sane_read) read;
    decltype(&sane_cancel) cancel;
    decltype(&sane_strstatus) strstatus;
};

// Function-local static: one lock shared by every entry point here, covering library loading, the
// test override and whole SANE sessions.
QMutex& saneLock() {
    static QMutex lock;
    return lock;
}

// Empty means the system library; written only by `setLibraryForTests`, under the lock.
QString& libraryOverride() {
    static QString path;
    return path;
}

// Called with the lock held.
std::optional<SaneApi> loadSane() {
    QLibrary lib;
    // The system library is asked for by base name and major version 1; an override is used as
    // given.
    if (libraryOverride().isEmpty()) lib.setFileNameAndVersion(QStringLiteral("sane"), 1);
    else lib.setFileName(libraryOverride());
    if (!lib.load()) return std::nullopt;  // stays loaded for the rest of the run
    SaneApi api{};
    bool complete = true;
    // Casts each resolved symbol to its field's pointer type. One missing symbol makes the whole
    // load fail, so a partly filled table is never returned.
    auto resolve = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
        complete = complete && fn != nullptr;
    };
    resolve(api.init, "sane_init");
    resolve(api.exit, "sane_exit");
    resolve(api.getDevices, "sane_get_devices");
    resolve(api.open, "sane_open");
    resolve(api.close, "sane_close");
    resolve(api.optionDescriptor, "sane_get_option_descriptor");
    resolve(api.controlOption, "sane_control_option");
    resolve(api.getParameters, "sane_get_parameters");
    resolve(api.start, "sane_start");
    resolve(api.read, "sane_read");
    resolve(api.cancel, "sane_cancel");
    resolve(api.strstatus, "sane_strstatus");
    if (!complete) return std::nullopt;
    return api;
}

// One SANE session: initialised on creation, the device (if opened) closed
// and SANE left on destruction, whatever path the scan took.
class Session {
public:
    // The version out-parameter is not used. Only the status is kept, since `exit` may run only
    // after a good `init`.
    explicit Session(const SaneApi& api) : api_(api) {
        SANE_Int version = 0;
        status_ = api_.init(&version, nullptr);
    }
    ~Session() {
        if (handle_) {
            // Backends stop their reader thread abruptly; one stopped in its
            // very first instants can hang for good (seen with SANE's own
            // test backend), so a scan that ends at once is given a moment.
            if (started_) {
                // Time since the first start: a scan stopped after 50 ms sleeps another 150 ms
                // before `cancel` and `close`.
                const auto ran = std::chrono::steady_clock::now() - *started_;
                if (ran < kSettle)
                    QThread::usleep(std::chrono::duration_cast<std::chrono::microseconds>(kSettle - ran).count());
            }
            api_.cancel(handle_);
            api_.close(handle_);
        }
        if (status_ == SANE_STATUS_GOOD) api_.exit();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SANE_Status initStatus() const { return status_; }
    SANE_Status open(const QString& name) {
        const QByteArray n = name.toLocal8Bit();
        return api_.open(n.constData(), &handle_);
    }
    SANE_Handle handle() const { return handle_; }
    SANE_Status start() {
        // Multi-frame scans call `start` once per frame; only the first call is timed, so the
        // settle delay counts from the beginning of the scan.
        if (!started_) started_ = std::chrono::steady_clock::now();
        return api_.start(handle_);
    }

private:
    static constexpr std::chrono::milliseconds kSettle{200};
    std::optional<std::chrono::steady_clock::time_point> started_;
    // Held by reference: the table must outlive the session. Both callers declare their table
    // before the session, so it is destroyed after it.
    const SaneApi& api_;
    SANE_Status status_;
    SANE_Handle handle_ = nullptr;
};

// Backends read from the device in a thread of their own that writes into a
// pipe; stopping a scan closes the pipe under it. That thread is started by
// the caller's, so it inherits this blocked SIGPIPE and gets a plain error
// instead of ending the program.
class SigPipeBlocked {
public:
    SigPipeBlocked() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        // The previous mask is kept so the destructor restores exactly what the thread had before.
        pthread_sigmask(SIG_BLOCK, &pipe, &before_);
    }
    ~SigPipeBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SigPipeBlocked(const SigPipeBlocked&) = delete;
    SigPipeBlocked& operator=(const SigPipeBlocked&) = delete;

private:
    sigset_t before_;
};

// The option called `name` that may be set now, or -1.
int findOption(const SaneApi& api, SANE_Handle h, const char* name) {
    SANE_Int count = 0;
    const SANE_Option_Descriptor* first = api.optionDescriptor(h, 0);
    // Option 0 holds the number of options, so the search starts at 1. A match that is inactive or
    // read-only ends the search with -1.
    if (!first || api.controlOption(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return -1;
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = api.optionDescriptor(h, i);
        if (d && d->name && std::strcmp(d->name, name) == 0)
            return SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap) ? i : -1;
    }
    return -1;
}

// The offered mode that best fits: the standard name first, then any whose
// name says the same (backends spell them their own way).
std::optional<QByteArray> pickMode(const SANE_Option_Descriptor* d, ScanMode mode) {
    // Only string-list options qualify; the list ends at a null pointer.
    if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) return std::nullopt;
    QList<QByteArray> offered;
    for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s) offered.push_back(*s);
    const char* standard = mode == ScanMode::Colour ? SANE_VALUE_SCAN_MODE_COLOR
                           : mode == ScanMode::Gray ? SANE_VALUE_SCAN_MODE_GRAY
                                                    : SANE_VALUE_SCAN_MODE_LINEART;
    for (const QByteArray& o : offered)
        if (o.compare(standard, Qt::CaseInsensitive) == 0) return o;
    const QList<QByteArray> words = mode == ScanMode::Colour ? QList<QByteArray>{"color", "colour"}
                                    : mode == ScanMode::Gray ? QList<QByteArray>{"gray", "grey"}
                                                             : QList<QByteArray>{"lineart", "binary"};
    for (const QByteArray& o : offered) {
        const QByteArray lower = o.toLower();
        // Halftone entries are never chosen, and for colour neither are lineart ones, since a name
        // like "Color Lineart" would otherwise match "color". For Gray with {"Lineart", "True
        // Gray"}, the standard name misses and "true gray" is chosen.
        if (lower.contains("halftone") || (mode == ScanMode::Colour && lower.contains("lineart"))) continue;
        for (const QByteArray& w : words)
            if (lower.contains(w)) return o;
    }
    return std::nullopt;
}

// The offered number nearest to `wanted`, in the option's own unit.
std::optional<SANE_Word> pickNumber(const SANE_Option_Descriptor* d, double wanted) {
    // Only single-word integer or fixed-point options qualify; lists, arrays and other types give
    // none.
    if ((d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size != sizeof(SANE_Word)) return std::nullopt;
    const bool fixed = d->type == SANE_TYPE_FIXED;
    auto toWord = [&](double v) { return fixed ? SANE_FIX(v) : static_cast<SANE_Word>(std::lround(v)); };
    auto toValue = [&](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* list = d->constraint.word_list;
        std::optional<SANE_Word> best;
        // `list[0]` is the count; the entries follow. On a tie the earlier entry stays, because
        // the comparison is strict.
        for (int i = 1; i <= list[0]; ++i)
            if (!best || std::fabs(toValue(list[i]) - wanted) < std::fabs(toValue(*best) - wanted)) best = list[i];
        return best;
    }
    if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
        const SANE_Range* r = d->constraint.range;
        SANE_Word w = std::clamp(toWord(wanted), r->min, r->max);
        // The clamped value snaps down onto the step grid from `min`: min 50, quant 25 and wanted
        // 140 give 50 + 3 × 25 = 125. The arithmetic works on raw words, so fixed-point values
        // snap in fixed units.
        if (r->quant > 0) w = r->min + (w - r->min) / r->quant * r->quant;
        return w;
    }
    return toWord(wanted);
}

// Sets what the device offers of `settings`; what it lacks keeps its own
// value. Options are looked up afresh each time, since setting one may
// change the others.
void applySettings(const SaneApi& api, SANE_Handle h, const ScanSettings& settings) {
    // Index 0 is the option count, so only positive indices are real options. Mode is set first,
    // since it may change which depths and resolutions are offered.
    if (int i = findOption(api, h, SANE_NAME_SCAN_MODE); i > 0) {
        if (auto mode = pickMode(api.optionDescriptor(h, i), settings.mode)) {
            QByteArray value = *mode;
            // The string is zero-padded to the option's declared size, and at least one terminator
            // byte is added after the text.
            value.resize(std::max<qsizetype>(value.size() + 1, api.optionDescriptor(h, i)->size), '\0');
            api.controlOption(h, i, SANE_ACTION_SET_VALUE, value.data(), nullptr);
        }
    }
    // Depth is left alone for line art. It is written only when the nearest offered depth equals
    // the requested one; otherwise the device keeps its own.
    if (settings.depth > 0 && settings.mode != ScanMode::Lineart) {
        if (int i = findOption(api, h, SANE_NAME_BIT_DEPTH); i > 0) {
            const SANE_Option_Descriptor* d = api.optionDescriptor(h, i);
            if (auto depth = pickNumber(d, settings.depth); depth && *depth == settings.depth)
                api.controlOption(h, i, SANE_ACTION_SET_VALUE, &*depth, nullptr);
        }
    }
    if (settings.dpi > 0) {
        if (int i = findOption(api, h, SANE_NAME_SCAN_RESOLUTION); i > 0)
            if (auto dpi = pickNumber(api.optionDescriptor(h, i), settings.dpi))
                api.controlOption(h, i, SANE_ACTION_SET_VALUE, &*dpi, nullptr);
    }
}

// One frame as read: its parameters and bytes.
struct Frame {
    SANE_Parameters p;
    QByteArray bytes;
    // Lines are counted from the bytes actually read, so a short read yields fewer lines, and a
    // partial last line is dropped by the integer division.
    int lines() const { return p.bytes_per_line > 0 ? int(bytes.size() / p.bytes_per_line) : 0; }
};

// Sample `index` of a line: 8 or 16 bits (16 in the machine's byte order),
// 1 bit with 1 for black; as 0 ... 255.
int sample(const char* line, int depth, int index) {
    // 16-bit samples keep their high byte (0xABCD becomes 0xAB). 1-bit samples are packed first
    // pixel in the top bit: index 10 is bit 5 of byte 1, and a set bit gives 0.
    if (depth == 8) return static_cast<unsigned char>(line[index]);
    if (depth == 16) {
        uint16_t v;
        std::memcpy(&v, line + 2 * index, 2);
        return v >> 8;
    }
    return (static_cast<unsigned char>(line[index / 8]) >> (7 - index % 8)) & 1 ? 0 : 255;
}

// The frames (one gray or colour frame, or red, green and blue ones) as a
// picture.
QImage compose(const std::vector<Frame>& frames) {
    const Frame& f0 = frames.front();
    const int w = f0.p.pixels_per_line;
    int h = f0.lines();
    // The height is the shortest frame's, so separate colour frames of unequal length are cut to
    // fit. The width comes from the first frame; `acquire` rejects later frames of another width.
    for (const Frame& f : frames) h = std::min(h, f.lines());
    if (w <= 0 || h <= 0) return {};
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return {};
    // White start: each single-colour frame replaces one channel and keeps the other two. The
    // default branch serves blue, since `supported` admits no other formats.
    image.fill(Qt::white);
    for (const Frame& f : frames) {
        const int depth = f.p.depth;
        for (int y = 0; y < h; ++y) {
            // The offset is widened before multiplying so large pictures do not overflow `int`.
            const char* line = f.bytes.constData() + qsizetype(y) * f.p.bytes_per_line;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                switch (f.p.format) {
                case SANE_FRAME_GRAY: {
                    const int v = sample(line, depth, x);
                    out[x] = qRgb(v, v, v);
                    break;
                }
                case SANE_FRAME_RGB:
                    out[x] = qRgb(sample(line, depth, 3 * x), sample(line, depth, 3 * x + 1),
                                  sample(line, depth, 3 * x + 2));
                    break;
                case SANE_FRAME_RED: out[x] = qRgb(sample(line, depth, x), qGreen(out[x]), qBlue(out[x])); break;
                case SANE_FRAME_GREEN: out[x] = qRgb(qRed(out[x]), sample(line, depth, x), qBlue(out[x])); break;
                default: out[x] = qRgb(qRed(out[x]), qGreen(out[x]), sample(line, depth, x)); break;
                }
            }
        }
    }
    return image;
}

// Accepts gray, RGB, or single red/green/blue frames at 1, 8 or 16 bits, with 1 bit only for gray.
// Each line must hold all its bits, which keeps `sample` inside the line: RGB, 100 pixels at 16
// bits needs 4800 bits, i.e. 600 bytes. The product is computed in 64 bits to avoid overflow.
bool supported(const SANE_Parameters& p) {
    const bool single = p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE;
    if (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB && !single) return false;
    if (p.depth != 1 && p.depth != 8 && p.depth != 16) return false;
    if (p.depth == 1 && p.format != SANE_FRAME_GRAY) return false;
    const int64_t bitsPerLine = int64_t(p.pixels_per_line) * (p.format == SANE_FRAME_RGB ? 3 : 1) * p.depth;
    return p.pixels_per_line > 0 && p.bytes_per_line > 0 && int64_t(p.bytes_per_line) * 8 >= bitsPerLine;
}

}  // namespace

bool available() {
    QMutexLocker lock(&saneLock());
    return loadSane().has_value();
}

std::vector<Device> devices() {
    QMutexLocker lock(&saneLock());
    const std::optional<SaneApi> api = loadSane();
    if (!api) return {};
    Session session(*api);
    if (session.initStatus() != SANE_STATUS_GOOD) return {};
    const SANE_Device** list = nullptr;
    std::vector<Device> found;
    // Passing SANE_FALSE as local_only lists network devices as well. The list belongs to SANE and
    // is copied into QStrings before the session's `exit`.
    if (api->getDevices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return {};
    for (; *list; ++list) {
        const SANE_Device* d = *list;
        if (!d->name) continue;
        // Vendor and model are joined with a space, either may be missing, and the label can end
        // up empty.
        QString label = QString::fromLocal8Bit(d->vendor ? d->vendor : "");
        const QString model = QString::fromLocal8Bit(d->model ? d->model : "");
        if (!model.isEmpty()) label += (label.isEmpty() ? "" : " ") + model;
        found.push_back({QString::fromLocal8Bit(d->name), label});
    }
    return found;
}

QImage acquire(const QString& device, const ScanSettings& settings, const std::atomic<bool>& cancel,
               const std::function<void(int)>& progress, QString* error) {
    // Writes `error` and returns a null image; `fail({})` marks a cancelled scan by setting
    // `error` to an empty string.
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return QImage();
    };
    QMutexLocker lock(&saneLock());
    const std::optional<SaneApi> api = loadSane();
    if (!api) return fail(QStringLiteral("Scanning is not available: the SANE library could not be loaded."));
    auto statusText = [&](SANE_Status s) { return QString::fromLocal8Bit(api->strstatus(s)); };
    // Declared before the session, so the session's destructor (cancel, close) still runs with
    // SIGPIPE blocked.
    const SigPipeBlocked quietPipe;
    Session session(*api);
    if (session.initStatus() != SANE_STATUS_GOOD)
        return fail("Scanning could not start: " + statusText(session.initStatus()) + ".");
    if (SANE_Status s = session.open(device); s != SANE_STATUS_GOOD)
        return fail("The scanner " + device + " could not be opened: " + statusText(s) + ".");
    SANE_Handle h = session.handle();
    applySettings(*api, h, settings);

    std::vector<Frame> frames;
    // `expected` covers the whole scan and is taken from the first frame, times 3 for separate
    // colour frames: 1000 lines of 2400 bytes in three parts is 7,200,000 bytes. Unknown line
    // counts (negative) leave it at 0, so no progress is reported.
    int64_t expected = 0, done = 0;
    int lastPercent = -1;
    for (;;) {
        if (cancel) return fail({});
        if (SANE_Status s = session.start(); s != SANE_STATUS_GOOD) {
            // A cancelled status counts as a user stop only when the flag is set; otherwise it is
            // reported as a failure.
            if (s == SANE_STATUS_CANCELLED && cancel) return fail({});
            return fail("Scanning from " + device + " failed: " + statusText(s) + ".");
        }
        Frame frame{};
        if (SANE_Status s = api->getParameters(h, &frame.p); s != SANE_STATUS_GOOD)
            return fail("Scanning from " + device + " failed: " + statusText(s) + ".");
        if (!supported(frame.p))
            return fail("The scanner " + device + " sends pictures in a form this program cannot read.");
        // After the first frame, only single-colour frames of the same width may follow.
        if (!frames.empty() && (frame.p.pixels_per_line != frames[0].p.pixels_per_line ||
                                frame.p.format == SANE_FRAME_GRAY || frame.p.format == SANE_FRAME_RGB))
            return fail("The scanner " + device + " sent colour parts that do not fit together.");
        if (frames.empty()) {
            const int parts = frame.p.format == SANE_FRAME_GRAY || frame.p.format == SANE_FRAME_RGB ? 1 : 3;
            expected = int64_t(std::max(frame.p.lines, 0)) * frame.p.bytes_per_line * parts;
        }
        if (frame.p.lines > 0) frame.bytes.reserve(qsizetype(frame.p.lines) * frame.p.bytes_per_line);
        // One 64 KiB buffer reused for every read of this frame.
        QByteArray chunk(64 * 1024, '\0');
        for (;;) {
            if (cancel) return fail({});
            SANE_Int length = 0;
            const SANE_Status s =
                api->read(h, reinterpret_cast<SANE_Byte*>(chunk.data()), SANE_Int(chunk.size()), &length);
            if (s == SANE_STATUS_EOF) break;
            if (s != SANE_STATUS_GOOD) {
                if (s == SANE_STATUS_CANCELLED && cancel) return fail({});
                return fail("Scanning from " + device + " failed: " + statusText(s) + ".");
            }
            frame.bytes.append(chunk.constData(), length);
            done += length;
            if (progress && expected > 0) {
                // Capped at 100 and reported only when it changes: 3,600,000 of 7,200,000 bytes
                // gives 50.
                const int percent = int(std::min<int64_t>(100, done * 100 / expected));
                if (percent != lastPercent) progress(lastPercent = percent);
            }
        }
        const bool last = frame.p.last_frame;
        frames.push_back(std::move(frame));
        // Reading stops at the backend's last frame, or after three frames at most.
        if (last || frames.size() >= 3) break;
    }
    const QImage image = compose(frames);
    if (image.isNull()) return fail("The scanner " + device + " sent an empty picture.");
    // Success leaves an empty error string.
    if (error) error->clear();
    return image;
}

void setLibraryForTests(const QString& path) {
    QMutexLocker lock(&saneLock());
    // Read by the next `loadSane`; taking the lock keeps the change out of any session in
    // progress.
    libraryOverride() = path;
}

}  // namespace gemo::ScannerSource
