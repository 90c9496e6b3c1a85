/*
 * Checks the converter from single records up to whole runs. The first tests call record_data,
 * gltext_file and the record checks directly on literal text; the later ones run run_gltext
 * against an in-memory file store and compare exit code, printed text and stored files. Expected
 * output is spelled out to the byte, so a changed message or line end shows up here.
 */
#include "gltext.h"

#include <gtest/gtest.h>

#include <sstream>

#include "memory_files.h"

namespace kiv::pack {
namespace {

// Two data records and an end record, with LF ends and valid checksums. The second adds up to CF
// in hex, and 100 - CF gives its 31.
const std::string kTwoRecords =
    ":03000000C9AF0184\n"
    ":0200030001C931\n"
    ":00000001FF\n";

// record_data goes by position and judges neither colon nor checksum, which is why lines that are
// no records at all can probe its length limit.
TEST(GlText, RecordDataIsTheDigitsBetweenTypeAndChecksum) {
  EXPECT_EQ(record_data(":03000000C9AF0184"), "C9AF01");
  EXPECT_EQ(record_data(":03000000C9AF0184\r"), "C9AF01");
  EXPECT_EQ(record_data(":00000001FF"), "");
  EXPECT_EQ(record_data(":00000001FF\r"), "");
  // Start-address records (as GNU objcopy writes them) hold no program bytes.
  EXPECT_EQ(record_data(":0400000300009327BF"), "");
  EXPECT_EQ(record_data(":04000005000093279D"), "");
  EXPECT_EQ(record_data(":020000040000FA"), "");
  EXPECT_EQ(record_data("123456789AB"), "");   // 11 characters: nothing between
  EXPECT_EQ(record_data("123456789ABC"), "A"); // 12: one character
  EXPECT_EQ(record_data(""), "");
}

// No line stands between the header and the data here, while three closing lines follow it; the
// TI-86 has it the other way round, with one line before and none after.
TEST(GlText, Ti83File) {
  EXPECT_EQ(gltext_file(kTwoRecords, "prog", kGlTextTi83),
            "\\start83\\\r\n"
            "\\comment=Program written in KIV!\r\n"
            "\\name=prog\r\n"
            "\\file=prog.txt\r\n"
            "C9AF01\r\n"
            "01C9\r\n"
            "End\r\n"
            "0000\r\n"
            "End\r\n"
            "\\stop83\\\r\n");
}

TEST(GlText, Ti86File) {
  EXPECT_EQ(gltext_file(kTwoRecords, "PROG", kGlTextTi86),
            "\\start86\\\r\n"
            "\\comment=Program written in KIV!\r\n"
            "\\name=PROG\r\n"
            "\\file=PROG.txt\r\n"
            "AsmPrgm\r\n"
            "C9AF01\r\n"
            "01C9\r\n"
            "\\stop86\\\r\n");
}

// The same records with CR LF throughout, with mixed ends and no final LF, and with an empty line
// but no end record must all give the same file.
TEST(GlText, LineEndsOfTheObjectDoNotMatter) {
  const std::string expected = gltext_file(kTwoRecords, "p", kGlTextTi83);
  EXPECT_EQ(gltext_file(":03000000C9AF0184\r\n:0200030001C931\r\n:00000001FF\r\n", "p",
                        kGlTextTi83),
            expected);
  EXPECT_EQ(gltext_file(":03000000C9AF0184\n:0200030001C931\r\n:00000001FF", "p", kGlTextTi83),
            expected);
  EXPECT_EQ(gltext_file(":03000000C9AF0184\n\n:0200030001C931\n", "p", kGlTextTi83), expected);
}

// Even an empty object yields a complete frame, since only the data lines depend on the records.
TEST(GlText, ObjectWithoutDataGivesHeaderAndClosing) {
  EXPECT_EQ(gltext_file(":00000001FF\n", "x", kGlTextTi86),
            "\\start86\\\r\n\\comment=Program written in KIV!\r\n\\name=x\r\n"
            "\\file=x.txt\r\nAsmPrgm\r\n\\stop86\\\r\n");
  EXPECT_EQ(gltext_file("", "x", kGlTextTi83),
            "\\start83\\\r\n\\comment=Program written in KIV!\r\n\\name=x\r\n"
            "\\file=x.txt\r\nEnd\r\n0000\r\nEnd\r\n\\stop83\\\r\n");
}

TEST(GlText, RecordFaults) {
  struct Case {
    const char* line;
    const char* fault;  // empty: a well-formed record
  };
  // Each faulty line shows the first check it fails. The blank in :0300000 C9AF0184 is reported as
  // a bad character, and a lone colon passes the even-digits check with zero digits before it is
  // found too short.
  for (const Case& c : {
           Case{":03000000C9AF0184", ""},
           Case{":00000001FF", ""},
           Case{":04000003000093273F", ""},
           Case{":03000000c9af0184", ""},  // small hex digits are hex digits
           Case{"03000000C9AF0184", "it does not begin with ':'"},
           Case{" :00000001FF", "it does not begin with ':'"},
           Case{"", "it does not begin with ':'"},
           Case{":00000001FF ", "it holds a character that is not a hex digit"},
           Case{":0300000 C9AF0184", "it holds a character that is not a hex digit"},
           Case{":03000000C9AF018", "it holds an odd number of hex digits"},
           Case{":", "it is too short for a record"},
           Case{":000001FF", "it is too short for a record"},
           Case{":02000000C9AF0184", "its length field says 2 data bytes but it holds 3"},
           Case{":04000000C9AF0184", "its length field says 4 data bytes but it holds 3"},
           Case{":FF000000C9AF0184", "its length field says 255 data bytes but it holds 3"},
           Case{":03000000C9AF0185", "its checksum is 85 but its bytes need 84"},
           Case{":00000001FE", "its checksum is FE but its bytes need FF"},
       }) {
    // The line is added to the message because the loop would not otherwise tell which case
    // failed.
    EXPECT_EQ(record_fault(c.line), c.fault) << c.line;
  }
}

TEST(GlText, FirstBadRecordCountsEveryLine) {
  EXPECT_FALSE(first_bad_record(kTwoRecords));
  EXPECT_FALSE(first_bad_record(""));
  // Empty lines pass with either line end, at the start as well as at the end.
  EXPECT_FALSE(first_bad_record("\r\n:00000001FF\r\n\n"));  // empty lines are no records
  const auto bad = first_bad_record(":03000000C9AF0184\r\n\r\nC9AF01\r\n:0000000 1FF\r\n");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->line, 3u);
  EXPECT_EQ(bad->reason, "it does not begin with ':'");
}

TEST(GlText, MalformedObjectWritesNothing) {
  files::MemoryFiles files;
  // The second record ends in 33 where its bytes need 31, so the fault is found only after a good
  // line.
  files.put("prog.obj", ":03000000C9AF0184\n:0200030001C933\n:00000001FF\n");
  files.put("prog.txt", "old");
  std::ostringstream out;
  EXPECT_EQ(run_gltext(std::vector<std::string>{"prog"}, kGlTextTi83, files, out), 4);
  EXPECT_EQ(out.str(),
            "prog.obj:2: not an Intel hex record: its checksum is 33 but its bytes need 31\n");
  // The old text must survive, which shows that the check comes before the write.
  EXPECT_EQ(files.text("prog.txt"), "old");
}

TEST(GlText, RunWritesTheTextFileQuietly) {
  files::MemoryFiles files;
  files.put("work/Prog.obj", kTwoRecords);
  std::ostringstream out;
  // The argument keeps its directory and its capitals: both file names are formed by adding an
  // extension to it, and the name lines inside carry it unchanged.
  EXPECT_EQ(run_gltext(std::vector<std::string>{"work/Prog"}, kGlTextTi86, files, out), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(files.text("work/Prog.txt"), gltext_file(kTwoRecords, "work/Prog", kGlTextTi86));
}

TEST(GlText, FileErrorsAreRuntimeErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  for (const Case& c : {Case{{"prog"}, "Runtime error 2 on prog.obj: No such file or directory\n"},
                        Case{{}, "Runtime error 2 on .obj: No such file or directory\n"}}) {
    files::MemoryFiles files;
    std::ostringstream out;
    EXPECT_EQ(run_gltext(c.args, kGlTextTi83, files, out), 2);
    EXPECT_EQ(out.str(), c.line);
    // A failed read must not leave an output file behind.
    EXPECT_TRUE(files.files.empty());
  }
  files::MemoryFiles files;
  files.put("prog.obj", kTwoRecords);
  // The object itself is good, so the run gets as far as the write, and the exit code is that of
  // the write error.
  files.write_errors["prog.txt"] = {13, true};
  std::ostringstream out;
  EXPECT_EQ(run_gltext(std::vector<std::string>{"prog"}, kGlTextTi83, files, out), 13);
  EXPECT_EQ(out.str(), "Runtime error 13 on prog.txt: Permission denied\n");
}

}  // namespace
}  // namespace kiv::pack
