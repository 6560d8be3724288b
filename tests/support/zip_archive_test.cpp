#include "support/zip/zip_archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/zip/zip_reader.h"
#include "tests/kit/temporary_folder.h"

namespace orvandel::support {
namespace {

using zip::ZipResult;

/// Text that deflates well, and noise that does not, over several of the archive's pieces.
std::string SampleContent(size_t size) {
    std::string content;
    uint32_t state = 7;
    while (content.size() < size) {
        content += "line " + std::to_string(content.size()) + " of the log\n";
        for (int i = 0; i < 16; ++i) content += static_cast<char>((state = state * 1103515245 + 12345) >> 24);
    }
    content.resize(size);
    return content;
}

/// Info-ZIP's programs, which stand for every other reader and writer of the format.
int RunTool(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

#ifdef _WIN32
#define SKIP_WITHOUT_INFO_ZIP() GTEST_SKIP() << "Info-ZIP runs on the build machine only"
#else
#define SKIP_WITHOUT_INFO_ZIP() (void)0
#endif

/// The bytes of a whole archive, with the fields that the tests read.
class Archive {
public:
    explicit Archive(const char* path) : bytes_(platform::ReadWholeFile(path).value_or("")) {}
    size_t Size() const { return bytes_.size(); }
    ByteView View() const { return {bytes_.data(), bytes_.size()}; }
    ByteView CentralEntry() const { return View().Sub(View().U32(Size() - 6)); }
    uint32_t CompressedSize() const { return CentralEntry().U32(20); }
    std::string CentralName() const { return std::string(CentralEntry().Text(46, CentralEntry().U16(28))); }

private:
    std::string bytes_;
};

int32_t Pack(const char* archive, const char* password, const char* entry, const char* source) {
    ZipHandle* writer = ZipWriterOpen(archive, password);
    if (!writer) return -1;
    const int32_t added = ZipWriterAddFile(writer, entry, source);
    const int32_t closed = ZipWriterClose(writer);
    return added != 0 ? added : closed;
}

int32_t ExtractLogArchive() {
    ZipHandle* reader = ZipReaderOpen();
    if (!reader) return -1;
    const int32_t result = ZipReaderExtractFirst(reader);
    EXPECT_EQ(ZipReaderClose(reader), 0);
    return result;
}

class ZipArchive : public testing::Test {
protected:
    TemporaryFolder folder;
    const std::string content = SampleContent(100'000);
};

TEST_F(ZipArchive, InfoZipReadsOurArchivesWithAndWithoutAPassword) {
    SKIP_WITHOUT_INFO_ZIP();
    ASSERT_TRUE(platform::WriteWholeFile("source.txt", content));
    ASSERT_EQ(Pack("plain.zip", nullptr, "logs\\Client.log", "source.txt"), 0);
    ASSERT_EQ(Pack("locked.zip", "s3cret", "Client.log", "source.txt"), 0);
    ASSERT_EQ(Pack("stored.zip", "s3cret", "inner.ZIP", "source.txt"), 0);

    EXPECT_EQ(RunTool("unzip -tq plain.zip"), 0);
    EXPECT_EQ(RunTool("unzip -tq -P s3cret locked.zip"), 0);
    EXPECT_NE(RunTool("unzip -tq -P wrong locked.zip"), 0);
    EXPECT_EQ(RunTool("unzip -tq -P s3cret stored.zip"), 0);
    ASSERT_EQ(RunTool("unzip -q -P s3cret locked.zip -d out"), 0);
    EXPECT_EQ(platform::ReadWholeFile("out/Client.log"), content);

    EXPECT_EQ(Archive("plain.zip").CentralName(), "logs/Client.log");
    EXPECT_EQ(Archive("plain.zip").CentralEntry().U16(10), 8) << "deflated";
    EXPECT_EQ(Archive("stored.zip").CentralEntry().U16(10), 0) << "stored";
    EXPECT_EQ(Archive("stored.zip").CompressedSize(), content.size() + 12);
    EXPECT_EQ(Archive("locked.zip").CompressedSize(), Archive("plain.zip").CompressedSize() + 12)
        << "the encryption header is counted";
    EXPECT_EQ(Archive("locked.zip").CentralEntry().U16(8), 9) << "encrypted, with a data descriptor";
    EXPECT_EQ(Archive("plain.zip").CentralEntry().U16(8), 0) << "the header was written again with the sizes";
}

/// A password is checked against one byte of the encryption header, which is random: one wrong password in 256
/// passes that check, and the entry then fails to inflate or to match its CRC instead.
testing::Matcher<int32_t> RefusedPassword() {
    return testing::AnyOf(ZipResult::kWrongPassword, ZipResult::kEngineFailed, ZipResult::kReadFailed);
}

TEST_F(ZipArchive, OurReaderExtractsInfoZipsArchives) {
    SKIP_WITHOUT_INFO_ZIP();
    ASSERT_TRUE(platform::WriteWholeFile("note.txt", content));
    ASSERT_EQ(RunTool("zip -q -P '~&*((==_kqv71;;9&***ym6600w908617PT+b+=jn77==--zz' TempDump.dat note.txt"), 0);
    EXPECT_EQ(ExtractLogArchive(), 0);
    EXPECT_EQ(platform::ReadWholeFile(kStagedLogName), content);

    ASSERT_TRUE(platform::RemoveFile("TempDump.dat"));
    ASSERT_EQ(RunTool("zip -q -0 TempDump.dat note.txt"), 0);
    EXPECT_EQ(ExtractLogArchive(), 0) << "stored, without a password";
    EXPECT_EQ(platform::ReadWholeFile(kStagedLogName), content);

    ASSERT_TRUE(platform::RemoveFile("TempDump.dat"));
    ASSERT_EQ(RunTool("zip -q -P other TempDump.dat note.txt"), 0);
    EXPECT_THAT(ExtractLogArchive(), RefusedPassword());
    EXPECT_TRUE(platform::PathExists(kStagedLogName)) << "the output stays as far as it came";
}

TEST_F(ZipArchive, ReadsBackWhatItWrote) {
    ASSERT_TRUE(platform::WriteWholeFile("Client.log", content));
    ASSERT_EQ(Pack(kLogArchiveName, "~&*((==_kqv71;;9&***ym6600w908617PT+b+=jn77==--zz", "Client.log", "Client.log"),
              0);
    EXPECT_EQ(ExtractLogArchive(), 0);
    EXPECT_EQ(platform::ReadWholeFile(kStagedLogName), content);

    // The password comes from the settings file, when it has one.
    ASSERT_TRUE(platform::WriteWholeFile("gatehouse.cfg", "log_archive_password = other\n"));
    EXPECT_THAT(ExtractLogArchive(), RefusedPassword());
    ASSERT_EQ(Pack(kLogArchiveName, "other", "Client.log", "Client.log"), 0);
    EXPECT_EQ(ExtractLogArchive(), 0);
}

TEST_F(ZipArchive, ExtractsIntoAWorkingFolderOfAnyLength) {
#ifdef _WIN32
    GTEST_SKIP() << "the system's paths end at 260 characters";
#endif
    std::string deep = folder.Path();
    while (deep.size() < 300) {
        deep += "/" + std::string(40, 'd');
        ASSERT_TRUE(platform::MakeFolder(deep));
    }
    std::filesystem::current_path(deep);
    ASSERT_TRUE(platform::WriteWholeFile("Client.log", "the log"));
    ASSERT_EQ(Pack(kLogArchiveName, nullptr, "Client.log", "Client.log"), 0);
    EXPECT_EQ(ExtractLogArchive(), 0);
    EXPECT_EQ(platform::ReadWholeFile(kStagedLogName), "the log");
}

TEST_F(ZipArchive, ADamagedEntryIsAReadFailure) {
    ASSERT_TRUE(platform::WriteWholeFile("data.gz", content));
    ASSERT_EQ(Pack(kLogArchiveName, nullptr, "data.gz", "data.gz"), 0);
    std::string bytes = *platform::ReadWholeFile(kLogArchiveName);
    constexpr size_t kDataStart = 30 + 7 + 17;
    bytes[kDataStart + 500] ^= 0x01;
    ASSERT_TRUE(platform::WriteWholeFile(kLogArchiveName, bytes));
    EXPECT_EQ(ExtractLogArchive(), ZipResult::kReadFailed) << "the CRC differs";

    ASSERT_TRUE(platform::WriteWholeFile("Client.log", content));
    ASSERT_EQ(Pack(kLogArchiveName, nullptr, "Client.log", "Client.log"), 0);
    bytes = *platform::ReadWholeFile(kLogArchiveName);
    bytes[30 + 10 + 17 + 100] ^= 0x55;
    ASSERT_TRUE(platform::WriteWholeFile(kLogArchiveName, bytes));
    const int32_t damaged = ExtractLogArchive();
    EXPECT_TRUE(damaged == ZipResult::kReadFailed || damaged == ZipResult::kEngineFailed) << damaged;
}

/// Sets a little-endian 32-bit field of an archive's bytes.
void Put32(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

TEST_F(ZipArchive, AnEntryThatLiesAboutItsSizeWritesNoMoreThanItDeclares) {
    // A megabyte of zeros deflates to a kilobyte; stored, it is the megabyte itself.
    ASSERT_TRUE(platform::WriteWholeFile("Client.log", std::string(1 << 20, '\0')));
    ASSERT_TRUE(platform::WriteWholeFile("data.gz", std::string(1 << 20, '\0')));
    const struct {
        const char* entry;
        uint32_t declared;
    } rows[] = {{"Client.log", 11}, {"data.gz", 11}, {"Client.log", (1 << 20) + 1}, {"data.gz", 0}};
    for (const auto& row : rows) {
        ASSERT_EQ(Pack(kLogArchiveName, nullptr, row.entry, row.entry), 0);
        std::string bytes = *platform::ReadWholeFile(kLogArchiveName);
        const size_t central = ByteView(bytes.data(), bytes.size()).U32(bytes.size() - 6);
        Put32(bytes, 22, row.declared);
        Put32(bytes, central + 24, row.declared);
        ASSERT_TRUE(platform::WriteWholeFile(kLogArchiveName, bytes));

        EXPECT_EQ(ExtractLogArchive(), ZipResult::kReadFailed) << row.entry << " declared as " << row.declared;
        EXPECT_LE(platform::ReadWholeFile(kStagedLogName).value_or("").size(), row.declared) << row.entry;
    }
}

TEST_F(ZipArchive, AnEmptyArchiveIsTheEndRecordAlone) {
    ASSERT_EQ(ZipWriterClose(ZipWriterOpen(kLogArchiveName, nullptr)), 0);
    const Archive archive(kLogArchiveName);
    ASSERT_EQ(archive.Size(), 22U);
    EXPECT_EQ(archive.View().U32(0), 0x06054B50U);
    EXPECT_EQ(ExtractLogArchive(), ZipResult::kBadArguments);
}

TEST_F(ZipArchive, RefusesWhatItCannotDo) {
    EXPECT_EQ(ZipWriterOpen("no/such/folder/a.zip", nullptr), nullptr);
    EXPECT_EQ(ZipReaderOpen(), nullptr) << "no archive";
    ASSERT_TRUE(platform::WriteWholeFile(kLogArchiveName, content));
    EXPECT_EQ(ZipReaderOpen(), nullptr) << "no end record";

    ZipHandle* writer = ZipWriterOpen("a.zip", nullptr);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(ZipWriterAddFile(writer, "", "a.zip"), ZipResult::kBadArguments);
    EXPECT_EQ(ZipWriterAddFile(writer, "missing", "missing.txt"), ZipResult::kCannotOpen);
    EXPECT_EQ(ZipReaderExtractFirst(writer), ZipResult::kWrongKindOfHandle);
    EXPECT_EQ(ZipReaderClose(writer), ZipResult::kWrongKindOfHandle);
    EXPECT_EQ(ZipWriterClose(writer), 0);

    ASSERT_EQ(ZipWriterClose(ZipWriterOpen(kLogArchiveName, nullptr)), 0);
    ZipHandle* reader = ZipReaderOpen();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(ZipWriterClose(reader), ZipResult::kWrongKindOfHandle);
    EXPECT_EQ(ZipWriterAddFile(reader, "a", "a.zip"), ZipResult::kWrongKindOfHandle);
    EXPECT_EQ(ZipReaderClose(reader), 0);
    EXPECT_EQ(ZipWriterClose(nullptr), ZipResult::kBadArguments);
    EXPECT_EQ(ZipReaderExtractFirst(nullptr), ZipResult::kBadArguments);
}

TEST(ZipEntryName, CannotLeaveTheExtractionFolder) {
    EXPECT_EQ(zip::SafeEntryName("C:\\\\/logs/a.txt"), "logs/a.txt");
    EXPECT_EQ(zip::SafeEntryName("a/../../b\\..\\c.txt"), "c.txt");
    EXPECT_EQ(zip::SafeEntryName("/x:/y"), "y");
    EXPECT_EQ(zip::SafeEntryName("plain.txt"), "plain.txt");
}

}  // namespace
}  // namespace orvandel::support
