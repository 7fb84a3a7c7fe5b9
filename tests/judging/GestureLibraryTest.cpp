/*
 * Writes small gesture files as packaged resources, opens them through GestureLibrary
 * (Gestures_V3) or DrawDotLibrary (Gestures_V4), and checks the parsed templates, the log and the
 * files left on disk. Opening a library copies the packaged file to the persistent folder and
 * reads it from there, so most expectations name the persistent path. A record beside the copy
 * says which package it came from and whether it was authored, and that decides if the copy is
 * kept or replaced. Tests therefore depend on order: a second library of the same name sees
 * whatever the earlier one wrote.
 */
#include "judging/GestureLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "JudgingTestSupport.h"
#include "judging/DrawDotLibrary.h"
#include "judging/FileTools.h"
#include "judging/SolutionNumber.h"
#include "support/CaseName.h"

namespace {

using engine::Vec2;
using judging_test::Line;
using judging_test::SolutionXml;

// The members are built in the order written and destroyed in reverse. The runner takes the
// folders in its constructor, so it has to stay below them, and the log stays first so that it
// outlives both.
class GestureLibraryTest : public testing::Test {
protected:
    judging_test::LogCapture log;
    judging_test::ScratchFolders folders;
    judging_test::ManualEngine runner{folders};

    // Where a GestureLibrary keeps its copy of the packaged file; a DrawDotLibrary uses the V4
    // folder below. The same name can therefore exist in both without the copies colliding.
    std::filesystem::path PersistentV3(const std::string& name) const {
        return folders.persistent / "Gestures_V3" / (name + ".xml");
    }
    std::filesystem::path PersistentV4(const std::string& name) const {
        return folders.persistent / "Gestures_V4" / (name + ".xml");
    }
};

// Elements nested `depth` levels deep: a reader that recurses per level overflows the stack.
std::string NestedXml(int depth) {
    // All opening tags come first and then as many closing ones, so the text is well formed at
    // every depth: 2 gives <a><a></a></a>. A rejection is then due to the depth or to the lack of
    // gestures, not to broken syntax.
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<a>";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    return xml;
}

std::string RandomBytes(std::size_t count) {
    // The fixed seed makes the bytes the same on every run, so a failure can be repeated. Masking
    // with 0xFF keeps the low eight bits of each draw, zero bytes included.
    std::mt19937 random(7);
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST_F(GestureLibraryTest, ReadsBothSeparatorsAndExponentsAndOnlyGestureElementsAtAnyDepth) {
    // Written on a device with "," as separator, with exponents, points named anything, and a
    // gesture nested deeper than usual; the <other> element is not a solution.
    folders.WriteResource("Gestures_V4/mixed.xml", R"(<?xml version="1.0"?>
<lib>
  <other x="9" y="9"/>
  <gesture name="ignored"><point x="0,5" y="-1,25"/><p x="1.5E+00" y="-1.25"/></gesture>
  <group><gesture name=""><point x="2e-1" y="3"/><dot x="2,0" y="3"/></gesture></group>
</lib>)");
    DrawDotLibrary library("mixed", true);

    // Two gestures are expected because the one inside <group> counts and <other> does not. Their
    // two written points become 60 on reading, so just the two ends can be compared with the file:
    // "0,5" must arrive as 0.5 and "1.5E+00" as 1.5.
    ASSERT_EQ(library.Library().size(), 2u);
    const auto& first = library.Library()[0].Points;
    const auto& second = library.Library()[1].Points;
    ASSERT_EQ(first.size(), 60u);
    EXPECT_FLOAT_EQ(first.front().x, 0.5f);
    EXPECT_FLOAT_EQ(first.front().y, -1.25f);
    EXPECT_NEAR(first.back().x, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(second.front().x, 0.2f);
    EXPECT_NEAR(second.back().x, 2.0f, 1e-5f);
    EXPECT_TRUE(library.Library()[0].Name.empty()) << "v4 readers drop the name";
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Contains("Gesture file written to " + PersistentV4("mixed").string()));
}

TEST_F(GestureLibraryTest, V3TemplatesKeepTheirNamesAndAreNormalised) {
    // The comment after the closing root tag checks that trailing markup which holds no element
    // does not make the file count as damaged.
    folders.WriteResource("Gestures_V3/pic.xml", SolutionXml({Line({0, 0}, {100, 50}, 20)}, "pic") +
                                                     "<!-- the rest is comment -->");
    GestureLibrary library("pic", false);
    ASSERT_EQ(library.Library().size(), 1u);
    EXPECT_EQ(library.Library()[0].Name, "pic");
    EXPECT_EQ(library.Library()[0].Points.size(), 60u);
    // Twice the 60 points: the vector has two numbers for every resampled point.
    EXPECT_EQ(library.Library()[0].Vector.size(), 120u);
}

// The label is used twice, as the failure message and, with its spaces replaced, as the name of
// the generated test. Labels must therefore stay unique and hold nothing but letters, digits and
// spaces.
struct DamageCase {
    const char* label;
    std::string xml;
};

class DamagedLibrary : public GestureLibraryTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedLibrary, LeavesTheWholeLibraryEmptyWithOneErrorNamingTheFile) {
    folders.WriteResource("Gestures_V4/broken.xml", GetParam().xml);
    DrawDotLibrary library("broken", true);

    // One bad point costs the whole library, not just its own gesture: in the "missing y" case the
    // first gesture is readable, yet nothing of it may remain.
    EXPECT_TRUE(library.Library().empty());
    auto errors = log.Errors();
    // Exactly one error, so a damaged file must not be reported once by the parser and again by
    // the caller. The path in it is that of the copy, since that is the file being read.
    ASSERT_EQ(errors.size(), 1u) << GetParam().label;
    EXPECT_NE(errors[0].find(PersistentV4("broken").string()), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLibrary,
    testing::Values(
        DamageCase{"not xml", "this is not xml at all"},
        DamageCase{"unclosed", "<lib><gesture><point x=\"1\" y=\"2\"/></lib>"},
        DamageCase{"empty file", ""},
        DamageCase{"missing y",
                   "<lib><gesture><point x=\"1\" y=\"1\"/></gesture>"
                   "<gesture><point x=\"1\" y=\"2\"/><point x=\"3\"/></gesture></lib>"},
        DamageCase{"x not a number", "<lib><gesture><point x=\"one\" y=\"2\"/></gesture></lib>"},
        DamageCase{"x is NaN", "<lib><gesture><point x=\"NaN\" y=\"2\"/></gesture></lib>"},
        DamageCase{"trailing junk", "<lib><gesture><point x=\"1.5cm\" y=\"2\"/></gesture></lib>"},
        // Far outside the picture: the corridor march would walk for minutes, or for ever.
        DamageCase{
            "dot at 1e6",
            "<lib><gesture><point x=\"1e6\" y=\"0\"/><point x=\"0\" y=\"0\"/></gesture></lib>"},
        DamageCase{"dots at 3e38",
                   "<lib><gesture><point x=\"3e38\" y=\"0\"/>"
                   "<point x=\"-3e38\" y=\"0\"/></gesture></lib>"},
        DamageCase{"nested 100000 deep", NestedXml(100000)}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "x is
        // NaN" becomes x_is_NaN.
        std::string name = info.param.label;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(GestureLibraryTest, DamagedV3LibraryAlsoReportsZeroGestures) {
    // The point has no x, which makes the file damaged although its XML is well formed.
    folders.WriteResource("Gestures_V3/bad.xml", "<lib><gesture><point y=\"1\"/></gesture></lib>");
    GestureLibrary library("bad", false);
    EXPECT_TRUE(library.Library().empty());
    EXPECT_EQ(log.Count("bad has 0 gestures"), 1);
}

TEST_F(GestureLibraryTest, MissingPackagedFileGivesUpTheLibrary) {
    // No resource was written, so there is nothing to copy. The V3 library logs the failed load
    // and then the zero count as well.
    GestureLibrary v3("absent", false);
    EXPECT_TRUE(v3.Library().empty());
    EXPECT_EQ(log.Count("Load text asset: absent failed"), 1);
    EXPECT_EQ(log.Count("absent has 0 gestures"), 1);

    // Without clearing, the V3 errors above would still be in the list that is compared as a whole
    // below. That comparison shows that V4 logs the failed load and no zero count as an error.
    log.Clear();
    DrawDotLibrary v4("absent", true);
    EXPECT_TRUE(v4.Library().empty());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Load text asset: absent failed"});
    EXPECT_FALSE(FileTools::Exists(PersistentV4("absent")));
}

// The copy is written straight to disk, so no record beside it marks it as authored. That
// separates it from the library without a package further down, whose recorded copy survives a
// forced load.
TEST_F(GestureLibraryTest, ForcedCopyGivesUpWhenThePackageLostTheFileEvenWithAStaleCopy) {
    judging_test::ScratchFolders::Write(PersistentV4("gone"),
                                        SolutionXml({Line({0, 0}, {1, 0}, 2)}));
    DrawDotLibrary library("gone", true);
    EXPECT_TRUE(library.Library().empty());
}

TEST_F(GestureLibraryTest, APackageChangeReachesTheCopyWhileAnAuthorsAdditionsStay) {
    const auto path = Line({0, 0}, {10, 5}, 5);
    folders.WriteResource("Gestures_V3/kept.xml", SolutionXml({path}, "first"));
    {
        GestureLibrary library("kept", false);
        ASSERT_TRUE(library.AddGesture(Gesture(Line({0, 0}, {3, 9}, 5), "recorded")));
    }
    // The package still has the content the copy was made from, so the copy is read as it stands,
    // with the shipped template and the recorded one.
    GestureLibrary unchanged("kept", false);
    ASSERT_EQ(unchanged.Library().size(), 2u) << "the recorded template stays";

    folders.WriteResource("Gestures_V3/kept.xml", SolutionXml({path}, "second"));
    GestureLibrary updated("kept", false);
    // Only the name inside the package differs, and that is enough to count as a change. The size
    // of 1 shows that the copy is replaced whole: the recorded template is not merged into the new
    // one.
    ASSERT_EQ(updated.Library().size(), 1u);
    EXPECT_EQ(updated.Library()[0].Name, "second");

    // A copy left by an install from before copies knew their package is replaced too.
    std::filesystem::remove(PersistentV3("kept").string() + ".package");
    judging_test::ScratchFolders::Write(PersistentV3("kept"), SolutionXml({path}, "old"));
    GestureLibrary old("kept", false);
    ASSERT_EQ(old.Library().size(), 1u);
    EXPECT_EQ(old.Library()[0].Name, "second");

    // Forcing a copy from an unchanged package gives the same single template again, and none of
    // the replacements in this test may be logged as an error.
    GestureLibrary forced("kept", true);
    ASSERT_EQ(forced.Library().size(), 1u);
    EXPECT_EQ(forced.Library()[0].Name, "second");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GestureLibraryTest, ARecordedCopyIsKeptEvenWhenAFreshCopyIsAskedForUntilItsPackageChanges) {
    // The three lines of this test end at different x values, 2 as shipped, -2 as recorded and 4
    // after the update, so the last point of a loaded template tells which file it was read from.
    const auto shipped = Line({0, 0}, {2, 1}, 20);
    const auto recorded = Line({0, 0}, {-2, 3}, 20);
    folders.WriteResource("Gestures_V4/pic.xml", SolutionXml({shipped}));
    {
        DrawDotLibrary library("pic", false);
        // Replacing a solution writes the file and marks the copy as authored. That mark is what
        // makes the loads below keep it, even with forceCopy set.
        ASSERT_TRUE(library.ReplaceGesture(0, Gesture(recorded, true)));
        EXPECT_TRUE(library.IsAuthored());
    }
    for (const bool forceCopy : {false, true}) {
        DrawDotLibrary again("pic", forceCopy);
        ASSERT_EQ(again.Library().size(), 1u);
        EXPECT_NEAR(again.Library()[0].Points.back().x, -2, 1e-5) << "forceCopy " << forceCopy;
    }

    // An update of the package wins, and the recording is kept aside, not lost.
    folders.WriteResource("Gestures_V4/pic.xml", SolutionXml({Line({0, 0}, {4, 0}, 20)}));
    DrawDotLibrary updated("pic", true);
    ASSERT_EQ(updated.Library().size(), 1u);
    EXPECT_NEAR(updated.Library()[0].Points.back().x, 4, 1e-5);
    EXPECT_FALSE(updated.IsAuthored());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the recording is kept as"));
    // The recording is moved to a file with ".authored" added to the name of the copy. Finding
    // "-2", the x where the recorded line ends, shows that it holds the recording and not the
    // package.
    const std::string kept =
        judging_test::ScratchFolders::Read(PersistentV4("pic").string() + ".authored");
    EXPECT_NE(kept.find("-2"), std::string::npos);
}

// The library holds "a" and "b" when index 0 is replaced. Index 2 equals the size, one past the
// last solution, so it must be refused and not treated as an append.
TEST_F(GestureLibraryTest, ReplacingKeepsTheSolutionsPlaceAndRefusesOneThatIsNotThere) {
    folders.WriteResource("Gestures_V3/pic.xml", SolutionXml({Line({0, 0}, {100, 50}, 20)}, "a"));
    GestureLibrary library("pic", false);
    ASSERT_TRUE(library.AddGesture(Gesture(Line({0, 0}, {30, 90}, 20), "b")));
    ASSERT_TRUE(library.ReplaceGesture(0, Gesture(Line({0, 0}, {90, 10}, 20), "c")));
    EXPECT_FALSE(library.ReplaceGesture(2, Gesture(Line({0, 0}, {9, 1}, 20), "d")));
    // Reading the file again shows that the replacement reached the disk in the right place and
    // that the refused "d" did not.
    GestureLibrary reread("pic", false);
    ASSERT_EQ(reread.Library().size(), 2u);
    EXPECT_EQ(reread.Library()[0].Name, "c");
    EXPECT_EQ(reread.Library()[1].Name, "b");
}

TEST_F(GestureLibraryTest, ANewLibraryIsWrittenWithItsFirstSolutionAndKeptWithoutAPackage) {
    const std::string blank = "<?xml version=\"1.0\"?><GestureLibrary />";
    {
        // Creating from a template builds the library in memory and writes nothing. The file
        // appears with the first AddGesture, so a recording that is given up leaves no trace.
        DrawDotLibrary created("fresh", GestureLibrary::FromTemplate{blank});
        EXPECT_TRUE(created.Library().empty());
        EXPECT_FALSE(FileTools::Exists(PersistentV4("fresh"))) << "no empty file is left behind";
        ASSERT_TRUE(created.AddGesture(Gesture(Line({0, 0}, {1, 1}, 20), true)));
    }
    // The authored mark has to be written along with the first solution: the forced load below
    // finds no package and relies on the copy being known as a recording.
    EXPECT_EQ(FileTools::ReadCopyRecord(PersistentV4("fresh")), (FileTools::CopyRecord{"", true}));
    // No package to refresh from: the recording is the picture's solution, forced or not.
    DrawDotLibrary forced("fresh", true);
    EXPECT_EQ(forced.Library().size(), 1u);
    EXPECT_TRUE(log.Errors().empty());

    // Starting over without a package leaves nothing to read until the next solution.
    ASSERT_TRUE(forced.StartOver(blank));
    EXPECT_FALSE(FileTools::Exists(PersistentV4("fresh")));
    // A blank text that cannot be parsed is reported through the return value.
    EXPECT_FALSE(forced.StartOver("not xml"));
}

TEST_F(GestureLibraryTest, StartingOverPutsThePackageBackAndTheNextSolutionStandsAlone) {
    folders.WriteResource("Gestures_V3/pic.xml", SolutionXml({Line({0, 0}, {100, 50}, 20)}, "a"));
    GestureLibrary library("pic", false);
    ASSERT_TRUE(library.AddGesture(Gesture(Line({0, 0}, {30, 90}, 20), "b")));
    ASSERT_TRUE(library.StartOver("<GestureLibrary/>"));
    // Memory and disk differ on purpose here: this object is empty and ready for a new recording,
    // while the file on disk is the packaged one again, as the separate load two lines below
    // shows.
    EXPECT_TRUE(library.Library().empty());
    EXPECT_FALSE(library.IsAuthored());
    EXPECT_EQ(GestureLibrary("pic", false).Library().size(), 1u) << "plays as shipped";
    ASSERT_TRUE(library.AddGesture(Gesture(Line({0, 0}, {90, 10}, 20), "c")));
    GestureLibrary reread("pic", false);
    // The count of 1 is the point of the test. AddGesture writes what this object holds, so
    // neither the packaged "a" nor the earlier "b" may come back beside "c".
    ASSERT_EQ(reread.Library().size(), 1u);
    EXPECT_EQ(reread.Library()[0].Name, "c");
}

// A record is the hash on the first line and, for recorded copies, the word "authored" on the
// second. The line break after a bare hash is optional.
TEST(CopyRecord, ReadsTheBareHashOfOlderCopiesAndTheRecordedMark) {
    testing_support::TempDir dir;
    const auto copy = dir.path() / "pic.xml";
    struct Case {
        const char* text;
        FileTools::CopyRecord record;
    };
    for (const Case& c :
         {Case{"0123abcd", {"0123abcd", false}}, Case{"0123abcd\n", {"0123abcd", false}},
          Case{"0123abcd\nauthored\n", {"0123abcd", true}}, Case{"\nauthored\n", {"", true}}}) {
        judging_test::ScratchFolders::Write(FileTools::CopyRecordPath(copy), c.text);
        EXPECT_EQ(FileTools::ReadCopyRecord(copy), c.record) << c.text;
        // Writing the parsed record and reading it again checks the round trip, so a record in the
        // older form keeps its meaning once it is rewritten.
        ASSERT_TRUE(FileTools::WriteCopyRecord(copy, c.record));
        EXPECT_EQ(FileTools::ReadCopyRecord(copy), c.record) << c.text;
    }
}

TEST_F(GestureLibraryTest, ADamagedCopyIsCopiedAgainFromThePackageAndTheErrorNamesIt) {
    struct Case {
        const char* label;
        std::string copy;
    };
    // Each text replaces a good copy. The size case has MAX_FILE_BYTES spaces plus 11 characters
    // of tags, so it is just over the limit while still being well-formed XML.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"random bytes", RandomBytes(3000)},
        {"nested 100000 deep", NestedXml(100000)},
        {"a dot at x = 1e6", "<lib><gesture><point x=\"1e6\" y=\"0\"/></gesture></lib>"},
        {"no solution", "<lib/>"},
        // Its record still names the package: only reading it tells it cannot be drawn.
        {"a solution without points", "<lib><gesture name=\"pic\"/></lib>"},
        {"over the size limit", "<lib>" + std::string(FileTools::MAX_FILE_BYTES, ' ') + "</lib>"},
    };
    const std::string v3 = SolutionXml({Line({0, 0}, {100, 50}, 20)}, "pic");
    const std::string v4 = SolutionXml({Line({0, 0}, {2, 1}, 20)});
    folders.WriteResource("Gestures_V3/pic.xml", v3);
    folders.WriteResource("Gestures_V4/pic.xml", v4);
    // The copies a first play makes; the damage comes later.
    GestureLibrary("pic", false);
    DrawDotLibrary("pic", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const bool useV4 : {false, true}) {
            const auto copy = useV4 ? PersistentV4("pic") : PersistentV3("pic");
            // Only the copy is overwritten; its record and the package stay intact, so the damage
            // can be noticed only by reading the copy. A passing load restores it, which gives the
            // next case a good copy to start from.
            judging_test::ScratchFolders::Write(copy, c.copy);
            log.Clear();
            std::unique_ptr<GestureLibrary> library;
            if (useV4)
                library = std::make_unique<DrawDotLibrary>("pic", false);
            else
                library = std::make_unique<GestureLibrary>("pic", false);

            EXPECT_EQ(library->Library().size(), 1u) << (useV4 ? "v4" : "v3");
            // The restored copy must match the package byte for byte, so it is copied again and
            // not rebuilt from parsed gestures.
            EXPECT_EQ(judging_test::ScratchFolders::Read(copy), useV4 ? v4 : v3);
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "Gesture library " + copy.string()))
                << (useV4 ? "v4" : "v3");
        }
    }
}

TEST_F(GestureLibraryTest, WhenNoCopyCanBeWrittenThePackagedFileIsRead) {
    folders.WriteResource("Gestures_V3/pic.xml", SolutionXml({Line({0, 0}, {100, 50}, 20)}));
    folders.WriteResource("Gestures_V4/pic.xml", SolutionXml({Line({0, 0}, {2, 1}, 20)}));
    // Files where the folders of the copies belong: nothing can be written, as on a full disk.
    judging_test::ScratchFolders::Write(folders.persistent / "Gestures_V3", "");
    judging_test::ScratchFolders::Write(folders.persistent / "Gestures_V4", "");

    // One load asks for a fresh copy and the other does not; both must fall back to the package.
    GestureLibrary v3("pic", false);
    DrawDotLibrary v4("pic", true);
    EXPECT_EQ(v3.Library().size(), 1u);
    EXPECT_EQ(v4.Library().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "could not be written; the packaged"));
}

TEST_F(GestureLibraryTest, EmptyV3CopyIsReportedWithTheSourcePath) {
    folders.WriteResource("Gestures_V3/blank.xml", "");
    GestureLibrary library("blank", false);
    EXPECT_TRUE(library.Library().empty());
    // The message names the packaged file under the assets folder, unlike the damage errors above,
    // which name the copy: an empty package cannot be repaired by copying it again.
    EXPECT_EQ(
        log.Count("blank gesture library at " +
                  (folders.assets / "Resources/Gestures_V3/blank.xml").string() + " is empty"),
        1);
}

// Runs the same check for every refused name, with the fixture's folders made anew for each.
class UnsafeName : public GestureLibraryTest, public testing::WithParamInterface<const char*> {};

TEST_P(UnsafeName, IsRefusedAndTreatedAsMissingWithoutTouchingAnyFile) {
    // A file a traversal would reach, to prove it is never read or copied.
    folders.WriteResource("secret.xml", SolutionXml({Line({0, 0}, {1, 1}, 3)}));
    folders.WriteResource("Gestures_V4/sub/x.xml", SolutionXml({Line({0, 0}, {1, 1}, 3)}));
    // Counted after the bait files are written, so that any difference comes from the two loads.
    // The default-built iterator marks the end of the walk.
    const auto before = std::distance(std::filesystem::recursive_directory_iterator(folders.root),
                                      std::filesystem::recursive_directory_iterator());

    DrawDotLibrary v4(GetParam(), true);
    GestureLibrary v3(GetParam(), true);

    EXPECT_TRUE(v4.Library().empty());
    EXPECT_TRUE(v3.Library().empty());
    EXPECT_TRUE(log.Contains("Refused gesture library name"));
    EXPECT_FALSE(log.Contains("Gesture file written"));
    const auto after = std::distance(std::filesystem::recursive_directory_iterator(folders.root),
                                     std::filesystem::recursive_directory_iterator());
    EXPECT_EQ(before, after) << "no file or folder may be created for a refused name";
}

// The names cover parent steps, both kinds of slash, an absolute path, a space, a dot, bytes
// beyond ASCII and no name at all. CaseName turns them into names for the generated tests.
INSTANTIATE_TEST_SUITE_P(Cases, UnsafeName,
                         testing::Values("../secret", "..", "sub/x", "sub\\x", "a b", "",
                                         "caf\xc3\xa9", "name.xml", "/etc/passwd"),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

TEST(GestureLibraryName, LettersDigitsUnderscoreAndDashPass) {
    EXPECT_TRUE(GestureLibrary::IsSafeLibraryName("Cat_01-b"));
    EXPECT_TRUE(GestureLibrary::IsSafeLibraryName("_TEMPLATE"));
}

TEST_F(GestureLibraryTest, AddedGestureIsWrittenAndReadsBackTheSame) {
    folders.WriteResource("Gestures_V3/grow.xml", "<?xml version=\"1.0\"?><lib></lib>");
    GestureLibrary library("grow", false);
    ASSERT_TRUE(library.Library().empty());

    Gesture recorded({{0, 0}, {10, 30}, {20, 0}, {30, 30}}, "grow");
    ASSERT_TRUE(library.AddGesture(recorded));
    EXPECT_EQ(library.Library().size(), 1u);

    std::string written = judging_test::ScratchFolders::Read(PersistentV3("grow"));
    // The first and the last line break are at the same place, so there is at most one. Text
    // without any passes too, as both searches then return npos.
    EXPECT_EQ(written.find('\n'), written.rfind('\n')) << "no indentation is added";

    // Reading normalises the stored points once more; stored exactly, they give exactly the
    // gesture that normalising the recorded points gives here.
    log.Clear();
    GestureLibrary reread("grow", false);
    // Built from points that are already normalised, just as the reader does with the stored ones.
    // The points are compared exactly, so the written numbers must keep the full precision of a
    // float.
    const Gesture expected(recorded.Points, "grow");
    ASSERT_EQ(reread.Library().size(), 1u);
    EXPECT_EQ(reread.Library()[0].Name, "grow");
    EXPECT_EQ(reread.Library()[0].Points, expected.Points);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GestureLibraryTest, AddingToALibraryWithoutAFileFails) {
    GestureLibrary library("nofile", false);
    // The failed load has logged its own errors; clearing them lets the count below cover
    // AddGesture alone. The refused gesture must not stay in memory either, or the library would
    // differ from the disk.
    log.Clear();
    EXPECT_FALSE(library.AddGesture(Gesture(Line({0, 0}, {1, 1}, 5), "nofile")));
    EXPECT_TRUE(library.Library().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
