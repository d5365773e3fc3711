// What the pieces of the DOS file layer share: the staged bytes and the
// one-time failure report.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/core/dos_files.h"

namespace pc::files {

// The bytes staged for `name`, or null.
const std::vector<uint8_t>* StagedBytesFor(const char* name);

// Writes "glinter: could not save NAME: REASON" to standard error, the
// first time only for each name.
void ReportSaveFailure(const char* name, const FileError& error);

}  // namespace pc::files
