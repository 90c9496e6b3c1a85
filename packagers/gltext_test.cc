#include "gltext.h"

#include <gtest/gtest.h>

#include <sstream>

#include "memory_files.h"

namespace kiv::pack {
namespace {

const std::string kTwoRecords =
    ":03000000C9AF0184\n"
    ":0200030001C933\n"
    ":00000001FF\n";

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

TEST(GlText, LineEndsOfTheObjectDoNotMatter) {
  const std::string expected = gltext_file(kTwoRecords, "p", kGlTextTi83);
  EXPECT_EQ(gltext_file(":03000000C9AF0184\r\n:0200030001C933\r\n:00000001FF\r\n", "p",
                        kGlTextTi83),
            expected);
  EXPECT_EQ(gltext_file(":03000000C9AF0184\n:0200030001C933\r\n:00000001FF", "p", kGlTextTi83),
            expected);
  EXPECT_EQ(gltext_file(":03000000C9AF0184\n\n:0200030001C933\n", "p", kGlTextTi83), expected);
}

TEST(GlText, ObjectWithoutDataGivesHeaderAndClosing) {
  EXPECT_EQ(gltext_file(":00000001FF\n", "x", kGlTextTi86),
            "\\start86\\\r\n\\comment=Program written in KIV!\r\n\\name=x\r\n"
            "\\file=x.txt\r\nAsmPrgm\r\n\\stop86\\\r\n");
  EXPECT_EQ(gltext_file("", "x", kGlTextTi83),
            "\\start83\\\r\n\\comment=Program written in KIV!\r\n\\name=x\r\n"
            "\\file=x.txt\r\nEnd\r\n0000\r\nEnd\r\n\\stop83\\\r\n");
}

TEST(GlText, RunWritesTheTextFileQuietly) {
  files::MemoryFiles files;
  files.put("work/Prog.obj", kTwoRecords);
  std::ostringstream out;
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
    EXPECT_TRUE(files.files.empty());
  }
  files::MemoryFiles files;
  files.put("prog.obj", kTwoRecords);
  files.write_errors["prog.txt"] = {13, true};
  std::ostringstream out;
  EXPECT_EQ(run_gltext(std::vector<std::string>{"prog"}, kGlTextTi83, files, out), 13);
  EXPECT_EQ(out.str(), "Runtime error 13 on prog.txt: Permission denied\n");
}

}  // namespace
}  // namespace kiv::pack
