// The DOS standard printer stream (PRN). Here it appends to the file
// GLINTER.PRN in the current folder; nothing else is ever run for it.
#pragma once

namespace pc {

constexpr const char* kPrinterFileName = "GLINTER.PRN";

// Writes `text` to the printer stream, as it stands (no line end added).
// A printer that cannot be written is silently ignored.
void PrinterWrite(const char* text);

}  // namespace pc
