// File names in messages: quoted, and nothing in them can break the line
// or reach the terminal as a command.
#include "machine/host_files/quoted_name.h"

#include <gtest/gtest.h>

namespace {

TEST(QuotedName, EscapesWhatCouldBreakTheMessage) {
  struct Case {
    std::string name;
    const char* shown;
  };
  const Case cases[] = {
      {"GLINTER.NHS", "'GLINTER.NHS'"},
      {"", "''"},
      {"two\nlines", "'two\\nlines'"},
      {"tab\there\r", "'tab\\there\\r'"},
      {"\x1b[2J\x07", "'\\x1b[2J\\x07'"},
      {std::string("nul\0here", 8), "'nul\\x00here'"},
      {"del\x7f", "'del\\x7f'"},
      {"it's\\", "'it\\'s\\\\'"},
      {"caf\xc3\xa9 \xe2\x82\xac",
       "'caf\xc3\xa9 \xe2\x82\xac'"},  // UTF-8 stays
      {"csi\xc2\x9b"
       "2J",
       "'csi\\xc2\\x9b2J'"},                         // a C1 control in UTF-8
      {"latin1 \xe9t\xe9", "'latin1 \\xe9t\\xe9'"},  // not UTF-8
      {"cut \xe2\x82", "'cut \\xe2\\x82'"},          // a sequence cut short
      {"overlong \xc0\xaf", "'overlong \\xc0\\xaf'"},
      {"surrogate \xed\xa0\x80", "'surrogate \\xed\\xa0\\x80'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::QuotedName(c.name), c.shown) << c.shown;
  }
}

}  // namespace
