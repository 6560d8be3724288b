#include "support/zip/zip_archive.h"

#include <memory>
#include <new>

#include "framework/text.h"
#include "support/config/settings.h"
#include "support/zip/zip_reader.h"
#include "support/zip/zip_writer.h"

namespace orvandel::support {

struct ZipHandle {
    enum class Mode : int32_t { kReader = 1, kWriter = 2 };

    Mode mode;
    std::unique_ptr<zip::ZipReader> reader;
    std::unique_ptr<zip::ZipWriter> writer;
};

namespace {

/// The handle's writer, or the code that refuses it.
std::pair<zip::ZipWriter*, int32_t> WriterOf(ZipHandle* handle) {
    if (!handle) return {nullptr, zip::kBadArguments};
    if (handle->mode != ZipHandle::Mode::kWriter) return {nullptr, zip::kWrongKindOfHandle};
    return {handle->writer.get(), zip::kZipOk};
}

std::pair<zip::ZipReader*, int32_t> ReaderOf(ZipHandle* handle) {
    if (!handle) return {nullptr, zip::kBadArguments};
    if (handle->mode != ZipHandle::Mode::kReader) return {nullptr, zip::kWrongKindOfHandle};
    return {handle->reader.get(), zip::kZipOk};
}

}  // namespace

ZipHandle* ZipWriterOpen(const char* path, const char* password) {
    std::unique_ptr<zip::ZipWriter> writer = zip::ZipWriter::Create(path, TextOrEmpty(password));
    if (!writer) return nullptr;
    return new (std::nothrow) ZipHandle{ZipHandle::Mode::kWriter, nullptr, std::move(writer)};
}

int32_t ZipWriterAddFile(ZipHandle* handle, const char* entry_name, const char* source_path) {
    const auto [writer, refusal] = WriterOf(handle);
    return writer ? writer->AddFile(TextOrEmpty(entry_name), source_path) : refusal;
}

int32_t ZipWriterClose(ZipHandle* handle) {
    const auto [writer, refusal] = WriterOf(handle);
    if (!writer) return refusal;
    const int32_t result = writer->Close();
    delete handle;
    return result;
}

ZipHandle* ZipReaderOpen() {
    std::unique_ptr<zip::ZipReader> reader =
        zip::ZipReader::Open(kLogArchiveName, LoadSupportSettings().log_archive_password);
    if (!reader) return nullptr;
    return new (std::nothrow) ZipHandle{ZipHandle::Mode::kReader, std::move(reader), nullptr};
}

int32_t ZipReaderExtractFirst(ZipHandle* handle) {
    const auto [reader, refusal] = ReaderOf(handle);
    return reader ? reader->ExtractFirst(kStagedLogName) : refusal;
}

int32_t ZipReaderClose(ZipHandle* handle) {
    const auto [reader, refusal] = ReaderOf(handle);
    if (!reader) return refusal;
    delete handle;
    return zip::kZipOk;
}

}  // namespace orvandel::support
