// Calls with folders among their arguments, an output tree, no-clobber and parallel runs,
// through the converter's whole call: what it prints, in which order, and what the folders
// hold afterwards.
#include "cli/RunConverter.h"
#include "tests/support/ConverterCall.h"
#include "tests/support/FolderLinks.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace tavolin {
namespace {

namespace fs = std::filesystem;
using test::ByteVector;
using test::IsLink;
using test::LinkFolder;
using test::TempDir;
using test::WmaFixture;

// A path of the case's folder as the converter prints it: "/" is the system's separator.
std::string S(std::string path)
{
    std::replace(path.begin(), path.end(), '/', static_cast<char>(fs::path::preferred_separator));
    return path;
}

ByteVector Good() { return WmaFixture{}.Build(); }

ByteVector Bad()
{
    WmaFixture noFormat;
    noFormat.formatAt.reset();
    return noFormat.Build();
}

void Put(const std::string& path, const ByteVector& bytes)
{
    if (const fs::path folder = fs::path(S(path)).parent_path(); !folder.empty())
        fs::create_directories(folder);
    test::WriteFile(S(path), bytes);
}

// Every file and folder under the current folder, "/" between names, sorted; a folder ends in
// "/", and a link is listed as itself.
std::vector<std::string> Tree()
{
    std::vector<std::string> names;
    for (auto entry = fs::recursive_directory_iterator("."); entry != fs::recursive_directory_iterator(); ++entry) {
        std::string name = entry->path().lexically_relative(".").generic_string();
        const bool link = IsLink(entry->path());
        if (link)
            entry.disable_recursion_pending();
        names.push_back(entry->is_directory() && !link ? name + "/" : name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

using Outcome = test::ConverterOutcome;

Outcome Convert(const std::vector<std::string>& arguments) { return test::CallConverter(arguments); }

// Runs each case in a fresh folder made current, so that paths read as typed.
class InFolder {
public:
    InFolder() : previous_(fs::current_path()) { fs::current_path(dir_.Path()); }
    ~InFolder() { fs::current_path(previous_); }

private:
    TempDir dir_;
    fs::path previous_;
};

std::string Converted(const std::string& input, const std::string& output)
{
    return S(input) + " -> " + S(output) + "\n";
}

const std::string kOld = "old";  // an earlier output's bytes

// Four folders of 60 characters: a tree deeper than the 260 characters of a short Windows path.
const std::string kDeep = std::string(60, 'a') + "/" + std::string(60, 'b') + "/" + std::string(60, 'c') + "/" +
                          std::string(60, 'd');

// Each folder of path, and path itself, as Tree() lists them.
std::vector<std::string> FoldersOf(const std::string& path)
{
    std::vector<std::string> folders;
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        folders.push_back(path.substr(0, slash + 1));
    folders.push_back(path);
    return folders;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct TreeCase : test::NamedCase {
    std::function<void()> make;  // the folders before the call
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
    std::string summary;
    std::vector<std::string> tree;  // after the call
};

class FolderCallTest : public testing::TestWithParam<TreeCase> {};

TEST_P(FolderCallTest, ConvertsTheTreeAsTheCaseSays)
{
    const TreeCase& c = GetParam();
    const InFolder folder;
    c.make();
    const Outcome o = Convert(c.arguments);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.summary, c.summary);
    EXPECT_EQ(Tree(), c.tree);
}

const TreeCase kTreeCases[] = {
    // In each folder its files by the bytes of their names, then its folders; .wma and .asf in any case.
    TreeCase{{"WalkOrder"},
             [] {
                 for (const char* name : {"M/b.wma", "M/A.WMA", "M/c.asf", "M/Sub/x.wma", "M/0/y.Asf"})
                     Put(name, Good());
                 Put("M/notes.txt", {});
                 Put("M/z.wma.txt", {});
             },
             {"M"},
             kExitConverted,
             Converted("M/A.WMA", "M/A__wma.wav") + Converted("M/b.wma", "M/b__wma.wav") +
                 Converted("M/c.asf", "M/c__wma.wav") + Converted("M/0/y.Asf", "M/0/y__wma.wav") +
                 Converted("M/Sub/x.wma", "M/Sub/x__wma.wav"),
             "",
             "変換 5 件、飛ばした 0 件、失敗 0 件、対象外 2 件、書き込み 1780 バイト",
             {"M/", "M/0/", "M/0/y.Asf", "M/0/y__wma.wav", "M/A.WMA", "M/A__wma.wav", "M/Sub/", "M/Sub/x.wma",
              "M/Sub/x__wma.wav", "M/b.wma", "M/b__wma.wav", "M/c.asf", "M/c__wma.wav", "M/notes.txt",
              "M/z.wma.txt"}},
    // A folder given twice, and a file given with it, are converted once.
    TreeCase{{"SameFileTwice"},
             [] { Put("M/a.wma", Good()); },
             {"M", "M/a.wma", "M"},
             kExitConverted,
             Converted("M/a.wma", "M/a__wma.wav"),
             "",
             "",
             {"M/", "M/a.wma", "M/a__wma.wav"}},
    // cp -r's placement: a folder's tree below the target, a file's output in it.
    TreeCase{{"TargetTree"},
             [] {
                 Put("M/A/a.wma", Good());
                 Put("f.wma", Good());
                 fs::create_directory("out");
             },
             {"-t", "out", "M", "f.wma"},
             kExitConverted,
             Converted("M/A/a.wma", "out/M/A/a__wma.wav") + Converted("f.wma", "out/f__wma.wav"),
             "",
             "変換 2 件、飛ばした 0 件、失敗 0 件、対象外 0 件、書き込み 712 バイト",
             {"M/", "M/A/", "M/A/a.wma", "f.wma", "out/", "out/M/", "out/M/A/", "out/M/A/a__wma.wav", "out/f__wma.wav"}},
    // A folder the call made for outputs that all failed is gone again; the target stays.
    TreeCase{{"EmptiedFolderRemoved"},
             [] {
                 Put("M/Bad/Deeper/x.wma", Bad());
                 Put("M/Good/y.wma", Good());
                 fs::create_directories(S("out/M/Kept"));
             },
             {"--target-directory=out", "M"},
             kExitFailed,
             Converted("M/Good/y.wma", "out/M/Good/y__wma.wav"),
             S("M/Bad/Deeper/x.wma") + ": 音声情報が見つかりません\n",
             "変換 1 件、飛ばした 0 件、失敗 1 件、対象外 0 件、書き込み 356 バイト",
             {"M/", "M/Bad/", "M/Bad/Deeper/", "M/Bad/Deeper/x.wma", "M/Good/", "M/Good/y.wma", "out/", "out/M/",
              "out/M/Good/", "out/M/Good/y__wma.wav", "out/M/Kept/"}},
    // -n: an output name that holds a file, whatever it is, skips its input without failing.
    TreeCase{{"NoClobber"},
             [] {
                 Put("M/a.wma", Good());
                 Put("M/b.wma", Good());
                 Put("out/M/a__wma.wav", ByteVector(kOld.begin(), kOld.end()));
             },
             {"-n", "-t", "out", "M"},
             kExitConverted,
             Converted("M/b.wma", "out/M/b__wma.wav"),
             S("M/a.wma") + ": 出力 " + S("out/M/a__wma.wav") + " が既にあるため飛ばしました\n",
             "変換 1 件、飛ばした 1 件、失敗 0 件、対象外 0 件、書き込み 356 バイト",
             {"M/", "M/a.wma", "M/b.wma", "out/", "out/M/", "out/M/a__wma.wav", "out/M/b__wma.wav"}},
    // Two inputs of one output in the tree: the later one is refused, as beside their inputs.
    TreeCase{{"TwoInputsOfOneOutput"},
             [] {
                 Put("M/a.wma", Good());
                 Put("N/a.wma", Good());
                 fs::create_directory("out");
             },
             {"-j", "2", "-t", "out", S("M/a.wma"), S("N/a.wma")},
             kExitFailed,
             Converted("M/a.wma", "out/a__wma.wav"),
             S("N/a.wma") + ": 出力 " + S("out/a__wma.wav") + " は先に変換した " + S("M/a.wma") +
                 " の出力と同じファイルです.\n",
             "変換 1 件、飛ばした 0 件、失敗 1 件、対象外 0 件、書き込み 356 バイト",
             {"M/", "M/a.wma", "N/", "N/a.wma", "out/", "out/a__wma.wav"}},
    // A hard link is the same file: converted once, by its first name.
    // A link to a folder met in the walk is passed over; the argument itself, a link, is followed.
    TreeCase{{"FolderLinksInTheWalk"},
             [] {
                 Put("Other/o.wma", Good());
                 Put("Real/a.wma", Good());
                 LinkFolder("../Other", "Real/d");
                 LinkFolder("Real", "M");
             },
             {"M"},
             kExitConverted,
             Converted("M/a.wma", "M/a__wma.wav"),
             S("M/d") + ": リンクは辿らないため飛ばしました\n",
             "変換 1 件、飛ばした 1 件、失敗 0 件、対象外 0 件、書き込み 356 バイト",
             {"M", "Other/", "Other/o.wma", "Real/", "Real/a.wma", "Real/a__wma.wav", "Real/d"}},
    TreeCase{{"HardLinkConvertedOnce"},
             [] {
                 Put("M/a.wma", Good());
                 fs::create_hard_link(S("M/a.wma"), S("M/b.wma"));
             },
             {"M"},
             kExitConverted,
             Converted("M/a.wma", "M/a__wma.wav"),
             "",
             "",
             {"M/", "M/a.wma", "M/a__wma.wav", "M/b.wma"}},
#ifndef _WIN32
    // A tree deeper than a short path can name is walked and made all the same. (Under Wine the
    // test's own listing of it fails; the converter's \\?\ paths were tried there by hand.)
    TreeCase{{"DeepTree"},
             [] {
                 Put("M/" + kDeep + "/x.wma", Good());
                 fs::create_directory("out");
             },
             {"-t", "out", "M"},
             kExitConverted,
             Converted("M/" + kDeep + "/x.wma", "out/M/" + kDeep + "/x__wma.wav"),
             "",
             "",
             Joined(FoldersOf("M/" + kDeep + "/x.wma"), FoldersOf("out/M/" + kDeep + "/x__wma.wav"))},
    // Wine shows no link to a file as one, unlike a link to a folder: that one is tried on Linux.
    // A link met in the walk is passed over, whatever it reaches.
    TreeCase{{"FileLinkInTheWalk"},
             [] {
                 Put("M/a.wma", Good());
                 fs::create_symlink("a.wma", "M/l.wma");
             },
             {"M"},
             kExitConverted,
             Converted("M/a.wma", "M/a__wma.wav"),
             S("M/l.wma") + ": リンクは辿らないため飛ばしました\n",
             "変換 1 件、飛ばした 1 件、失敗 0 件、対象外 0 件、書き込み 356 バイト",
             {"M/", "M/a.wma", "M/a__wma.wav", "M/l.wma"}},
#endif
    // Below the target no link is followed: where a folder of the tree is a link, its files fail
    // and nothing reaches the folder it names.
    TreeCase{{"LinkInsideTheTarget"},
             [] {
                 Put("M/a.wma", Good());
                 fs::create_directories("out");
                 fs::create_directories("elsewhere");
                 LinkFolder("../elsewhere", "out/M");
             },
             {"-t", "out", "M"},
             kExitFailed,
             "",
             S("M/a.wma") + ": ファイル " + S("out/M/a__wma.wav") + " を作成できません.\n",
             "",
             {"M/", "M/a.wma", "elsewhere/", "out/", "out/M"}},
};

INSTANTIATE_TEST_SUITE_P(Trees, FolderCallTest, testing::ValuesIn(kTreeCases), test::CaseName);

// Another program takes the output's name after the run looked at it, before its commit: that
// file is left as it is and the run leaves no temporary. Under -n the input is skipped; else it
// fails, and the summary counts none of the bytes its output had.
struct TakenCase : test::NamedCase {
    std::vector<std::string> options;
    int status;
    std::string err;
    std::string summary;
};

class NameTakenBeforeTheCommitTest : public testing::TestWithParam<TakenCase> {};

TEST_P(NameTakenBeforeTheCommitTest, LeavesTheOtherFileAsItIs)
{
    const TakenCase& c = GetParam();
    const InFolder folder;
    Put("M/a.wma", Good());
    Put("M/b.wma", Good());
    const ByteVector other(kOld.begin(), kOld.end());
    bool taken = false;
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"-v", "-j", "1", "M"});
    const Outcome o = test::CallConverter(arguments, CodePage::Utf8, {}, [&](const std::string& out) {
        // The blocks are counted once the output is made, its name looked at.
        if (!taken && out.find("cnt ") != std::string::npos) {
            taken = true;
            Put("M/a__wma.wav", other);
        }
    });
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.summary, c.summary);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"M/", "M/a.wma", "M/a__wma.wav", "M/b.wma", "M/b__wma.wav"}));
    EXPECT_EQ(test::ReadFile(S("M/a__wma.wav")), other);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, NameTakenBeforeTheCommitTest,
    testing::Values(TakenCase{{"NoClobber"},
                              {"-n"},
                              kExitConverted,
                              S("M/a.wma") + ": 出力 " + S("M/a__wma.wav") + " が既にあるため飛ばしました\n",
                              "変換 1 件、飛ばした 1 件、失敗 0 件、対象外 0 件、書き込み 356 バイト"},
                    TakenCase{{"Replacing"},
                              {},
                              kExitFailed,
                              S("M/a.wma") + ": ファイル " + S("M/a__wma.wav") + " を作成できません.\n",
                              "変換 1 件、飛ばした 0 件、失敗 1 件、対象外 0 件、書き込み 356 バイト"}),
    test::CaseName);

// Whatever the jobs, each file's lines come together and in the call's order, a failing file's
// among them, and the call ends as it would one file after the other. The first file lasts
// longest, so that every later one is done before it.
TEST(FolderJobsTest, ReportKeepsTheCallsOrder)
{
    const InFolder folder;
    WmaFixture big;
    big.blockSize = 4000;
    big.blocks = 4000;
    Put("M/0.wma", big.Build());
    Put("M/1.wma", Good());
    Put("M/2.wma", Bad());
    for (const char* name : {"M/3.wma", "M/4.wma", "M/5.wma", "M/6.wma"})
        Put(name, Good());

    const Outcome one = Convert({"-v", "-j", "1", "M"});
    for (const auto& entry : fs::recursive_directory_iterator("M"))
        if (entry.path().extension() == ".wav")
            fs::remove(entry.path());
    const Outcome four = Convert({"-v", "--jobs=4", "M"});

    EXPECT_EQ(one.status, kExitFailed);
    EXPECT_EQ(four.status, one.status);
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(four.err, one.err);
    EXPECT_EQ(four.summary, one.summary);
}

}  // namespace
}  // namespace tavolin
