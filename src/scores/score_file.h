// The table files GLINTER.NHS and GLINTER.PHS. Every routine reads the
// whole record afresh and writes it back whole; no file stays open
// between two routines.
#pragma once

#include "scores/score_record.h"

// OpenFile with mode "rb" and the one read of the record. A missing file
// is created with the default table, and that table is returned. A file
// that exists but cannot be read (no permission, a folder of that name)
// is left alone and the default table is returned for this one read. A
// short or damaged file is read as DecodeRecord reads it.
PlayerScores OpenFile(const char* FileNamePtr);

// OpenFile for a read that the caller changes and writes back at once:
// the read, the change and the write of the table are one update, which
// another game in the same folder never falls in between (the machine's
// DOS files lock the folder from this read until the write lands).
PlayerScores OpenFileForUpdate(const char* FileNamePtr);

// OpenFile with mode "wb" and the one write of the record. The new record
// is what the next OpenFile reads; it reaches the disk, replacing the file
// atomically, when the program next waits (so two writes back to back
// land as one). Returns false, with the old file intact, when the file may
// not be replaced (unreadable, read-only, another user's, not a regular
// file, a link to nothing); a failure is told once on standard error and
// the game carries on.
bool WriteScoreFile(const char* FileNamePtr, const PlayerScores& table);
