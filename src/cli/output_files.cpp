/*
 * Prints one line on standard error for an output that failed, with "write failed" as the reason
 * when the errno value is 0.
 */
#include "cli/output_files.h"

#include <cstdio>
#include <cstring>

#include "machine/host_files/quoted_name.h"

namespace cli {

void ReportOutputFailure(const std::string& path, int error) {
  std::fprintf(stderr, "glinter: cannot write %s: %s\n",
               pc::QuotedName(path).c_str(),
               error != 0 ? std::strerror(error) : "write failed");
}

}  // namespace cli
