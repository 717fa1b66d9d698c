#pragma once
// The few file operations whose system calls differ between Linux and Windows. Everything above this
// layer works with std::filesystem::path; here a path reaches the system in its native form: on
// Windows the UTF-16 name (never the ANSI code page, which cannot hold a Japanese file name).
// Files are always binary: no CR LF translation, and a 1A byte is data like any other.

#include <cstdio>
#include <filesystem>

#include "core/files/error.h"

namespace tolvik::platform {

using tolvik::SystemError;

// Opens `file` for binary reading; nullptr with `error` set when it cannot.
std::FILE* OpenForBinaryReading(const std::filesystem::path& file, SystemError& error);

// A new, empty file at `file` that did not exist before (never an existing file opened again),
// open for binary writing and readable by the user's other programs as a new file would be. It is
// held while it is open, so that RemoveIfAbandoned cannot take it: an exclusive lock on Linux
// (flock, which other machines sharing the folder see too), a handle that does not share deletion
// on Windows. nullptr with `error` set when it cannot be created (EEXIST / ERROR_FILE_EXISTS when
// it exists, or when a sweep took it in the moment before it was held: another name will do).
std::FILE* CreateNewForWriting(const std::filesystem::path& file, SystemError& error);

// Removes `file` only when no writer holds it (CreateNewForWriting); true when it was removed. A
// file that cannot be proved free (a file system without locks, a file of another user, on Windows
// one written to within the last minute: its writer may be between closing and renaming it) stays.
bool RemoveIfAbandoned(const std::filesystem::path& file);

// Writes the file's data through to the disk (fsync; FlushFileBuffers on Windows). The stream has
// been flushed by the caller.
bool SyncToDisk(std::FILE* file, SystemError& error);

// Gives the new file what the file it replaces had, as careful editors do: its permissions, and
// its owner and group as far as this user may set them (on Windows its hidden, system, archive and
// not-indexed attributes). Best effort: nothing when `replaced` is no file, and a refusal only leaves
// the new file with the user's defaults.
void KeepAttributesOf(std::FILE* file, const std::filesystem::path& replaced);

// Closes `file`, whose stream has been flushed, and renames it from `from` over `to`, replacing an
// existing `to` in one step: a reader sees the old file or the new one, never none or a part. On
// Linux the rename comes first, so that the file is held until it has its final name; on Windows,
// where an open file cannot be renamed, the close, and the rename is written through before it
// returns. The file is closed in every case.
bool CloseAndRenameOver(std::FILE* file, const std::filesystem::path& from, const std::filesystem::path& to,
                        SystemError& error);

// Makes a rename inside `folder` durable (fsync of the folder on Linux; nothing to do on Windows,
// where the write-through rename already is). Best effort: a file system that cannot sync a folder
// is no failure of the write.
void SyncFolder(const std::filesystem::path& folder);

// The id of this process.
unsigned long CurrentProcessId();

}  // namespace tolvik::platform
