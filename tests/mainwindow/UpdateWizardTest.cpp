// The update check against a local HTTP server: the wizard's screens from
// the Help menu and at start, the version file's cases, the verified
// download handed to the installer, refused downloads, Cancel, and the
// first and scheduled checks.
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "UpdateTestServer.h"
#include "app/SettingsStore.h"
#include "app/update/BadConnectionDialog.h"
#include "app/update/PackageDownload.h"
#include "app/update/UpdateHooks.h"
#include "app/update/UpdateWizard.h"
#include "model/UpdateVersionFile.h"
#include "model/Version.h"
#include "support/UserInput.h"

namespace {

using userinput::clickOn;

using gemo::Cmd;
using gemo::UpdateWizard;
using testsupport::MainWindowTest;
using testsupport::UpdateTestServer;

// The running version in the same text form the wizard shows. Publishing it makes the check end on
// the "no update required" screen.
const QString kRunning =
    QString::fromStdString(gemo::versionText(gemo::kVersionMajor, gemo::kVersionMinor, gemo::kVersionRevision));
// The only date the today hook returns. Every expectation on LastUpdate compares against this day
// written month/day/year.
const QDate kToday(2026, 12, 13);
// The check requests this path appended to the UpdateURL setting. The redirect test relies on that
// by serving it under an "/old" prefix.
const char* kVersionPath = "/support/currentversions.txt";
const QString kBadFile = "Error retrieving update information.";
const QString kCannotConnect = "Error:\r\nCannot Connect to the Update Web Site\r\n";

// Catches the help file's address instead of opening a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Filled by open(), which QDesktopServices calls by slot name; that is why open is a slot and
    // why the .moc file is included at the end.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Any package: bytes that are not all the same.
QByteArray packageBytes(int size) {
    // Multiplying the index by 7919 and shifting gives a varying byte pattern. For example, index
    // 1 gives 989, whose low byte is 221. So a flipped or missing byte changes the digest.
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) b[i] = static_cast<char>((static_cast<unsigned>(i) * 7919u) >> 3);
    return b;
}

// toHex gives lowercase hex, the form publish() puts in the digest field.
QString sha256(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); }

class UpdateWizardTest : public MainWindowTest {
protected:
    // The hooks replace the connection state, the clock, the installer and program exit. This lets
    // every test decide them without touching the machine.
    void SetUp() override {
        MainWindowTest::SetUp();
        gemo::UpdateHooks& h = gemo::updateHooks();
        h.connectionState = [this] { return connection; };
        h.today = [] { return kToday; };
        // Records the path and whether the file existed at the moment of hand-over, then reports
        // whether an installer started.
        h.installPackage = [this](const QString& path) {
            handedOver << path;
            presentAtHandOver << QFile::exists(path);
            return installerStarts;
        };
        h.endProgram = [this] { ++ended; };
        // Points the check at the local server; plain http is accepted only for this computer.
        gemo::WriteSetting("Options", "UpdateURL", server.address());
        package = packageBytes(300000);
        server.answers["/files/gemo2_99.0.0_amd64.deb"] = {200, package};
    }
    void TearDown() override {
        // Restores the hooks before the base teardown, so no lambda capturing this fixture
        // outlives it.
        gemo::resetUpdateHooks();
        MainWindowTest::TearDown();
    }

    QString packageUrl() const { return server.url("/files/gemo2_99.0.0_amd64.deb"); }
    // The version file: x|version|a|digest|size|url.
    void publish(const QString& version, const QString& digest, qint64 size, const QString& url) {
        // QString::arg(version, digest) fills %1 and %2, and the two later calls fill %3 (the
        // size) and %4 (the URL), in that order.
        server.answers[kVersionPath] = {200, QString("x|%1|a|%2|%3|%4").arg(version, digest).arg(size).arg(url).toUtf8()};
    }
    // Version 99.00.00 is above the running one, and the digest and size match the bytes served at
    // packageUrl(), so the download passes verification.
    void publishNewer() { publish("99.00.00", sha256(package), package.size(), packageUrl()); }

    // Runs the wizard from the Help menu (or an automatic check) with `script`.
    int runWizard(const std::function<void(UpdateWizard&)>& script, int checkType = 3) {
        int shown = 0;
        window->setUpdateWizardHook([&](UpdateWizard& w) {
            ++shown;
            w.show();
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            script(w);
        });
        if (checkType == 3) window->run(Cmd::HelpCheckForUpdates);
        else window->checkForUpdates(checkType);
        return shown;
    }
    // Polls the event loop for up to ten seconds, so network replies can arrive while waiting.
    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }
    static bool settled(UpdateWizard& w) {
        // A check either ends by closing the wizard, after a warning, or stops checking and stays
        // on a screen.
        return waitFor([&] { return w.check().closed() || !w.check().checking(); });
    }
    static QString lastUpdate() { return gemo::ReadSetting("Options", "LastUpdate", "never"); }
    QString dataFolder() const { return QString::fromStdString(dir.path().string()); }
    QString updatesFolder() const { return dataFolder() + "/Updates"; }
    // Downloads left in the data folder and its "Updates" folder.
    QStringList downloads() const {
        QStringList found;
        for (const QString& folder : {dataFolder(), updatesFolder()})
            found << QDir(folder).entryList({"*.deb", "*.download-*"}, QDir::Files | QDir::Hidden);
        return found;
    }
    QString keptPackage() const { return updatesFolder() + "/gemo2_99.0.0_amd64.deb"; }
    // Continue to the check, Continue to the download, and wait for its end.
    // Continue to the check, Continue to the download, and wait until the
    // download's screen is left for the one given.
    static void downloadEndsOn(UpdateWizard& w, int screen) {
        clickOn(w.continueButton());
        ASSERT_TRUE(settled(w));
        // Continue is enabled only when the version file offered a package that can be downloaded;
        // the VersionFileCases test shows it stays disabled otherwise.
        ASSERT_TRUE(w.continueButton()->isEnabled());
        clickOn(w.continueButton());
        // Screen 3 is the download in progress; it is left for 4 on success or 5 on failure.
        ASSERT_TRUE(waitFor([&] { return w.shownScreen() != 3; }));
        ASSERT_EQ(w.shownScreen(), screen);
    }
    static void downloadThePackage(UpdateWizard& w) { downloadEndsOn(w, 4); }

    UpdateTestServer server;
    QByteArray package;
    // The value the connectionState hook reports; 0 makes the check wait for a connection.
    int connection = gemo::kConnected;
    // What installPackage returns; false stands for no program able to install the package.
    bool installerStarts = true;
    QStringList handedOver;
    QList<bool> presentAtHandOver;  // the package was there when handed over
    // Counts endProgram calls, which happen only after a successful hand-over.
    int ended = 0;
};

TEST_F(UpdateWizardTest, NewerVersionDownloadsIsVerifiedAndHandedOver) {
    publishNewer();
    UrlCatcher help;
    // Sends file: addresses to the catcher, so the help button opens no browser.
    QDesktopServices::setUrlHandler("file", &help, "open");
    const std::string helpFile = dir.file("guide.html");
    // Creates the help file empty so it exists for the help button.
    QFile(QString::fromStdString(helpFile)).open(QIODevice::WriteOnly);
    gemo::options().HelpFile = helpFile;

    const int shown = runWizard([&](UpdateWizard& w) {
        EXPECT_EQ(w.windowTitle(), "Check for Updates");
        EXPECT_EQ(w.shownScreen(), 1);
        EXPECT_EQ(w.shownTexts().first(), "Make sure your software is up to date!");
        EXPECT_FALSE(w.prevButton()->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), w.continueButton());
        // Enter presses Continue, which has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w.shownScreen(), 2);
        EXPECT_TRUE(w.check().checking());
        EXPECT_FALSE(w.prevButton()->isEnabled());
        EXPECT_FALSE(w.continueButton()->isEnabled());
        EXPECT_EQ(w.shownTexts(), QStringList{"Checking for Updates ..."});
        ASSERT_TRUE(settled(w));
        // The 300000-byte package is shown as ".3 Megabytes".
        EXPECT_EQ(w.shownTexts(),
                  (QStringList{"Available Update", "Your Current Version:", kRunning, "Available Version:", "99.00.00",
                               "Update File Size:", ".3 Megabytes",
                               "There are software updates available for your system.  Press the Continue button to "
                               "download and install the update.  You may cancel the update now and return at any "
                               "time in the future to complete the update."}));
        // Written as soon as the version file has been read, before any download.
        EXPECT_EQ(lastUpdate(), "12/13/2026");
        clickOn(w.helpButton());
        ASSERT_EQ(help.opened.size(), 1);
        // Only the fragment is checked, because the path is the help file set above.
        EXPECT_EQ(help.opened[0].fragment(), "topic-585");

        // Prev goes back to the first screen; the check can run again.
        EXPECT_TRUE(w.prevButton()->isEnabled());
        // Prev goes back to the first screen, and Continue from there runs the whole check again
        // against the server.
        clickOn(w.prevButton());
        EXPECT_EQ(w.shownScreen(), 1);
        clickOn(w.continueButton());
        ASSERT_TRUE(settled(w));
        ASSERT_TRUE(w.continueButton()->isEnabled());

        clickOn(w.continueButton());
        // While downloading, both Prev and Continue are off and the package URL is shown.
        EXPECT_EQ(w.shownScreen(), 3);
        EXPECT_FALSE(w.prevButton()->isEnabled());
        EXPECT_FALSE(w.continueButton()->isEnabled());
        EXPECT_TRUE(w.shownTexts().contains(packageUrl()));
        ASSERT_TRUE(waitFor([&] { return w.shownScreen() != 3; }));
        ASSERT_EQ(w.shownScreen(), 4);
        EXPECT_EQ(w.progressBar()->value(), 100);
        EXPECT_EQ(w.continueButton()->text(), "Finish");
        EXPECT_FALSE(w.prevButton()->isEnabled());
        const QString kept = keptPackage();
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), package);
        // Only the finished package is left; the partial download file is gone.
        EXPECT_EQ(downloads(), QStringList{"gemo2_99.0.0_amd64.deb"});

        // Without a program to install it the wizard stays and says so.
        installerStarts = false;
        clickOn(w.continueButton());
        EXPECT_EQ(messages.calls.back().text,
                  "No program could be started to install " + kept.toStdString() + ". It can be installed by hand.");
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(w.isVisible());

        installerStarts = true;
        clickOn(w.continueButton());
        // Both Finish presses handed over the same kept path.
        EXPECT_EQ(handedOver, (QStringList{kept, kept}));
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(w.isVisible());
        // The hook only counts the end, yet the main window is hidden as well.
        EXPECT_FALSE(window->isVisible());
    });
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(shown, 1);
}

TEST_F(UpdateWizardTest, VersionFileCases) {
    const QString digest = sha256(package);
    // Each case either ends with a warning (message set) or lands on a screen whose status and
    // Continue state are checked.
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        QString message;       // the warning that ends the check, or empty
        int screen;            // otherwise the screen shown
        QString statusPart;    // a part of screen 2's status text
        bool canContinue;
    };
    // A newer version whose digest, size and package URL all match what the server serves.
    const QByteArray newerDeb = ("x|99.00.00|a|" + digest + "|300000|" + packageUrl()).toUtf8();
    const std::vector<Case> cases = {
        {"same version", 200, ("x|" + kRunning + "|a|" + digest + "|300000|" + packageUrl()).toUtf8(), {}, 6, {}, false},
        {"older version", 200, "x|00.00.01|a|b|5|https://example.org/a.deb|", {}, 6, {}, false},
        {"closing bar", 200, newerDeb + "|\r\n", {}, 2, "There are software updates", true},
        {"eight fields", 200, "x|99.00.00|a|b|5|https://example.org/a.deb|g|h", kBadFile, 0, {}, false},
        {"size no number", 200, "x|99.00.00|a|b|5MB|https://example.org/a.deb", kBadFile, 0, {}, false},
        {"empty", 200, " \r\n", kBadFile, 0, {}, false},
        {"no digest", 200, ("x|99.00.00|a|b|300000|" + packageUrl()).toUtf8(), {}, 2, "no SHA-256 digest", false},
        {"not a package", 200, ("x|99.00.00|a|" + digest + "|300000|https://example.org/setup.exe").toUtf8(), {}, 2,
         "not a Debian package", false},
        {"plain http", 200, ("x|99.00.00|a|" + digest + "|300000|http://example.org/a.deb").toUtf8(), {}, 2,
         "not an https address", false},
        {"missing file", 404, "", kCannotConnect + "404 Not Found", 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // LastUpdate is reset for each case, so the check at the end shows that every case,
        // failures included, writes today's date again.
        gemo::WriteSetting("Options", "LastUpdate", "01/01/2000");
        messages.calls.clear();
        // Each case replaces the version file; the status lets the 404 case fail the request
        // itself.
        server.answers[kVersionPath] = {c.status, c.body};
        runWizard([&](UpdateWizard& w) {
            clickOn(w.continueButton());
            ASSERT_TRUE(settled(w));
            // A warning closes the wizard, so nothing on the screens is checked afterwards.
            if (!c.message.isEmpty()) {
                ASSERT_EQ(messages.calls.size(), 1u);
                EXPECT_EQ(QString::fromStdString(messages.calls[0].text), c.message);
                EXPECT_EQ(messages.calls[0].icon, gemo::MsgIcon::Warning);
                EXPECT_FALSE(w.isVisible());
                return;
            }
            EXPECT_TRUE(messages.calls.empty());
            ASSERT_EQ(w.shownScreen(), c.screen);
            if (c.screen == 6) {
                EXPECT_EQ(w.shownTexts(), (QStringList{"No update required:", "Your software is up to date!",
                                                       "Current Version:", kRunning}));
                EXPECT_EQ(w.cancelButton()->text(), "Close");
                EXPECT_EQ(QApplication::focusWidget(), w.cancelButton());
            } else {
                EXPECT_TRUE(w.check().status().contains(c.statusPart)) << w.check().status().toStdString();
                EXPECT_EQ(w.continueButton()->isEnabled(), c.canContinue);
                EXPECT_TRUE(w.prevButton()->isEnabled());
            }
            // The no-update screen never offers Prev.
            EXPECT_FALSE(w.prevButton()->isEnabled() && c.screen == 6);
            clickOn(w.cancelButton());
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(lastUpdate(), "12/13/2026");
    }
}

TEST_F(UpdateWizardTest, WrongDownloadsAreRefusedAndRemoved) {
    struct Case {
        const char* what;
        QByteArray served;
        QString reason;
    };
    QByteArray changed = package;
    // Flipping the lowest bit of byte 1000 keeps the size at 300000, so only the digest can catch
    // the difference.
    changed[1000] = static_cast<char>(changed[1000] ^ 1);
    const std::vector<Case> cases = {
        {"other bytes", changed,
         "The download's SHA-256 digest differs from the one the update information gives, so the package is not the "
         "one that was published."},
        {"shorter", package.left(299000), "The download has 299000 bytes, but the update information gives 300000 bytes."},
        {"longer", package + "tail", "The download is larger than the 300000 bytes the update information gives."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        publishNewer();
        // Overrides the package that publishNewer set up; the version file still gives the
        // original digest and size.
        server.answers["/files/gemo2_99.0.0_amd64.deb"] = {200, c.served};
        runWizard([&](UpdateWizard& w) {
            clickOn(w.continueButton());
            ASSERT_TRUE(settled(w));
            clickOn(w.continueButton());
            ASSERT_TRUE(waitFor([&] { return w.shownScreen() != 3; }));
            ASSERT_EQ(w.shownScreen(), 5);
            EXPECT_EQ(w.shownTexts(),
                      (QStringList{"DOWNLOAD FAILURE", "The update download failed:", c.reason, "Failed URL:", packageUrl()}));
            EXPECT_FALSE(w.prevButton()->isEnabled());
            EXPECT_FALSE(w.continueButton()->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), w.cancelButton());
            // The refused bytes are removed, not kept next to the good name.
            EXPECT_TRUE(downloads().isEmpty()) << downloads().join(", ").toStdString();
            clickOn(w.cancelButton());
        });
        EXPECT_TRUE(handedOver.isEmpty());
    }
}

TEST_F(UpdateWizardTest, CancelDuringTheDownloadRemovesThePartialFile) {
    publishNewer();
    // The server sends 150000 of the 300000 bytes and then stalls, so the download stays on screen
    // 3 until it is cancelled.
    server.answers["/files/gemo2_99.0.0_amd64.deb"] = {200, package, 150000};
    runWizard([&](UpdateWizard& w) {
        clickOn(w.continueButton());
        ASSERT_TRUE(settled(w));
        // Reset after the check has written the date. The last expectation can then pass only if
        // the date is written again once the download has begun or been cancelled.
        gemo::WriteSetting("Options", "LastUpdate", "01/01/2000");
        clickOn(w.continueButton());
        ASSERT_TRUE(waitFor([&] { return w.progressBar()->value() >= 50; }));
        EXPECT_EQ(w.progressBar()->value(), 50);  // 150000 of 300000 rounded to whole 2048-byte chunks
        EXPECT_EQ(w.shownScreen(), 3);
        // The partial file must exist before Cancel, so its removal below means something.
        const QString partial = w.check().partialPath();
        ASSERT_FALSE(partial.isEmpty());
        EXPECT_TRUE(QFile::exists(partial));
        EXPECT_EQ(QApplication::focusWidget(), w.cancelButton());
        // Escape goes to Cancel, which has focus, and the partial file is removed before the
        // wizard is gone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(QFile::exists(partial));
    });
    EXPECT_TRUE(downloads().isEmpty());
    EXPECT_EQ(lastUpdate(), "12/13/2026");
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(UpdateWizardTest, ServerAddressProblemsEndTheCheckWithTheirMessage) {
    // Takes a free port and closes it again, so connecting there is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refusedAddress = QString("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    struct Case {
        QString address;
        QString messageStart;
    };
    const std::vector<Case> cases = {
        {refusedAddress, kCannotConnect + "Connection refused"},
        {"", "No update server is set, so there is nothing to check for updates with.\n\nThe server's address is the "
             "setting \"UpdateURL\" in the section \"Options\" of "},
        {"http://example.org", "The update server's address must begin with https:// (plain http only on this "
                               "computer): http://example.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        gemo::WriteSetting("Options", "UpdateURL", c.address);
        messages.calls.clear();
        runWizard([&](UpdateWizard& w) {
            clickOn(w.continueButton());
            ASSERT_TRUE(waitFor([&] { return w.check().closed(); }));
            EXPECT_FALSE(w.isVisible());
        });
        ASSERT_EQ(messages.calls.size(), 1u);
        EXPECT_TRUE(QString::fromStdString(messages.calls[0].text).startsWith(c.messageStart))
            << messages.calls[0].text;
    }
    // None of the three addresses reaches the test server, so it saw no request.
    EXPECT_TRUE(server.requested.empty());
}

TEST_F(UpdateWizardTest, RedirectsAreFollowedOnlyToAllowedAddresses) {
    // The version file moved on the same server: followed. The package sent
    // on to a plain http address elsewhere: refused before anything is fetched.
    server.answers["/old/support/currentversions.txt"] = {302, {}, -1, server.url(kVersionPath).toUtf8()};
    publish("99.00.00", sha256(package), package.size(), server.url("/moved.deb"));
    // The version file points the package at /moved.deb, which the server sends on to a plain http
    // address elsewhere.
    server.answers["/moved.deb"] = {302, {}, -1, "http://example.org/gemo2_99.0.0_amd64.deb"};
    gemo::WriteSetting("Options", "UpdateURL", server.url("/old"));
    runWizard([&](UpdateWizard& w) {
        // The refusal shows as a download failure on screen 5, with the reason in failure().
        downloadEndsOn(w, 5);
        EXPECT_EQ(w.check().failure(), "The update server redirected to an address that is not allowed: "
                                       "http://example.org/gemo2_99.0.0_amd64.deb");
        clickOn(w.cancelButton());
    });
    EXPECT_TRUE(downloads().isEmpty());
}

// A redirect the check cannot follow is named for what it is, for the
// version file and for the package alike: an address that is not allowed
// (refused by the check or by the network layer itself) or a loop.
TEST_F(UpdateWizardTest, RedirectsThatCannotBeFollowedAreNamed) {
    const QByteArray loop = "/loop";
    struct Case {
        QByteArray location;
        QString reason;
    };
    const Case cases[] = {
        {"file:///etc/passwd", "The update server redirected to an address that is not allowed: file:///etc/passwd"},
        {"http://example.org/x", "The update server redirected to an address that is not allowed: http://example.org/x"},
        {loop, "The update server sent too many redirects."},
        {"/chain1", "The update server sent too many redirects."},
    };
    // Answers /loop by sending the client back to /loop itself.
    server.answers[loop] = {302, {}, -1, loop};
    // Sent on seven times, to a new address each time.
    for (int i = 1; i <= 7; ++i) server.answers["/chain" + QByteArray::number(i)] = {302, {}, -1, "/chain" + QByteArray::number(i + 1)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        // The version file.
        server.answers[kVersionPath] = {302, {}, -1, c.location};
        messages.calls.clear();
        runWizard([&](UpdateWizard& w) {
            clickOn(w.continueButton());
            ASSERT_TRUE(waitFor([&] { return w.check().closed(); }));
        });
        ASSERT_EQ(messages.calls.size(), 1u);
        EXPECT_EQ(messages.calls[0].text, (kCannotConnect + c.reason).toStdString());

        // The package.
        publish("99.00.00", sha256(package), package.size(), server.url("/moved.deb"));
        server.answers["/moved.deb"] = {302, {}, -1, c.location};
        runWizard([&](UpdateWizard& w) {
            downloadEndsOn(w, 5);
            EXPECT_EQ(w.check().failure().toStdString(), c.reason.toStdString());
            clickOn(w.cancelButton());
        });
    }
    EXPECT_TRUE(downloads().isEmpty());
}

// The verified package is the installer's once handed over, and nobody's
// after a cancel; only when the user was told to install it by hand it stays.
TEST_F(UpdateWizardTest, TheDownloadedPackageGoesOnCancelAndStaysForTheInstaller) {
    enum class End { HandedOver, Cancelled, NoInstallerThenCancelled };
    struct Case {
        const char* what;
        End end;
        bool kept;
    };
    const Case cases[] = {
        // The installer reads it once this program has ended; the next check removes it.
        {"handed over", End::HandedOver, true},
        {"cancelled", End::Cancelled, false},
        {"no installer, then cancelled", End::NoInstallerThenCancelled, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, so each case starts without a kept package.
        QFile::remove(keptPackage());
        handedOver.clear();
        presentAtHandOver.clear();
        // Only the case that must fall back to cancelling has no installer.
        installerStarts = c.end != End::NoInstallerThenCancelled;
        publishNewer();
        runWizard([&](UpdateWizard& w) {
            downloadThePackage(w);
            ASSERT_TRUE(QFile::exists(keptPackage()));
            // Finish hands the package over, except in the plain cancel case.
            if (c.end != End::Cancelled) clickOn(w.continueButton());  // Finish
            // Cancel follows, except after a successful hand-over, which already closed the
            // wizard.
            if (c.end != End::HandedOver) clickOn(w.cancelButton());
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(QFile::exists(keptPackage()), c.kept);
        EXPECT_EQ(downloads(), c.kept ? QStringList{"gemo2_99.0.0_amd64.deb"} : QStringList{});
        if (c.end == End::Cancelled) {
            EXPECT_TRUE(handedOver.isEmpty());
        } else {
            EXPECT_EQ(handedOver, QStringList{keptPackage()});
            // The package existed when handed over; with no installer it stays for installing by
            // hand.
            EXPECT_EQ(presentAtHandOver, QList<bool>{true});
        }
    }
}

// A check removes the downloads earlier runs left (a run that ended before
// the hand-over, or was killed during a download) and nothing else.
TEST_F(UpdateWizardTest, TheNextCheckRemovesDownloadsEarlierRunsLeft) {
    ASSERT_TRUE(QDir().mkpath(updatesFolder()));
    const QString victim = dataFolder() + "/elsewhere.deb";
    struct Case {
        QString path;
        bool removed;
    };
    const std::vector<Case> cases = {
        {updatesFolder() + "/gemo2_98.0.0_amd64.deb", true},
        {updatesFolder() + "/OLD.DEB", true},
        {updatesFolder() + "/.gemo2_98.0.0_amd64.deb.download-Ab12Cd", true},
        {dataFolder() + "/.gemo2_97.0.0_amd64.deb.download-zZ09yY", true},
        {updatesFolder() + "/notes.txt", false},
        {updatesFolder() + "/.deb", false},
        {updatesFolder() + "/.gemo2.deb.download-toolong", false},
        {dataFolder() + "/mine.deb", false},  // the data folder itself holds no packages
        {dataFolder() + "/Design.GMP", false},
        {victim, false},
    };
    for (const Case& c : cases) {
        QFile f(c.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.path.toStdString();
        f.write("x");
    }
    // A link named like a package that points at a file outside, and a folder named like one. Both
    // must still be there afterwards, and the victim must stay untouched.
    const QString link = updatesFolder() + "/link.deb";
    const QString folder = updatesFolder() + "/folder.deb";
    ASSERT_TRUE(QFile::link(victim, link));
    ASSERT_TRUE(QDir().mkpath(folder));

    // Same version as running, so the check ends on screen 6; the empty digest and other fields do
    // not matter for that.
    publish(kRunning, "", 5, "https://example.org/a.deb");
    // Opening the wizard is no check yet; Continue starts one.
    runWizard([&](UpdateWizard& w) {
        // Nothing is removed yet; cleanup happens only once Continue starts the check.
        for (const Case& c : cases) EXPECT_TRUE(QFile::exists(c.path)) << c.path.toStdString();
        clickOn(w.continueButton());
        ASSERT_TRUE(settled(w));
        EXPECT_EQ(w.shownScreen(), 6);
        clickOn(w.cancelButton());
    });
    for (const Case& c : cases) EXPECT_EQ(!QFile::exists(c.path), c.removed) << c.path.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(UpdateDownloadPercent, FollowsWholeChunksOfThePublishedSize) {
    struct Case {
        qint64 received, size;
        int percent;
    };
    // The expected values fit received divided by the size rounded to the nearest whole number of
    // 2048-byte chunks, with the percentage truncated. For example, 3000 of 6000: 6000/2048 = 2.93
    // rounds to 3 chunks, or 6144 bytes, and 3000/6144 = 48.8 gives 48. Likewise 150000 of 300000:
    // 146 chunks is 299008 bytes, which gives 50.
    const std::vector<Case> cases = {
        {0, 300000, 0},
        {150000, 300000, 50},   // of 146 chunks of 2048 bytes
        {300000, 300000, 100},  // the rounded size is smaller: never above 100
        {3000, 6000, 48},       // of 3 chunks
        {500, 1000, 50},        // less than half a chunk rounds to none: the size itself counts
        {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gemo::downloadPercent(c.received, c.size), c.percent) << c.received << " of " << c.size;
}

TEST_F(UpdateWizardTest, WithoutAConnectionTheCheckWaitsForOne) {
    publish(kRunning, "", 5, "https://example.org/a.deb");
    for (bool connects : {true, false}) {
        SCOPED_TRACE(connects ? "connects" : "stays offline");
        // No connection: the check must wait in the connection dialog before making any request.
        connection = 0;
        messages.calls.clear();
        runWizard([&](UpdateWizard& w) {
            clickOn(w.continueButton());
            ASSERT_TRUE(waitFor([&] { return w.connectionDialog() && w.connectionDialog()->isVisible(); }));
            gemo::BadConnectionDialog* wait = w.connectionDialog();
            EXPECT_EQ(wait->objectName(), "frmBadConnection");
            EXPECT_TRUE(server.requested.empty());
            if (connects) {
                // Only the hook's value changes; the dialog notices on its own.
                connection = gemo::kConnected;  // the dialog sees it and closes by itself
            } else {
                // Giving up with OK ends the check with a warning.
                clickOn(wait->okButton());
            }
            ASSERT_TRUE(waitFor([&] { return !w.connectionDialog(); }));
            ASSERT_TRUE(settled(w));
            if (connects) {
                EXPECT_EQ(w.shownScreen(), 6);
                clickOn(w.cancelButton());
            }
        });
        if (connects) {
            EXPECT_TRUE(messages.calls.empty());
        } else {
            ASSERT_EQ(messages.calls.size(), 1u);
            EXPECT_EQ(messages.calls[0].text, "Error connecting to Internet");
        }
        // Cleared per iteration because the next one expects no request before connecting.
        server.requested.clear();
    }
}

TEST_F(UpdateWizardTest, FirstCheckAsksHowOftenAndScheduledCheckSaysWhen) {
    publish(kRunning, "", 5, "https://example.org/a.deb");
    runWizard(
        [&](UpdateWizard& w) {
            // Screen 7 is the first check; showing it writes the interval 30, which matches "Once
            // a Month".
            EXPECT_EQ(w.shownScreen(), 7);
            EXPECT_EQ(w.shownTexts()[1], "Before you start using Gridloom, we can make sure you are running the latest "
                                         "version of our software.");
            EXPECT_EQ(gemo::ReadSetting("Options", "UpdateInterval", {}), "30");
            EXPECT_FALSE(w.prevButton()->isEnabled());
            EXPECT_TRUE(w.continueButton()->isEnabled());
            QComboBox* often = w.howOften();
            EXPECT_EQ(often->objectName(), "cmbHowOften");
            QStringList items;
            for (int i = 0; i < often->count(); ++i) items << often->itemText(i);
            EXPECT_EQ(items, (QStringList{"Never", "Every Day", "Once a Week", "Once a Month", "Twice a Year"}));
            EXPECT_EQ(often->currentText(), "Once a Month");
            // Tab back from Continue past the disabled Prev and Help to the list.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            ASSERT_EQ(QApplication::focusWidget(), often);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            EXPECT_EQ(often->currentText(), "Once a Week");
            // Choosing from the list writes the new interval at once, before Continue.
            EXPECT_EQ(gemo::ReadSetting("Options", "UpdateInterval", {}), "7");
            clickOn(w.continueButton());
            ASSERT_TRUE(settled(w));
            EXPECT_EQ(w.shownScreen(), 6);
            clickOn(w.cancelButton());
        },
        1);
    EXPECT_EQ(lastUpdate(), "12/13/2026");

    runWizard(
        [&](UpdateWizard& w) {
            // Screen 8 is the scheduled check; its text uses the interval of 7 chosen in the first
            // run.
            EXPECT_EQ(w.shownScreen(), 8);
            EXPECT_EQ(w.shownTexts().mid(1),
                      (QStringList{"It's time to check for an available software update.",
                                   "Your options are setup to automatically check for updates every 7 days.  You can "
                                   "change this setting in your Noverel options."}));
            EXPECT_FALSE(w.prevButton()->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), w.continueButton());
            clickOn(w.cancelButton());
        },
        2);
}

TEST_F(UpdateWizardTest, AnAutomaticCheckAsksAboutUnsavedChangesBeforeEnding) {
    publishNewer();
    // Leaves an unsaved change in the pattern, so ending the program has to ask first.
    app.pattern->SetStitchByType(gemo::STITCH_TENT, 3, 3, 5, 1);  // unsaved work
    messages.answers = {gemo::MsgAnswer::Cancel};
    runWizard(
        [&](UpdateWizard& w) {
            clickOn(w.continueButton());
            ASSERT_TRUE(settled(w));
            clickOn(w.continueButton());
            ASSERT_TRUE(waitFor([&] { return w.shownScreen() == 4; }));
            // For an automatic check the question comes at Finish; Cancel stops the hand-over and
            // the end, and the wizard stays on screen 4.
            clickOn(w.continueButton());  // Finish; the question is cancelled
            ASSERT_EQ(messages.calls.size(), 1u);
            EXPECT_EQ(messages.calls[0].buttons, gemo::MsgButtons::YesNoCancel);
            EXPECT_TRUE(handedOver.isEmpty());
            EXPECT_EQ(ended, 0);
            EXPECT_EQ(w.shownScreen(), 4);
            clickOn(w.cancelButton());
        },
        2);

    // From the menu the question comes first; Cancel keeps the wizard closed.
    messages.calls.clear();
    messages.answers = {gemo::MsgAnswer::Cancel};
    // From the menu the same question comes before the wizard; answering Cancel means the hook
    // never fires.
    EXPECT_EQ(runWizard([](UpdateWizard&) {}), 0);
    EXPECT_EQ(messages.calls.size(), 1u);
}

TEST_F(UpdateWizardTest, AutomaticChecksStartOnlyWhenDue) {
    struct Case {
        const char* what;
        // Settings are cleared per case, so "-" really means the setting is absent.
        QString address, interval, last;  // "-" leaves the setting out
        int expected;                     // 0 none, 1 first check, 2 scheduled
    };
    const QString local = server.address();
    const std::vector<Case> cases = {
        {"first start", local, "-", "-", 1},
        {"first start without a server", "-", "-", "-", 0},
        {"empty server address", "", "30", "01/01/2020", 0},
        {"never", local, "0", "01/01/2020", 0},
        {"interval not a number", local, "often", "01/01/2020", 0},
        {"one day short", local, "30", "11/14/2026", 0},
        {"exactly due", local, "30", "11/13/2026", 2},
        {"long overdue", local, "7", "12/13/2025", 2},
        {"checked today, daily", local, "1", "12/13/2026", 0},
        {"checked yesterday, daily", local, "1", "12/12/2026", 2},
        {"no date yet", local, "180", "-", 2},
        {"unreadable date", local, "30", "13/45/2026", 2},
        {"date from a wrong clock", local, "30", "01/01/2030", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::clearSettingsStore();
        if (c.address != "-") gemo::WriteSetting("Options", "UpdateURL", c.address);
        if (c.interval != "-") gemo::WriteSetting("Options", "UpdateInterval", c.interval);
        if (c.last != "-") gemo::WriteSetting("Options", "LastUpdate", c.last);
        int type = 0;
        // The hook only records the check type, so no wizard is shown and no request is made.
        window->setUpdateWizardHook([&](UpdateWizard& w) { type = w.check().checkType(); });
        window->startAutomaticUpdateCheck();
        EXPECT_EQ(type, c.expected);
    }
    // No case reached the server because every wizard was stopped at the hook.
    EXPECT_TRUE(server.requested.empty());
}

}  // namespace

#include "UpdateWizardTest.moc"
