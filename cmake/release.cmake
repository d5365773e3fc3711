# The release is written once, in debian/changelog: its newest entry gives
# the version (the program prints it, the manual page, the AppStream
# metadata and the package carry it) and the release date.
#   GLINTER_RELEASE_VERSION  2.1.0
#   GLINTER_RELEASE_DATE     2026-12-17       (AppStream)
#   GLINTER_RELEASE_MONTH    December 2026    (the manual page)
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} entry_head LIMIT_COUNT 1
     REGEX "^glinter \\([0-9]+\\.[0-9]+\\.[0-9]+\\) ")
string(REGEX REPLACE "^glinter \\(([0-9.]+)\\).*" "\\1"
       GLINTER_RELEASE_VERSION "${entry_head}")
if(NOT GLINTER_RELEASE_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "debian/changelog: no version in its first line")
endif()

# The entry's trailer: " -- Name <mail>  Thu, 17 Dec 2026 12:00:00 +0000".
file(STRINGS ${changelog} entry_trailer LIMIT_COUNT 1 REGEX "^ -- ")
string(REGEX MATCH "[0-9]?[0-9] [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]"
       entry_day "${entry_trailer}")
if(NOT entry_day)
  message(FATAL_ERROR "debian/changelog: no date in its first entry")
endif()
string(REGEX REPLACE "^([0-9]+) ([A-Za-z]+) ([0-9]+)$" "\\1;\\2;\\3"
       entry_day "${entry_day}")
list(GET entry_day 0 day)
list(GET entry_day 1 month_abbreviation)
list(GET entry_day 2 year)
set(abbreviations Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(month_names January February March April May June July August
    September October November December)
list(FIND abbreviations ${month_abbreviation} month_index)
if(month_index LESS 0)
  message(FATAL_ERROR "debian/changelog: no month ${month_abbreviation}")
endif()
list(GET month_names ${month_index} month_name)
math(EXPR month "${month_index} + 1")
if(month LESS 10)
  set(month 0${month})
endif()
if(day LESS 10)
  string(REGEX REPLACE "^0?" "0" day "${day}")
endif()
set(GLINTER_RELEASE_DATE ${year}-${month}-${day})
set(GLINTER_RELEASE_MONTH "${month_name} ${year}")
