#pragma once

#include <cstdint>

#include "support/zip/zip_codes.h"

// Password-protected ZIP archives of whole files, for the crash hand-off. Files are named relative to the current
// directory. Every operation answers with a `zip::ZipResult`, and a handle of the wrong kind is refused.
namespace orvandel::support {

struct ZipHandle;

/// Creates the archive anew; an empty or null password leaves it unencrypted. Null when the file cannot be created.
ZipHandle* ZipWriterOpen(const char* path, const char* password);
/// Adds the file at `source_path` as the next entry, stored or deflated by the name's extension.
int32_t ZipWriterAddFile(ZipHandle* handle, const char* entry_name, const char* source_path);
/// Writes the directory of the entries, closes the file and frees the handle.
int32_t ZipWriterClose(ZipHandle* handle);

/// Opens "TempDump.dat" with the log archive password. Null when it is missing or no archive.
ZipHandle* ZipReaderOpen();
/// Writes the first entry, whatever its name, to `kStagedLogName` in the current directory.
int32_t ZipReaderExtractFirst(ZipHandle* handle);
int32_t ZipReaderClose(ZipHandle* handle);

/// Where the client's log is put while it travels into and out of archives. Not "Client.log": on Windows that is the
/// client's own log file, which the archiving would overwrite and delete.
inline constexpr char kStagedLogName[] = "TempLog.dat";
inline constexpr char kLogArchiveName[] = "TempDump.dat";

}  // namespace orvandel::support
