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

// OpenFile with mode "wb" and the one write of the record: the file is
// replaced atomically. Returns false, with the old file intact, when the
// folder or a read-only file refuses the write; the game carries on
// without a message.
bool WriteScoreFile(const char* FileNamePtr, const PlayerScores& table);
