/*
 * Checks how failures are formatted, logged and passed on, and also the core's rounding, integer
 * conversion and calendar arithmetic. The log tests go through a real folder: the fixture empties
 * a directory named after the running test, gives its path to the engine as execution_path and
 * reads ERROR/errorlog.txt back line by line. Chain adds three nested guarded calls, so that one
 * failure travels outward and leaves a line at each guard. The other tests need no folder and
 * compare results with fixed values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/numeric.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "tests/fixtures/own_temporary_folder.h"

namespace qz7 {
namespace {

LocalDateTime at(int y, int mo, int d, int h, int mi, int s) { return {Date::make(y, mo, d), Time{h, mi, s}}; }

TEST(ErrorLog, EngineLineFormat) {
    struct Case {
        LocalDateTime when;
        const char* line;
    };
    // The hour is on a 12-hour clock with no morning or afternoon mark and no leading zero: 15
    // becomes 3, and both 0 and 12 become 12. Month, day, minute and second are padded to two
    // digits.
    const Case cases[] = {
        {at(2011, 2, 28, 15, 7, 9), "[02/28/2011 3:07:09]\tFAILED(find_path):  boom"},
        {at(1999, 12, 1, 0, 0, 0), "[12/01/1999 12:00:00]\tFAILED(find_path):  boom"},
        {at(2024, 7, 4, 12, 30, 59), "[07/04/2024 12:30:59]\tFAILED(find_path):  boom"},
        {at(2024, 7, 4, 9, 5, 1), "[07/04/2024 9:05:01]\tFAILED(find_path):  boom"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine_log_line(c.when, "find_path", "boom"), c.line);
}

class TempFolder : public ::testing::Test {
protected:
    // The folder is emptied before use as well as in TearDown, because lines left by a run that
    // was cut short would upset the line counts.
    void SetUp() override {
        root_ = qz7::testing::own_temporary_folder() /
                (std::string("qz7_log_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        // The path ends in a backslash, while log_lines looks for ERROR/errorlog.txt under root_,
        // so where the separator is a slash the log writer has to convert it.
        execution_path = root_.string() + "\\";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // A missing log gives an empty vector, since getline fails at once on a stream that did not
    // open; callers check the size before they index.
    std::vector<std::string> log_lines() const {
        std::ifstream in(root_ / "ERROR" / "errorlog.txt");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::filesystem::path root_;

public:
    std::string execution_path;
};

// Three guarded routines, each calling the next, the innermost failing.
struct Chain : TempFolder {
    // The macro stands where a function try block needs its handlers, so it supplies the catch
    // clauses. The additions are not reached, because inner always throws.
    int32_t outer() try { return middle() + 1; } QZ7_ENGINE_GUARD("outer")
    int32_t middle() try { return inner() + 1; } QZ7_ENGINE_GUARD("middle")
    int32_t inner() try {
        // Calling through a void reference raises the RuntimeFailure that starts the chain.
        Ref<Object> nothing;
        return nothing->class_name()[0];
    } QZ7_ENGINE_GUARD("inner")
};

TEST_F(Chain, OneLinePerGuardedRoutineInnermostFirst) {
    EXPECT_THROW(outer(), RuntimeFailure);
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 3u);
    const char* routines[] = {"inner", "middle", "outer"};
    std::string message;
    for (size_t i = 0; i < 3; ++i) {
        const auto tab = lines[i].find("]\tFAILED(");
        ASSERT_NE(tab, std::string::npos) << lines[i];
        // The match begins at the closing bracket, so two characters on is the F of FAILED. This
        // drops the time stamp, which changes from run to run.
        const std::string rest = lines[i].substr(tab + 2);
        const std::string head = std::string("FAILED(") + routines[i] + "):  ";
        ASSERT_EQ(rest.substr(0, head.size()), head);
        // The innermost line sets the message that the outer two must repeat; the check after the
        // loop rules out three equal but empty messages.
        if (i == 0) message = rest.substr(head.size());
        EXPECT_EQ(rest.substr(head.size()), message);
    }
    EXPECT_FALSE(message.empty());
}

// A log that cannot be written fails nothing of its own (the failure in flight goes on with its own
// message) and is told on standard error once for each run of failed writes.
TEST_F(Chain, AnUnwritableLogIsToldOnceOnStandardErrorAndFailsNothing) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        void (*refuse)(const fs::path& folder);
    };
    const Case cases[] = {
        {"the folder is a file", [](const fs::path& folder) { std::ofstream(folder) << "in the way"; }},
        {"the log is on a full disk",
         [](const fs::path& folder) {
             fs::create_directories(folder);
             // On Linux /dev/full can be opened but refuses the data with "no space left", so this
             // case fails at the write or flush, while the other case already fails at the folder.
             fs::create_symlink("/dev/full", folder / "errorlog.txt");
         }},
    };
    auto notices = [](const std::string& err) {
        size_t n = 0;
        for (size_t at = err.find("cannot write the error log"); at != std::string::npos;
             at = err.find("cannot write the error log", at + 1))
            ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root_ / "ERROR";
        fs::remove_all(folder);
        // A write that succeeds ends the run of failures left open by the previous case; without
        // it the next refusal would count as part of that run and give no notice.
        write_error_log(execution_path, "before", "written");
        fs::remove_all(folder);
        c.refuse(folder);

        ::testing::internal::CaptureStderr();
        try {
            outer();
            ADD_FAILURE() << "the chain did not fail";
        } catch (const RuntimeFailure& f) {
            EXPECT_EQ(std::string(f.what()).find("error log"), std::string::npos) << f.what();
        }
        // The three guards of outer and this call make four refused writes in one run, for which a
        // single notice is expected.
        write_error_log(execution_path, "later", "lost");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(notices(err), 1u) << err;
        EXPECT_NE(err.find((folder / "errorlog.txt").string()), std::string::npos) << err;

        // Writable again, then refused again: a new run of failures is told again.
        fs::remove_all(folder);
        write_error_log(execution_path, "after", "written");
        EXPECT_EQ(log_lines().size(), 1u);
        fs::remove_all(folder);
        c.refuse(folder);
        ::testing::internal::CaptureStderr();
        write_error_log(execution_path, "again", "lost");
        EXPECT_EQ(notices(::testing::internal::GetCapturedStderr()), 1u);
    }
    fs::remove_all(root_ / "ERROR");
}

TEST_F(TempFolder, LogAppendsAndCreatesItsFolder) {
    write_error_log(execution_path, "a", "first");
    write_error_log(execution_path, "b", "second");
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("FAILED(b):  second"), std::string::npos);
}

TEST(ComFailure, MessageCarriesTheCode) {
    // The code does not fit a positive int32_t, hence the cast; the message shows the same bits as
    // eight lower-case hex digits.
    ComFailure f(static_cast<int32_t>(0x887601C2), "Access to this surface is being refused");
    EXPECT_STREQ(f.what(), "0x887601c2  Access to this surface is being refused");
    EXPECT_EQ(f.hr(), static_cast<int32_t>(0x887601C2));
}

TEST(Numeric, RoundHalfAwayFromZero) {
    struct Case {
        float x;
        int32_t r;
    };
    // Ties tell this rule from others: -2.5 must give -3, where adding a half and rounding down
    // would give -2.
    for (Case c : {Case{0.5f, 1}, Case{-0.5f, -1}, Case{1.49f, 1}, Case{-2.5f, -3}, Case{0.0f, 0},
                   Case{-0.0f, 0}, Case{2.4999f, 2}}) {
        EXPECT_EQ(round_half_away(c.x), c.r) << c.x;
    }
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so both must be
    // caught before the cast. The lowest int32_t itself is still accepted.
    EXPECT_THROW(checked_to_int(std::nan("")), RuntimeFailure);
    EXPECT_THROW(checked_to_int(3.0e9), RuntimeFailure);
    EXPECT_EQ(checked_to_int(-2147483648.0), INT32_MIN);
}

TEST(Date, DayArithmetic) {
    const Date d = Date::make(1914, 8, 1);
    EXPECT_EQ(d.plus_days(14), Date::make(1914, 8, 15));
    EXPECT_EQ(d.plus_days(31 + 30 + 31 + 30 + 31), Date::make(1915, 1, 1));
    EXPECT_EQ(Date::make(1916, 2, 28).plus_days(1), Date::make(1916, 2, 29));
    EXPECT_EQ(Date::make(1900, 2, 28).plus_days(1), Date::make(1900, 3, 1));
    // Four years to 1 August 1918 are 1461 days, 29 February 1916 included, and 102 more lead to
    // 11 November.
    EXPECT_EQ(d.days_until(Date::make(1918, 11, 11)), 1563);
    EXPECT_LT(d, d.plus_days(1));
    EXPECT_THROW(Date::make(1915, 2, 29), RuntimeFailure);
    EXPECT_THROW(Date::make(1915, 13, 1), RuntimeFailure);
    EXPECT_EQ(Date::from_serial(d.serial()), d);
}

}  // namespace
}  // namespace qz7
