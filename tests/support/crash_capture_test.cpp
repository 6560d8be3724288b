#include "support/crash/crash_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "platform/file_facts.h"
#include "platform/files.h"
#include "platform/library.h"
#include "platform/process.h"
#include "support/crash/crash_info_block.h"
#include "support/zip/zip_archive.h"
#include "tests/kit/temporary_folder.h"

namespace orvandel::support {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

constexpr char kLogPassword[] = "~&*((==_kqv71;;9&***ym6600w908617PT+b+=jn77==--zz";

#ifdef _WIN32
constexpr int kCrashStatus = 4660;
constexpr char kLibraryEnding[] = "Gatehouse.dll";
constexpr bool kHasInfoZip = false;
#else
constexpr int kCrashStatus = 52;
constexpr char kLibraryEnding[] = "Gatehouse.so";
constexpr bool kHasInfoZip = true;
#endif

/// The first entry of an archive locked with `password`, by way of the log archive's reader, which leaves nothing
/// behind.
std::optional<std::string> FirstEntry(const std::string& archive, const std::string& password) {
    const auto bytes = platform::ReadWholeFile(archive);
    if (!bytes || !platform::WriteWholeFile(kLogArchiveName, *bytes) ||
        !platform::WriteWholeFile("gatehouse.cfg", "log_archive_password = " + password + "\n"))
        return std::nullopt;
    ZipHandle* reader = ZipReaderOpen();
    const int32_t result = reader ? ZipReaderExtractFirst(reader) : -1;
    if (reader) ZipReaderClose(reader);
    std::optional<std::string> entry = platform::ReadWholeFile(kStagedLogName);
    // The entry's read-only bit comes out with it, and Windows deletes no read-only file.
    platform::SetAttributeBits(kStagedLogName, 0);
    for (const char* used : {"gatehouse.cfg", kLogArchiveName, kStagedLogName}) platform::RemoveFile(used);
    return result == 0 ? entry : std::nullopt;
}

std::map<std::string, std::string> ReporterNotes() {
    std::map<std::string, std::string> notes;
    std::istringstream lines(platform::ReadWholeFile("plaintor.txt").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) notes[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return notes;
}

/// The stand-in client crashing for real, with the stand-in reporter beside it.
class CrashingClient : public testing::Test {
protected:
    std::optional<int> Crash(const char* how) { return Crash(platform::ProgramFolder() + "/support_child", how); }

    std::optional<int> Crash(const std::string& program, const char* how) {
#ifndef _WIN32
        // Under a sanitizer the tests leave every fault to it; this client's own handling is what is tested here.
        setenv("ASAN_OPTIONS", "handle_segv=1:handle_sigbus=1:handle_sigill=1:handle_sigfpe=1:detect_leaks=0", 1);
        setenv("TSAN_OPTIONS", "handle_segv=1:handle_sigbus=1:handle_sigill=1:handle_sigfpe=1", 1);
#endif
        platform::ChildProcess child = platform::ChildProcess::Start(program, {how});
        if (!child) return std::nullopt;
        const std::optional<int> status = child.Wait(120'000);
        if (!status) child.Kill();
        return status;
    }

    TemporaryFolder folder;
};

class CrashOutOfProcess : public CrashingClient, public testing::WithParamInterface<const char*> {};

TEST_P(CrashOutOfProcess, HandsTheCrashToTheReporterAndEnds) {
    ASSERT_EQ(Crash(GetParam()), kCrashStatus);

    std::map<std::string, std::string> notes = ReporterNotes();
    EXPECT_EQ(notes["packed"], "1") << "the reporter found the packer by its offset and got an archive";
    EXPECT_THAT(notes["library"], EndsWith(kLibraryEnding));
    EXPECT_EQ(notes["report_id"], "4000");
    EXPECT_EQ(notes["report_text"], "4000");
    EXPECT_EQ(notes["string1"], "Tolvane");
    EXPECT_EQ(notes["string2"], "Orvandel");
    EXPECT_THAT(notes["string3"], EndsWith("skiffle.exe"));
    EXPECT_EQ(notes["string4"], "orvandel.exe");
    EXPECT_THAT(notes["string5"], HasSubstr("support_child"));
    EXPECT_NE(notes["crashing_thread"], "0");
    EXPECT_NE(notes["pointers"], "0");
    const bool overflow = std::string_view(GetParam()) == "stack-overflow";
    EXPECT_EQ(notes["stack_base"] != "0", overflow) << "the stack's bounds are kept for an overflow only";
    if (std::string_view(GetParam()) == "two-threads") {
        EXPECT_NE(notes["crashing_thread"], notes["installing_thread"]);
    }
#ifdef _WIN32
    EXPECT_EQ(notes["fault_code"], overflow ? "3221225725" : "3221225477");
#else
    EXPECT_EQ(notes["fault_code"], "11") << "SIGSEGV";
#endif

    EXPECT_FALSE(platform::PathExists(kLogArchiveName)) << "the packer took the log out of it";
    EXPECT_FALSE(platform::PathExists("Dump.zip"));

    // The archive holds the reporter's dump under its file name, then the log that the client packed as it crashed.
    ASSERT_TRUE(platform::PathExists("plaintor.zip"));
    EXPECT_EQ(FirstEntry("plaintor.zip", "kzp"), platform::ReadWholeFile("plaintor.dmp"));
    if (kHasInfoZip) {
        EXPECT_EQ(std::system("unzip -l plaintor.zip | grep -q ' plaintor.dmp$'"), 0);
        EXPECT_EQ(std::system("unzip -p -P kzp plaintor.zip Client.log | grep -qx 'support child'"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashOutOfProcess,
                         testing::Values("bad-pointer", "stack-overflow", "two-threads", "taken-over"));

using ReporterOutOfProcess = CrashingClient;

TEST_F(ReporterOutOfProcess, ThatDiesWithoutAWordStillLetsTheClientEnd) {
    ASSERT_TRUE(platform::WriteWholeFile("plaintor.dies", ""));
    EXPECT_EQ(Crash("bad-pointer"), kCrashStatus);
    EXPECT_FALSE(platform::PathExists("plaintor.txt"));
    EXPECT_TRUE(platform::PathExists(kLogArchiveName)) << "the log stays packed for a later report";
}

using VersionOutOfProcess = CrashingClient;

TEST_F(VersionOutOfProcess, IsReadBesideAProgramInAFolderOfAnyName) {
    // The client and what it loads, in a folder whose name the ANSI code page lacks.
    const std::filesystem::path program_folder = PathOf(folder.Path() + "/游戏 目录");
    std::filesystem::create_directory(program_folder);
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(platform::ProgramFolder()))) {
        const std::string stem = Utf8Of(entry.path().stem());
        if (stem == "support_child" || stem == "plaintor" || stem == "Gatehouse" || stem == "Coffer2" ||
            stem == "lua51")
            std::filesystem::copy_file(entry.path(), program_folder / entry.path().filename());
    }
    ASSERT_TRUE(platform::WriteWholeFile(Utf8Of(program_folder / "version.ini"), "[public]\r\nRevision=1020345\r\n"));

    EXPECT_EQ(Crash(Utf8Of(program_folder / "support_child"), "bad-pointer"), kCrashStatus);
    std::map<std::string, std::string> notes = ReporterNotes();
    EXPECT_EQ(notes["version"], "1.2.345");
    EXPECT_THAT(notes["string5"], HasSubstr("游戏 目录")) << "the reporter shows the program's path whole";
    EXPECT_EQ(notes["packed"], "1");
}

class CrashPacking : public testing::Test {
protected:
    ~CrashPacking() override { SetCrashLogSource(nullptr); }

    /// The bytes that the packer hands over, or nothing.
    std::optional<std::string> Packed(const char16_t* dump_path) {
        void* archive = nullptr;
        uint32_t size = 0;
        if (BuildDumpZip(0, 0, 0, dump_path, 0, &archive, &size, 0) != 1) return std::nullopt;
        std::string bytes(static_cast<const char*>(archive), size);
        std::free(archive);
        return bytes;
    }

    TemporaryFolder folder;
};

TEST_F(CrashPacking, PacksTheLogWithoutTouchingTheClientsOwn) {
    ASSERT_TRUE(platform::WriteWholeFile("Client.log", "the client's own log"));
    PackClientLog();
    EXPECT_EQ(FirstEntry(kLogArchiveName, kLogPassword), "CLoginMgr Singleton not exist, No Log...");

    SetCrashLogSource([] { return "collected"; });
    PackClientLog();
    EXPECT_FALSE(platform::PathExists(kStagedLogName));
    EXPECT_EQ(FirstEntry(kLogArchiveName, kLogPassword), "collected");
    EXPECT_EQ(platform::ReadWholeFile("Client.log"), "the client's own log");
}

TEST_F(CrashPacking, PacksTheDumpAndTheLogOrWhatThereIs) {
    SetCrashLogSource([] { return "collected"; });
    const std::string long_name = "dump-" + std::string(150, 'x') + ".dmp";
    ASSERT_TRUE(platform::WriteWholeFile(long_name, "the dump"));
    const std::u16string dump_path = Utf16(folder.Path() + "/" + long_name);

    PackClientLog();
    const std::optional<std::string> both = Packed(dump_path.c_str());
    ASSERT_TRUE(both);
    EXPECT_FALSE(platform::PathExists(kLogArchiveName));
    ASSERT_TRUE(platform::WriteWholeFile("both.zip", *both));
    EXPECT_EQ(FirstEntry("both.zip", "kzp"), "the dump") << "a long path is taken whole";
    if (kHasInfoZip) {
        EXPECT_EQ(std::system("unzip -p -P kzp both.zip Client.log | grep -qx collected"), 0);
    }

    PackClientLog();
    ASSERT_TRUE(platform::WriteWholeFile("log.zip", Packed(nullptr).value_or("")));
    EXPECT_EQ(FirstEntry("log.zip", "kzp"), "collected") << "without a dump, the log alone";

    EXPECT_EQ(Packed(nullptr).value_or("").size(), 22U) << "neither: an archive without entries";
}

TEST_F(CrashPacking, PacksADumpAndTheLogInFoldersOfAnyName) {
    SetCrashLogSource([] { return "collected"; });
    ASSERT_TRUE(platform::MakeFolder("游戏 目录"));
    ASSERT_TRUE(platform::WriteWholeFile("游戏 目录/崩溃.dmp", "the dump"));
    const std::u16string dump_path = Utf16(folder.Path() + "\\游戏 目录\\崩溃.dmp");

    PackClientLog();
    const std::optional<std::string> both = Packed(dump_path.c_str());
    ASSERT_TRUE(both);
    ASSERT_TRUE(platform::WriteWholeFile("both.zip", *both));
    EXPECT_EQ(FirstEntry("both.zip", "kzp"), "the dump");
    EXPECT_NE(both->find("Client.log"), std::string::npos) << "the log is packed too";
    if (kHasInfoZip) {
        EXPECT_EQ(std::system("unzip -p -P kzp both.zip Client.log | grep -qx collected"), 0);
    }
}

TEST_F(CrashPacking, AnArchiveThatCannotBeReadIsNoResult) {
    PackClientLog();
    const std::optional<std::string> packed_log = platform::ReadWholeFile(kLogArchiveName);
    ASSERT_TRUE(platform::MakeFolder("Dump.zip"));
    void* archive = &folder;
    uint32_t size = 7;
    EXPECT_EQ(BuildDumpZip(0, 0, 0, nullptr, 0, &archive, &size, 0), 0);
    EXPECT_EQ(archive, &folder);
    EXPECT_EQ(size, 7U);
    EXPECT_EQ(platform::ReadWholeFile(kLogArchiveName), packed_log) << "the log stays packed for a later report";
}

/// Noise that deflates to about its own size, so that the disk can fill up anywhere in the dump's entry.
std::string Noise(size_t size) {
    std::string noise;
    for (uint32_t state = 1; noise.size() < size;)
        noise += static_cast<char>((state = state * 1103515245 + 12345) >> 24);
    return noise;
}

TEST_F(CrashPacking, AnArchiveThatIsNotWholeIsAFailureAndTheLogStaysPacked) {
    SetCrashLogSource([] { return "collected"; });
    const std::string dump = Noise(1500);
    ASSERT_TRUE(platform::WriteWholeFile("crash.dmp", dump));
    const std::u16string dump_path = Utf16(folder.Path() + "/crash.dmp");
    PackClientLog();
    const std::optional<std::string> packed_log = platform::ReadWholeFile(kLogArchiveName);
    ASSERT_TRUE(packed_log);

    // The disk fills up at one point of the packing after another, until all of it fits.
    bool packed = false;
    for (uint64_t room = 0; room < 2 * (dump.size() + packed_log->size()) + 1024 && !packed; room += 5) {
        void* archive = &folder;
        uint32_t size = 7;
        int32_t result = 0;
        {
            const platform::ScopedFileFaults full({.room = room});
            result = BuildDumpZip(0, 0, 0, dump_path.c_str(), 0, &archive, &size, 0);
        }
        EXPECT_FALSE(platform::PathExists("Dump.zip")) << room;
        EXPECT_FALSE(platform::PathExists(kStagedLogName)) << room;
        if (result != 1) {
            ASSERT_EQ(result, 0);
            EXPECT_EQ(archive, &folder) << room;
            EXPECT_EQ(size, 7U) << room;
            ASSERT_EQ(platform::ReadWholeFile(kLogArchiveName), packed_log) << room;
            continue;
        }
        const std::string bytes(static_cast<const char*>(archive), size);
        std::free(archive);
        EXPECT_FALSE(platform::PathExists(kLogArchiveName)) << "the log is in the new archive";
        ASSERT_TRUE(platform::WriteWholeFile("whole.zip", bytes));
        EXPECT_EQ(FirstEntry("whole.zip", "kzp"), dump) << room;
        const size_t first_name = bytes.find("Client.log");
        EXPECT_NE(bytes.find("Client.log", first_name + 1), std::string::npos) << "listed in the directory too";
        packed = true;
    }
    EXPECT_TRUE(packed) << "no room was enough";
}

TEST_F(CrashPacking, ALogPackedOnAFullDiskIsWholeOrNotThere) {
    SetCrashLogSource([] { return "collected"; });
    bool whole = false;
    for (uint64_t room = 0; room < 1024 && !whole; room += 3) {
        {
            const platform::ScopedFileFaults full({.room = room});
            PackClientLog();
        }
        EXPECT_FALSE(platform::PathExists(kStagedLogName)) << room;
        if (!platform::PathExists(kLogArchiveName)) continue;
        // Nothing is freed on this disk, so an archive that closed holds the log too.
        EXPECT_EQ(FirstEntry(kLogArchiveName, kLogPassword), "collected") << room;
        whole = true;
    }
    EXPECT_TRUE(whole) << "no room was enough";
}

/// "TempDump.dat" in the password of another installation, or with an entry that declares 11 bytes and inflates
/// to a megabyte.
TEST_F(CrashPacking, ALogThatCannotBeReadOutIsLeftOutAndKept) {
    ASSERT_TRUE(platform::WriteWholeFile("crash.dmp", "the dump"));
    const std::u16string dump_path = Utf16(folder.Path() + "/crash.dmp");
    ASSERT_TRUE(platform::WriteWholeFile("zeros.txt", std::string(1 << 20, '\0')));
    ZipHandle* other = ZipWriterOpen("other.dat", "another password");
    ASSERT_EQ(ZipWriterAddFile(other, "Client.log", "zeros.txt"), 0);
    ASSERT_EQ(ZipWriterClose(other), 0);
    ZipHandle* lying = ZipWriterOpen("lying.dat", nullptr);
    ASSERT_EQ(ZipWriterAddFile(lying, "Client.log", "zeros.txt"), 0);
    ASSERT_EQ(ZipWriterClose(lying), 0);
    std::string lie = *platform::ReadWholeFile("lying.dat");
    const size_t central = ByteView(lie.data(), lie.size()).U32(lie.size() - 6);
    for (const size_t at : {size_t{22}, central + 24}) lie.replace(at, 4, std::string("\x0b\0\0\0", 4));
    ASSERT_TRUE(platform::WriteWholeFile("lying.dat", lie));

    for (const char* log_archive : {"other.dat", "lying.dat"}) {
        const std::optional<std::string> packed_log = platform::ReadWholeFile(log_archive);
        ASSERT_TRUE(platform::WriteWholeFile(kLogArchiveName, *packed_log));
        const std::optional<std::string> packed = Packed(dump_path.c_str());
        ASSERT_TRUE(packed) << log_archive;
        EXPECT_EQ(packed->find("Client.log"), std::string::npos) << log_archive;
        EXPECT_EQ(platform::ReadWholeFile(kLogArchiveName), packed_log) << log_archive;
        EXPECT_FALSE(platform::PathExists(kStagedLogName)) << log_archive;
        ASSERT_TRUE(platform::WriteWholeFile("dump.zip", *packed));
        EXPECT_EQ(FirstEntry("dump.zip", "kzp"), "the dump");
    }
}

TEST_F(CrashPacking, AReadOnlyStagedLogIsReplacedAndRemoved) {
    ASSERT_TRUE(platform::WriteWholeFile(kStagedLogName, "stale"));
    ASSERT_TRUE(platform::SetAttributeBits(kStagedLogName, platform::kReadOnly));
    SetCrashLogSource([] { return "fresh"; });
    PackClientLog();
    EXPECT_FALSE(platform::PathExists(kStagedLogName));
    EXPECT_EQ(FirstEntry(kLogArchiveName, kLogPassword), "fresh");

    // An entry taken from a read-only file comes out read-only.
    ASSERT_TRUE(platform::WriteWholeFile("read-only.log", "kept read-only"));
    ASSERT_TRUE(platform::SetAttributeBits("read-only.log", platform::kReadOnly));
    ZipHandle* log_archive = ZipWriterOpen(kLogArchiveName, kLogPassword);
    ASSERT_EQ(ZipWriterAddFile(log_archive, "Client.log", "read-only.log"), 0);
    ASSERT_EQ(ZipWriterClose(log_archive), 0);
    ASSERT_TRUE(platform::WriteWholeFile("first.zip", Packed(nullptr).value_or("")));
    EXPECT_EQ(FirstEntry("first.zip", "kzp"), "kept read-only");
    EXPECT_FALSE(platform::PathExists(kStagedLogName));

    PackClientLog();
    ASSERT_TRUE(platform::WriteWholeFile("second.zip", Packed(nullptr).value_or("")));
    EXPECT_EQ(FirstEntry("second.zip", "kzp"), "fresh") << "the next report carries the next log";
    platform::SetAttributeBits("read-only.log", 0);
}

TEST(CrashInfo, KeepsTheReportIdAndItsTextWithinTheirFields) {
    CrashInfoFacts facts;
    facts.strings = {u"Tolvane", u"Orvandel", u"c:\\game\\skiffle.exe", u"orvandel.exe", u"c:\\game\\orvandel.exe"};
    CrashInfoBlock block(facts);
    const CrashInfoLayout layout(sizeof(uintptr_t), platform::FaultRecordSize(), platform::FaultContextSize());
    const ByteView bytes = block.Bytes();
    size_t strings = 0;
    for (const std::u16string& text : facts.strings) strings += 2 * (text.size() + 1);
    EXPECT_EQ(bytes.U32(0), layout.strings + strings);
    EXPECT_EQ(bytes.U32(layout.language), 2052U);
    EXPECT_EQ(bytes.U16(bytes.U32(layout.string_offsets + 8)), 'c');

    block.SetReportId(1234567, u"1234567");
    EXPECT_EQ(bytes.I32(layout.report_id), 1234567);
    EXPECT_EQ(bytes.U16(layout.report_text), '1');
    EXPECT_EQ(bytes.U16(layout.report_text + 14), 0);

    block.SetReportId(5, std::u16string(70, u'9'));
    EXPECT_EQ(bytes.U16(layout.report_text + 2 * 58), '9');
    EXPECT_EQ(bytes.U16(layout.report_text + 2 * 59), 0) << "59 characters and the terminator";
    EXPECT_EQ(bytes.U32(layout.string_offsets), layout.strings) << "nothing written past the field";
}

TEST(CrashInfo, VersionComesFromTheRevisionNumber) {
    EXPECT_EQ(CrashVersionOf(1020345), (CrashVersion{1, 2, 345}));
    EXPECT_EQ(CrashVersionOf(0), (CrashVersion{0, 0, 0}));
}

}  // namespace
}  // namespace orvandel::support
