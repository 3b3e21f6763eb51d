#pragma once
// Fills the option variables (gemo::options()) from the settings store at
// start-up. Keys that are missing or unreadable give the built-in defaults.

namespace gemo {

struct PrinterOffsets {
    double horizontal = 0;  // inches: (page width - printable width) / 2
    double vertical = 0;
};

// The unprintable borders of the printer the program prints to: the default
// printer's, or the PDF file's when no printer is installed.
PrinterOffsets targetPrinterOffsets();

// Every read is guarded on its own: a failure leaves that variable as it was
// and the load goes on, without a message.
void LoadOptions();

}  // namespace gemo
