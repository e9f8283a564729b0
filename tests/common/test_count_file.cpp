/*
 * Checks how a count file's text becomes the edge of a cube of particles, and how such a file is
 * written and read back. The second field is read as a number, its cube root is rounded and held
 * at 7, and an unusable count gives 4. The disk tests go through the same conversion but get the
 * cube itself, such as 343, and each works in a temporary folder that the fixture makes and
 * removes.
 */
#include "common/count_file.h"
#include "common/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using quirell::EdgeCountFromCountFile;

struct ReaderCase {
  // Becomes part of the GoogleTest name, so it must be unique in the list and hold only letters,
  // digits or underscores.
  const char* name;
  // A std::string, because the binary case starts with a NUL byte that would end a C string at
  // once.
  std::string content;
  int edge;
};

class CountFileReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CountFileReader, GivesTheEdgeOfTheCube) {
  EXPECT_EQ(EdgeCountFromCountFile(GetParam().content), GetParam().edge);
}

// The cube root of 230 is about 6.13 and gives 6; that of 100 is about 4.64 and gives 5. A count
// of 32767 is still held at 7, but 40000 is past a signed 16-bit integer and falls back to 4, as
// empty, negative and non-numeric counts do.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountFileReader,
    ::testing::Values(
        ReaderCase{"count230", " .07\r\n 230\r\n", 6},
        ReaderCase{"count400", " .07\r\n 400\r\n", 7},
        ReaderCase{"count100", " .07\r\n 100\r\n", 5}, ReaderCase{"count27", " .07\r\n 27\r\n", 4},
        ReaderCase{"count50", " .07\r\n 50\r\n", 4},
        // 421.875 is the cube of 7.5: the edge rounds to 8 from 422 on, and is held at 7.
        ReaderCase{"count421", " .07\r\n 421\r\n", 7},
        ReaderCase{"count422", " .07\r\n 422\r\n", 7},
        ReaderCase{"count32767", " .07\r\n 32767\r\n", 7},
        ReaderCase{"linefeedsOnly", ".07\n343\n", 7}, ReaderCase{"commaSeparated", ".07,125", 5},
        ReaderCase{"noFinalNewline", " .07\r\n 216", 6},
        ReaderCase{"quotedFields", "\"x\",\"216\"\r\n", 6},
        ReaderCase{"fractionHalfToEven", " .07\r\n 63.5\r\n", 4}, ReaderCase{"empty", "", 4},
        ReaderCase{"oneLineOnly", " .07\r\n", 4}, ReaderCase{"notANumber", " .07\r\n abc\r\n", 4},
        ReaderCase{"negative", " .07\r\n -343\r\n", 4},
        ReaderCase{"beyond16Bits", " .07\r\n 40000\r\n", 4},
        ReaderCase{"hugeExponent", " .07\r\n 1e308\r\n", 4},
        ReaderCase{"binary", std::string("\x00\xff\x01\r\n\x80\x7f", 7), 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading stops at the first character that cannot continue the number: 12abc gives 12, and abc12,
// stopped at once, gives 0.
TEST(CountFileValue, ReadsAsTheClassicConversion) {
  EXPECT_EQ(quirell::NumericValue("  400"), 400);
  EXPECT_EQ(quirell::NumericValue(" 4 0 0 "), 400); // blanks inside are skipped
  EXPECT_EQ(quirell::NumericValue("12abc"), 12);
  EXPECT_EQ(quirell::NumericValue("abc12"), 0);
  EXPECT_DOUBLE_EQ(quirell::NumericValue(".07"), 0.07);
  EXPECT_EQ(quirell::NumericValue("-27"), -27);
  EXPECT_EQ(quirell::NumericValue("2E2"), 200);
  EXPECT_EQ(quirell::NumericValue(""), 0);
}

// Each number has a blank where a minus sign would stand, loses the zero before its point and ends
// in CR LF: 4 + 2 + 4 + 2 bytes.
TEST(CountFileWriter, WritesTheTwelveBytesForFourHundred) {
  EXPECT_EQ(quirell::FormatCountFile(0.07f, 400), std::string(" .07\r\n 400\r\n"));
  EXPECT_EQ(quirell::FormatCountFile(0.07f, 400).size(), 12u);
  EXPECT_EQ(quirell::FormatCountFile(0.07f, 50), std::string(" .07\r\n 50\r\n"));
}

// Qt sets the process locale from the environment, and a Catalan one writes a decimal comma.
TEST(CountFileUnderACatalanLocale, ReadsAndWritesAsTheCLocaleDoes) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the WebAssembly C library's locales all write a decimal point";
#endif
  // Copied into a string, because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "ca_ES.UTF-8")) {
#ifdef _WIN32
    GTEST_SKIP() << "no ca_ES.UTF-8 locale here";
#else
    FAIL() << "no ca_ES.UTF-8 locale: generate it (locale-gen), as scripts/install-deps.sh does";
#endif
  }
  ASSERT_STREQ(std::localeconv()->decimal_point, ","); // the test means something
  EXPECT_EQ(quirell::FormatCountFile(0.07f, 400), std::string(" .07\r\n 400\r\n"));
  EXPECT_EQ(quirell::FormatCountFile(-1.5f, -27), std::string("-1.5\r\n-27\r\n"));
  EXPECT_DOUBLE_EQ(quirell::NumericValue(" .07"), 0.07);
  EXPECT_DOUBLE_EQ(quirell::NumericValue("2.5E1"), 25);
  EXPECT_EQ(quirell::NumericValue("0,07"), 0); // a comma ends the number, as in the C locale
  EXPECT_EQ(EdgeCountFromCountFile(" .07\r\n 215.6\r\n"), 6);
  // The locale belongs to the whole process, so a Catalan one left set would reach the tests that
  // run afterwards.
  std::setlocale(LC_ALL, before.c_str());
}

// A double ends near 1.8e308 and its smallest positive value is near 4.9e-324, so 1e400 overflows
// to infinity with its sign kept and 1e-400 underflows to 0.
TEST(CountFileValue, OutOfRangeGivesInfinityOrZero) {
  EXPECT_EQ(quirell::NumericValue("1e400"), HUGE_VAL);
  EXPECT_EQ(quirell::NumericValue("-1e400"), -HUGE_VAL);
  EXPECT_EQ(quirell::NumericValue(std::string(400, '9')), HUGE_VAL);
  EXPECT_EQ(quirell::NumericValue("1e-400"), 0);
  EXPECT_EQ(quirell::NumericValue("0.000001e-400"), 0);
}

class CountFileOnDisk : public ::testing::Test {
protected:
  void SetUp() override {
    // The test's name is part of the folder's, so that tests of this fixture do not share files.
    folder_ =
        std::filesystem::temp_directory_path() /
        ("quirell-count-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path() const { return (folder_ / quirell::kCountFileName).string(); }
  std::filesystem::path folder_;
};

TEST_F(CountFileOnDisk, WrittenFileReadsBackAsItsCube) {
  ASSERT_TRUE(quirell::WriteCountFile(Path(), 0.07f, 400));
  {
    // Closed before the rewrite: Windows does not replace a file that is open.
    std::ifstream in(Path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, " .07\r\n 400\r\n");
  }
  // The file holds 400, but its cube root, about 7.37, rounds to 7, and 7 cubed is 343.
  EXPECT_EQ(quirell::ReadDefaultParticleCount(Path()), 343);
  // Rewriting replaces the old content entirely.
  ASSERT_TRUE(quirell::WriteCountFile(Path(), 0.07f, 50));
  EXPECT_EQ(quirell::ReadDefaultParticleCount(Path()), 64);
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(CountFileOnDisk, MissingFileOrFolderGivesSixtyFour) {
  EXPECT_EQ(quirell::ReadDefaultParticleCount(Path()), 64);
  EXPECT_EQ(quirell::ReadDefaultParticleCount(""), 64);
  EXPECT_EQ(quirell::ReadDefaultParticleCount(folder_.string()), 64); // a folder, not a file
}

TEST_F(CountFileOnDisk, UnwritableLocationReportsFailureAndLeavesNothing) {
  EXPECT_FALSE(
      quirell::WriteCountFile((folder_ / "no-such-folder" / "f.txt").string(), 0.07f, 400));
  EXPECT_FALSE(quirell::WriteCountFile("", 0.07f, 400));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 0);
}

TEST_F(CountFileOnDisk, WhereNoNewFileCanBeMadeTheOldOneGetsTheNewCount) {
  ASSERT_TRUE(quirell::WriteCountFile(Path(), 0.07f, 400));
  // A folder where the temporary file goes: no new file, however privileged we are.
  std::filesystem::create_directory(Path() + ".tmp" + std::to_string(quirell::ProcessId()));
  // The write still succeeds by putting the new count into the existing file. Reading 125 proves
  // it: 100 gives an edge of 5, whereas the old 400 would still read as 343.
  EXPECT_TRUE(quirell::WriteCountFile(Path(), 0.07f, 100));
  EXPECT_EQ(quirell::ReadDefaultParticleCount(Path()), 125);
}

// Neither Windows nor the WebAssembly build's in-memory file system has FIFOs.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
TEST_F(CountFileOnDisk, AFifoIsNotReadAndNeverWaitedOn) {
  ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, so the read runs on its own
  // thread, where the wait for it can be limited.
  auto read =
      std::async(std::launch::async, [&] { return quirell::ReadDefaultParticleCount(Path()); });
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // A writer lets the blocked open return, so that the test can end.
    const int fd = ::open(Path().c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails when nobody is reading, so there may be no descriptor
    // to close. The future's destructor waits for the thread, which is why the read must be
    // released before failing.
    if (fd >= 0) ::close(fd);
    FAIL() << "the read waited on a FIFO";
  }
  EXPECT_EQ(read.get(), 64);
}
#endif

} // namespace
