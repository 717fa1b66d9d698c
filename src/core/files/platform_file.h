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
// open for binary writing and readable by the user's other programs as a new file would be.
// nullptr with `error` set when it cannot be created (EEXIST / ERROR_FILE_EXISTS when it exists).
std::FILE* CreateNewForWriting(const std::filesystem::path& file, SystemError& error);

// Writes the file's data through to the disk (fsync; FlushFileBuffers on Windows). The stream has
// been flushed by the caller.
bool SyncToDisk(std::FILE* file, SystemError& error);

// Renames `from` over `to`, replacing an existing `to` in one step: a reader sees the old file or
// the new one, never none or a part. On Windows the rename is written through before it returns.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to, SystemError& error);

// Makes a rename inside `folder` durable (fsync of the folder on Linux; nothing to do on Windows,
// where the write-through rename already is). Best effort: a file system that cannot sync a folder
// is no failure of the write.
void SyncFolder(const std::filesystem::path& folder);

// The id of this process, and whether a process of that id is still running.
unsigned long CurrentProcessId();
bool ProcessIsRunning(unsigned long id);

}  // namespace tolvik::platform
