/*
 * Runs the program's start-up as a fixed chain of steps. Each step is wrapped in guardStep, so an
 * exception in one is shown as a warning and the next step still runs. The early steps fill the
 * AppContext with screen ratios and printer and internet state. Then come the options, the
 * documents and the default pattern, and after those the program's StartupSteps callbacks in a set
 * order. The splash is shown before the options load and closed only after its minimum time, just
 * before the main window is shown.
 */
#include "app/Startup.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>
#include <exception>

#include "app/AppContext.h"
#include "app/AppPaths.h"
#include "app/LoadOptions.h"
#include "app/SplashWindow.h"
#include "model/Messages.h"
#include "model/Options.h"

namespace gemo {

namespace {
// Twips per pixel is this divided by the screen's logical DPI; at 96 DPI that gives 1440 / 96 = 15
// twips per pixel.
constexpr double kTwipsPerInch = 1440.0;
constexpr int16_t kFallbackPatternSize = 100;

// Lets a StartupSteps member that was left empty be skipped instead of throwing
// std::bad_function_call.
void call(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

// Drops the program name at index 0: {"prog", "a", "b.pat"} gives "a b.pat", and a lone program
// name gives an empty string, which openCommandLinePattern ignores.
QString commandLinePath(const QStringList& arguments) { return arguments.mid(1).join(u' '); }

void openCommandLinePattern(Pattern& pattern, const QString& path) {
    if (path.isEmpty()) return;
    const std::string file = path.toStdString();
    const int32_t result = pattern.Load(file);
    if (result == 0) return;
    messages().show("Error " + std::to_string(result) + " loading " + file, {}, MsgIcon::None, MsgButtons::Ok);
    const Options& o = options();
    // The fallback design takes its cloth counts from the options but its size from
    // kFallbackPatternSize, not from the options' pattern size.
    pattern.Initialize(kFallbackPatternSize, kFallbackPatternSize, o.PatternClothCountX, o.PatternClothCountY);
}

void guardStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        showWarning(e.what());
    } catch (...) {
        showWarning("Unknown error");
    }
}

void runStartup(AppContext& app, const QString& commandLine, const StartupSteps& steps,
                SplashWindow* splash) {
    guardStep([&] {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // At 120 DPI this is 1440 / 120 = 12 twips per pixel; without a primary screen the
            // context keeps the values it had.
            app.screenTwipsPerPixelX = kTwipsPerInch / screen->logicalDotsPerInchX();
            app.screenTwipsPerPixelY = kTwipsPerInch / screen->logicalDotsPerInchY();
        }
    });
    // Without a listed printer the print commands still print to PDF files.
    guardStep([&] { app.printerMissing = QPrinterInfo::availablePrinters().isEmpty(); });
    guardStep([&] {
        if (steps.probeInternet) app.internetState = steps.probeInternet();
    });
    guardStep([&] {
        if (!splash) return;
        // Showing the splash starts its minimum-time clock; processEvents lets it paint before the
        // slower steps below.
        splash->show();
        QCoreApplication::processEvents();
    });
    guardStep([&] {
        // The options are loaded here, so every later step that reads options() sees the stored
        // values rather than the built-in ones.
        ensureUserDataFolder(shippedDataFolder());  // the catalogue says so itself if it is missing
        LoadOptions();
    });
    // The help file is read from the options whenever help is asked for.
    guardStep([&] { app.createDocuments(options().DataFolder); });
    guardStep([&] {
        const Options& o = options();
        app.pattern->Initialize(o.PatternWidth, o.PatternHeight, o.PatternClothCountX, o.PatternClothCountY);
    });
    guardStep([&] { app.pattern->InitializeAutoOutlines(); });
    // Runs after the default pattern is initialised, so a good load replaces it and a failed load
    // still leaves a usable design.
    guardStep([&] { openCommandLinePattern(*app.pattern, commandLine); });
    guardStep([&] { call(steps.createMainWindow); });
    guardStep([&] { call(steps.resetDesignGrid); });
    guardStep([&] {
        const QScreen* screen = splash ? splash->screen() : QGuiApplication::primaryScreen();
        if (screen) screenBitsPerPixel() = screen->depth();
    });
    // Printer fonts and screen fonts are the same families here.
    guardStep([&] { app.fontList = QFontDatabase::families(); });
    guardStep([&] { app.catalogue->Initialize(options().AvailFile); });
    // resetDesignGrid runs a second time, after the fonts and the catalogue are loaded.
    guardStep([&] { call(steps.resetDesignGrid); });
    // Clears the changed flag that the loading steps above may have set, so the freshly started
    // pattern does not count as modified.
    guardStep([&] { app.pattern->SetChanged(false); });
    guardStep([&] {
        if (!splash) return;
        // Blocks until the splash has been up long enough; the main window is shown only after the
        // splash has closed.
        splash->waitUntilBeenUpEnough();
        splash->close();
    });
    guardStep([&] {
        call(steps.showMainWindow);
        QCoreApplication::processEvents();
    });
    guardStep([&] { call(steps.reapplyModes); });
}

}  // namespace gemo
