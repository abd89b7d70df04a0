/*
 * Checks the program that registers dx7vb.dll through regsvr32 at three depths: the command built
 * from a folder text, an Application run in-process on the null backend, and the built executable
 * started as a child process. The first group touches no files; the other two work in a temporary
 * folder of their own. The in-process group changes the working directory and the active backend,
 * both shared by the whole test process, so its fixture restores them. In the child-process group
 * a shell script plays regsvr32 and leaves its arguments in a file, which is read once the child
 * has ended.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dxregister/application.h"
#include "platform/backend.h"
#include "platform/fs.h"
#include "platform/library_registration.h"
#include "platform/null/null_backend.h"
#include "platform/process.h"

extern char** environ;

namespace qz7 {
namespace {

namespace stdfs = std::filesystem;
using Args = std::vector<std::string>;

const std::string kMissingLine = "dxregister: dx7vb.dll is missing from the current folder; nothing was registered\n";
const std::string kNoToolLine = "dxregister: nothing to register on this system: regsvr32 could not be started\n";

std::string status_line(int status) {
    return "dxregister: regsvr32 ended with status " + std::to_string(status) + "\n";
}

// A file that cannot be opened gives an empty string, so a missing output shows up as a failed
// comparison in the calling test.
std::string read_text(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the content can be read by the
// next step. An empty text still creates the file, which is all the tests need for a library that
// counts as present.
void write_text(const stdfs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder per test, removed afterwards.
class TempRoot : public ::testing::Test {
  protected:
    TempRoot() {
        root = stdfs::temp_directory_path() /
               ("qz7_dxregister_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind by an earlier run with the same process id would be accepted by
        // create_directories along with its old files, so it is removed first.
        stdfs::remove_all(root);
        stdfs::create_directories(root);
        // Needs the folder to exist, hence after its creation. Tests compare this text with the
        // folder the program reads from its working directory, and a symbolic link in the
        // temporary path would make the two differ.
        root = stdfs::canonical(root);
    }
    ~TempRoot() override { stdfs::remove_all(root); }
    stdfs::path root;
};

struct CommandCase {
    std::string folder;
    std::string command_line;
    Args argv;
};

TEST(RegistrationCommand, FolderTextGivesTheDocumentedLineAndOneArgumentForThePath) {
    // A drive root already ends in a separator and must not get a second one. A folder written
    // with forward slashes still gets a backslash before the file name.
    const std::vector<CommandCase> cases = {
        {"C:\\games\\x", R"(regsvr32 /s "C:\games\x\dx7vb.dll")", {"regsvr32", "/s", "C:\\games\\x\\dx7vb.dll"}},
        {"C:\\", R"(regsvr32 /s "C:\dx7vb.dll")", {"regsvr32", "/s", "C:\\dx7vb.dll"}},
        {"/games/qz7", R"(regsvr32 /s "/games/qz7\dx7vb.dll")", {"regsvr32", "/s", "/games/qz7\\dx7vb.dll"}},
        {"/opt/my games/qz7", R"(regsvr32 /s "/opt/my games/qz7\dx7vb.dll")",
         {"regsvr32", "/s", "/opt/my games/qz7\\dx7vb.dll"}},
    };
    for (const auto& c : cases) {
        plat::RegistrationCommand command = plat::registration_command(plat::fs::folder_with_separator(c.folder));
        EXPECT_EQ(command.command_line, c.command_line) << c.folder;
        EXPECT_EQ(command.argv, c.argv) << c.folder;
        // Read back by the system's rules, the documented line names what is started.
        EXPECT_EQ(plat::split_command_line(command.command_line), command.argv) << c.folder;
    }
}

TEST(RegistrationCommand, AQuoteInTheFolderStaysInsideThePathArgument) {
    plat::RegistrationCommand command = plat::registration_command("/srv/a\" /u \"b\\");
    EXPECT_EQ(command.command_line, R"(regsvr32 /s "/srv/a" /u "b\dx7vb.dll")");
    // Splitting that line again would have slipped in an unregister switch.
    EXPECT_EQ(command.argv, (Args{"regsvr32", "/s", "/srv/a\" /u \"b\\dx7vb.dll"}));
}

// The program run in a folder of its own, on the null backend's process recorder.
class Registration : public TempRoot {
  protected:
    Registration() : backend(plat::test::use_null_backend()) {
        previous = stdfs::current_path();
        stdfs::current_path(root);
    }
    // Runs before the base destructor, so the process has left the folder by the time it is
    // deleted.
    ~Registration() override {
        stdfs::current_path(previous);
        plat::set_backend(nullptr);
    }
    plat::test::NullBackend& backend;
    stdfs::path previous;
};

TEST_F(Registration, EveryOutcomeSaysWhatHappenedInOneLine) {
    struct Case {
        bool library_present;
        int tool_status;  // -1: no regsvr32 on this system
        bool started;
        std::string line;
    };
    // A missing library decides the outcome whatever the tool status is, so its three rows expect
    // the same message.
    const std::vector<Case> cases = {
        {true, 0, true, status_line(0)},   {true, 3, true, status_line(3)},
        {true, -1, true, kNoToolLine},     {false, 0, false, kMissingLine},
        {false, 3, false, kMissingLine},   {false, -1, false, kMissingLine},
    };
    // Joined with a backslash on all platforms, as the program does it, while the file itself is
    // created through the native path a few lines below.
    const std::string library = root.string() + "\\dx7vb.dll";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.library_present) + " " + std::to_string(c.tool_status));
        stdfs::remove(root / "dx7vb.dll");
        if (c.library_present) write_text(root / "dx7vb.dll", "");
        // The recorder keeps its entries between cases, so an old start would otherwise be taken
        // for one of this case.
        backend.processes.clear();
        backend.process_exit_status = c.tool_status;

        Application application;
        ::testing::internal::CaptureStderr();
        application.make();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);

        // The command line is filled in even when the library is missing and nothing is started.
        EXPECT_EQ(application.command_line, "regsvr32 /s \"" + library + "\"");
        if (c.started) {
            // A failed start counts as an attempt: with tool_status -1 the command is still
            // recorded, and return_code becomes -1, which no real exit status can be.
            EXPECT_EQ(backend.processes, (std::vector<Args>{{"regsvr32", "/s", library}}));
            EXPECT_EQ(application.return_code, c.tool_status);
        } else {
            EXPECT_TRUE(backend.processes.empty());
            EXPECT_EQ(application.return_code, 0);
        }
    }
}

TEST_F(Registration, TheFolderTextIsReadOnceAndKept) {
    Application application;
    const std::string first = application.current_folder_text();
    EXPECT_EQ(first, root.string() + "\\");
    // Leaving the folder between the two calls is what tells a kept text from one read afresh.
    stdfs::current_path(previous);
    EXPECT_EQ(application.current_folder_text(), first);
}

// The real program, started as a user would start it, with a stand-in regsvr32 on PATH.
class RealProgram : public TempRoot {
  protected:
    RealProgram() {
        // Legal as a folder name, yet full of characters a shell would act on. If the text ever
        // went through one, touch would leave a file named pwned behind.
        folder = root / "odd ; & $(touch pwned) `touch pwned` \"quoted\" name";
        stdfs::create_directories(folder);
        stdfs::create_directories(root / "bin");
        // Put first on PATH to act as a system without the tool. The remaining PATH entries stay
        // in use, so the test presumes that none of them holds a regsvr32.
        stdfs::create_directories(root / "empty");
    }

    // A regsvr32 that writes its name and arguments, each ended by a NUL, and ends with status.
    void install_stub(int status) {
        stdfs::path stub = root / "bin" / "regsvr32";
        // NUL is the one character an argument cannot contain, so it separates them reliably even
        // when they hold blanks, quotes or line breaks.
        write_text(stub, "#!/bin/sh\nprintf '%s\\0' \"${0##*/}\" \"$@\" > '" + (root / "argv").string() +
                             "'\nexit " + std::to_string(status) + "\n");
        stdfs::permissions(stub, stdfs::perms::owner_all);
    }

    // Runs dxregister in `folder` with path_folder first on PATH (the rest stays, so a shell would
    // find its tools) and a few arguments it must ignore; gives its exit status and standard error.
    std::pair<int, std::string> run(const stdfs::path& path_folder) {
        std::vector<std::string> env_text;
        std::string path = "PATH=" + path_folder.string();
        for (char** e = environ; *e; ++e) {
            // The inherited PATH is merged into the new one instead of being passed beside it,
            // since with two PATH entries it would be unclear which one counts.
            if (std::string_view(*e).substr(0, 5) == "PATH=")
                path += ":" + std::string(*e + 5);
            else
                env_text.emplace_back(*e);
        }
        env_text.push_back(path);
        std::vector<char*> env;
        // Pointers are taken only once env_text is complete, because a growing vector moves its
        // strings and would leave earlier pointers dangling.
        for (auto& e : env_text) env.push_back(e.data());
        env.push_back(nullptr);
        std::string program = QZ7_DXREGISTER;
        std::vector<std::string> arg_text = {"dxregister", "/u", "$(touch pwned)"};
        std::vector<char*> args;
        for (auto& a : arg_text) args.push_back(a.data());
        args.push_back(nullptr);

        const std::string err = (root / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The error path is absolute, so the later change of folder does not affect it. Writing to
        // a file also means there is no pipe to drain while waiting.
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        pid_t pid;
        int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns the error number itself. Shifted below -1000, ENOENT (2) becomes
        // -1002 and cannot be confused with an exit status or with the -1 used for a child ended
        // by a signal.
        if (rc != 0) return {-1000 - rc, ""};
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {
        }
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_text(err)};
    }

    // Text after the last NUL is dropped and empty arguments are kept: "a", NUL, NUL gives "a" and
    // "".
    Args stub_arguments() {
        std::string text = read_text(root / "argv");
        Args args;
        for (size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
            args.push_back(text.substr(start, end - start));
        return args;
    }

    bool pwned_anywhere() {
        for (auto& entry : stdfs::recursive_directory_iterator(root))
            if (entry.path().filename() == "pwned") return true;
        // Also looks in the working directory of the test process, which lies outside root.
        return stdfs::exists("pwned");
    }

    stdfs::path folder;
};

TEST_F(RealProgram, NoCharacterOfTheFolderReachesAShellAndEveryOutcomeEndsWithStatusZero) {
    install_stub(3);
    write_text(folder / "dx7vb.dll", "");
    auto [status, err] = run(root / "bin");
    // The stub's 3 appears only in the message; the program itself still ends with 0.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, status_line(3));
    EXPECT_EQ(stub_arguments(), (Args{"regsvr32", "/s", folder.string() + "\\dx7vb.dll"}));
    EXPECT_FALSE(pwned_anywhere());

    // No regsvr32 on this system.
    std::tie(status, err) = run(root / "empty");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, kNoToolLine);

    // No library: regsvr32 is not started.
    stdfs::remove(root / "argv");
    stdfs::remove(folder / "dx7vb.dll");
    std::tie(status, err) = run(root / "bin");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, kMissingLine);
    EXPECT_FALSE(stdfs::exists(root / "argv"));
    EXPECT_FALSE(pwned_anywhere());
}

}  // namespace
}  // namespace qz7
