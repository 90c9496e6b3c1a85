// kiv test as a user runs it: test files in a scratch directory, the
// report on standard output, the pictures and the JUnit file it writes.
#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"
#include "test_png.h"

namespace kiv::tool {
namespace {

using test_support::ProcessResult;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

// Runs the built program at KIV_PATH with the scratch directory as its working directory, so the
// bare file names in the tests and in the expected messages are resolved there. `args` is taken by
// value, so putting the program's path in front changes only this copy.
ProcessResult kiv(std::vector<std::string> args, const TempDir& dir) {
  args.insert(args.begin(), KIV_PATH);
  return test_support::run_process(args, dir.path());
}

constexpr const char* kForms =
    "byte x\n"
    "word w\n"
    "string s 8\n"
    "barray a 3\n"
    "warray v 2\n"
    "bmatrix m 2 3\n"
    "x = 5\n"
    "w = 1000\n"
    "s = \"AB\"\n"
    "a[1] = 7\n"
    "v[1] = 300\n"
    "m{1,2} = 9\n"
    "disp text 0 0 s\n"
    "done:\n"
    "  RET\n";

// Each failing check in a test of its own, so each names what it found.
constexpr const char* kFormsTests =
    "source prog.kiv\n"
    "targets ti85\n"
    "\n"
    "test every form of a value, the text and the return\n"
    "  run until done\n"
    "  check running\n"
    "  check x == 5\n"
    "  check w == $03E8\n"
    "  check s == \"AB\"\n"
    "  check s[1] == 'B'\n"
    "  check a == {165, 7, 165}\n"
    "  check v[1] == 300\n"
    "  check m{1,2} == 9\n"
    "  check m{5} == 9\n"
    "  check row 0 == \"AB\"\n"
    "  run\n"
    "  check returned\n"
    "test a byte\n"
    "  run\n"
    "  check x == 6\n"
    "test a string\n"
    "  run\n"
    "  check s == \"AC\"\n"
    "test a matrix element\n"
    "  run\n"
    "  check m{0,2} == 9\n"
    "test an element outside the array\n"
    "  run\n"
    "  check a[3] == 0\n"
    "test a variable the program does not have\n"
    "  run\n"
    "  check q == 1\n"
    "test a text row\n"
    "  run\n"
    "  check row 0 == \"AC\"\n"
    "test a return that has not come\n"
    "  run until line 9\n"
    "  check returned\n"
    "test a fault that did not come\n"
    "  run\n"
    "  check fault \"write to ROM\"\n"
    "test a line without code\n"
    "  run until line 14\n";

// Runs two test files in one call and compares the whole of standard output, so the order of the
// tests, the line numbers and the wording all count. forms.kivt gives 1 pass and 9 failures,
// fault.kivt 1 of each: 12 tests, 2 passed, 10 failed. A test added to either file changes the
// summary here and the counts in the JUnit report.
TEST(KivTest, ChecksNameWhatTheyFoundAndTheSummaryCountsThem) {
  TempDir dir;
  write_file(dir.path() / "prog.kiv", kForms);
  write_file(dir.path() / "forms.kivt", kFormsTests);
  write_file(dir.path() / "fault.kiv", "byte x\nx = 1\n  LD ($0100),A\n  RET\n");
  write_file(dir.path() / "fault.kivt",
             "source fault.kiv\ntargets ti85\n"
             "test the fault that was expected\n  run\n  check fault \"write to ROM\"\n"
             "test a fault no check expects\n  run\n  check x == 1\n");
  ProcessResult r = kiv({"test", "forms.kivt", "fault.kivt", "--junit", "report.xml"}, dir);
  // One failed test is enough for exit code 1, even though others passed.
  EXPECT_EQ(r.exit_code, 1) << r.output();
  EXPECT_EQ(r.out,
            "ok   forms.kivt: every form of a value, the text and the return (ti85)\n"
            "FAIL forms.kivt: a byte (ti85)\n"
            "  forms.kivt:20: check x == 6: x is 5\n"
            "FAIL forms.kivt: a string (ti85)\n"
            "  forms.kivt:23: check s == \"AC\": s is \"AB\"\n"
            "FAIL forms.kivt: a matrix element (ti85)\n"
            "  forms.kivt:26: check m{0,2} == 9: m{0,2} is 165\n"
            "FAIL forms.kivt: an element outside the array (ti85)\n"
            "  forms.kivt:29: check a[3] == 0: a[3] is outside a (3 elements)\n"
            "FAIL forms.kivt: a variable the program does not have (ti85)\n"
            "  forms.kivt:32: check q == 1: the program has no variable q\n"
            "FAIL forms.kivt: a text row (ti85)\n"
            "  forms.kivt:35: check row 0 == \"AC\": row 0 is \"AB\"\n"
            "FAIL forms.kivt: a return that has not come (ti85)\n"
            "  forms.kivt:38: check returned: the program is still running at prog.kiv:9\n"
            "FAIL forms.kivt: a fault that did not come (ti85)\n"
            "  forms.kivt:41: check fault \"write to ROM\": the program returned\n"
            "FAIL forms.kivt: a line without code (ti85)\n"
            "  forms.kivt:43: run until line 14: line 14 of prog.kiv makes no code\n"
            "ok   fault.kivt: the fault that was expected (ti85)\n"
            "FAIL fault.kivt: a fault no check expects (ti85)\n"
            "  fault.kivt:6: the program faulted: write to ROM at $0100 (the value 1) at fault.kiv:3\n"
            "12 tests: 2 passed, 10 failed\n");
  const std::string report = read_file(dir.path() / "report.xml");
  // The report's totals cover both test files together, as the printed summary does.
  EXPECT_NE(report.find("<testsuites name=\"kiv test\" tests=\"12\" failures=\"10\">"), std::string::npos)
      << report;
  // The class name joins the test file and the target. The quotes of the message must come out as
  // &quot;, because the message stands inside an XML attribute.
  EXPECT_NE(report.find("<testcase classname=\"forms.kivt.ti85\" name=\"a string\">\n"
                        "      <failure message=\"forms.kivt:23: check s == &quot;AC&quot;: s is "
                        "&quot;AB&quot;\">"),
            std::string::npos)
      << report;
  // A test that passed is a closed element with no failure inside it.
  EXPECT_NE(report.find("<testcase classname=\"fault.kivt.ti85\" name=\"the fault that was expected\"/>"),
            std::string::npos)
      << report;
}

// The program lights x 5 and x 7 while the expected picture has x 5 and x 6, so one run gives a
// pixel of every kind: on in both, expected only, actual only and off in both. Two pixels differ,
// x 6 and x 7.
TEST(KivTest, AFailedScreenCheckWritesTheActualTheExpectedAndTheirDifference) {
  TempDir dir;
  write_file(dir.path() / "dots.kiv", "cls\npt_on 5 10\npt_on 7 10\n  RET\n");
  write_file(dir.path() / "dots.kivt",
             "source dots.kiv\ntargets ti83\ntest two dots\n  run\n  check screen == want.png\n");
  // Expected: the dot at x 5 and one at x 6 instead of x 7 (y counts from the bottom).
  Screen want{96, 64, std::vector<uint8_t>(96 * 64)};
  // Pixels are stored row by row from the top, 96 to a row. A y of 10 from the bottom is row 63 -
  // 10 = 53, so this dot is at index 53 * 96 + 5 = 5093.
  want.pixels[(63 - 10) * 96 + 5] = 1;
  want.pixels[(63 - 10) * 96 + 6] = 1;
  std::string why;
  ASSERT_TRUE(write_screen((dir.path() / "want.png").string(), want, why)) << why;

  // Nothing here creates the directory "out", so the run has to make it before it can write the
  // pictures.
  ProcessResult r = kiv({"test", "dots.kivt", "--pictures", "out"}, dir);
  EXPECT_EQ(r.exit_code, 1) << r.output();
  // The pictures' common name is made of the test file without its extension, the target and the
  // test's name with a hyphen for its blank.
  const std::string base = "out/dots-ti83-two-dots";
  EXPECT_NE(r.out.find("dots.kivt:5: check screen == want.png: 2 pixels differ; see " + base +
                       ".actual.png, " + base + ".expected.png and " + base + ".diff.png"),
            std::string::npos)
      << r.out;

  std::optional<Screen> actual = read_screen_png((dir.path() / (base + ".actual.png")).string(), 96, 64, why);
  std::optional<Screen> expected = read_screen_png((dir.path() / (base + ".expected.png")).string(), 96, 64, why);
  // Stops the test when either picture could not be read, since the lines below dereference both.
  ASSERT_TRUE(actual && expected) << why;
  EXPECT_TRUE(actual->on(5, 53) && actual->on(7, 53) && !actual->on(6, 53));
  EXPECT_EQ(*expected, want);

  // libpng's simplified reader needs its steps in this order: a zeroed struct with the version
  // set, the header read, the format chosen, then the buffer sized. PNG_IMAGE_SIZE depends on the
  // format, so sizing the buffer earlier could make it too small for the pixels.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir.path() / (base + ".diff.png")).c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  // The difference picture draws each screen pixel as a block 4 wide, 384 in all for a width of
  // 96.
  ASSERT_EQ(image.width, 96u * 4);
  // Reads the top left pixel of a screen pixel's 4 by 4 block, three bytes to a pixel. For x 5,
  // row 53 the offset is (212 * 384 + 20) * 3 = 244284.
  auto colour = [&](int x, int row) {
    const png_byte* p = &rgb[(static_cast<size_t>(row * 4) * image.width + x * 4) * 3];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(colour(5, 53), (std::vector<int>{0x20, 0x20, 0x20}));  // dark in both
  EXPECT_EQ(colour(6, 53), (std::vector<int>{0xE0, 0x20, 0x20}));  // expected only: red
  EXPECT_EQ(colour(7, 53), (std::vector<int>{0x20, 0x40, 0xE0}));  // actual only: blue
  // Off in both: light grey.
  EXPECT_EQ(colour(0, 0), (std::vector<int>{0xC8, 0xC8, 0xC8}));

  // With the actual screen as the expected one, the check passes.
  std::filesystem::copy_file(dir.path() / (base + ".actual.png"), dir.path() / "want.png",
                             std::filesystem::copy_options::overwrite_existing);
  // The picture written as the actual screen now serves as want.png, so it must also be in a form
  // that `check screen` accepts.
  r = kiv({"test", "dots.kivt"}, dir);
  EXPECT_EQ(r.exit_code, 0) << r.output();
}

TEST(KivTest, TestFilesThatAreNoneAreReportedAtTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"source p.kiv\ntargets ti99\ntest t\n  run\n", "t.kivt:2: error: unknown target ti99"},
      {"source p.kiv\ntargets ti85\n  run\n", "t.kivt:3: error: a step before the first test line: run"},
      {"source p.kiv\ntargets ti85\ntest t\n  jump\n", "t.kivt:4: error: unknown step jump"},
      {"source p.kiv\ntargets ti85\ntest t\n  run 3 laps\n", "t.kivt:4: error: run takes nothing, N frames"},
      {"source p.kiv\ntargets ti85\ntest t\n  check row x == \"\"\n", "t.kivt:4: error: check row takes a row number"},
      {"source p.kiv\ntargets ti85\ntest t\n  targets ti83\n", "t.kivt:4: error: the test file does not run on ti83"},
      {"targets ti85\ntest t\n  run\n", "t.kivt:3: error: no source line"},
  };
  for (const auto& c : cases) {
    // Names the failing case by its text, as all cases share the expectations below.
    SCOPED_TRACE(c.text);
    TempDir dir;
    // The program is valid, so an error can only come from the test file.
    write_file(dir.path() / "p.kiv", "  RET\n");
    write_file(dir.path() / "t.kivt", c.text);
    ProcessResult r = kiv({"test", "t.kivt"}, dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace kiv::tool
