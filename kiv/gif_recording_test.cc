// kiv run --gif as a user runs it, read back with libgif.
#include <gif_lib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.h"

namespace kiv::tool {
namespace {

using test_support::ProcessResult;
using test_support::TempDir;
using test_support::write_file;

struct Gif {
  int width = 0, height = 0;
  std::vector<std::vector<GifByteType>> frames;  // colour indexes, row by row
  std::vector<int> delays;
  // Dark in frame f at the calculator's pixel (x, y from the bottom).
  bool dark(size_t f, int x, int y) const {
    const int row = 63 - y;
    const GifByteType c = frames[f][static_cast<size_t>(row * 4) * width + x * 4];
    return c == 1;
  }
};

Gif read_gif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  Gif g;
  if (!gif) return g;
  if (DGifSlurp(gif) == GIF_OK) {
    g.width = gif->SWidth;
    g.height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      g.frames.emplace_back(image.RasterBits, image.RasterBits + image.ImageDesc.Width * image.ImageDesc.Height);
      GraphicsControlBlock gcb;
      DGifSavedExtensionToGCB(gif, i, &gcb);
      g.delays.push_back(gcb.DelayTime);
    }
  }
  DGifCloseFile(gif, &error);
  return g;
}

// HALT waits for the end of the interrupt period: the first frame shows one
// point; the second period changes nothing and keeps no frame; the third
// shows two; the end of the run three.
TEST(KivRunGif, AFrameForEachPeriodThatChangedTheScreen) {
  for (const char* target : {"ti85", "ti83"}) {
    SCOPED_TRACE(target);
    TempDir dir;
    write_file(dir.path() / "dots.kiv",
               "cls\npt_on 1 1\n  HALT\n  HALT\npt_on 2 2\n  HALT\npt_on 3 3\n  RET\n");
    ProcessResult r = test_support::run_process(
        {KIV_PATH, "run", "dots.kiv", "--target", target, "--gif", "dots.gif"}, dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.output();
    const Gif g = read_gif((dir.path() / "dots.gif").string());
    ASSERT_EQ(g.frames.size(), 3u);
    EXPECT_EQ(g.height, 256);
    EXPECT_EQ(g.width, std::string(target) == "ti85" ? 512 : 384);
    const bool expected[3][3] = {{true, false, false}, {true, true, false}, {true, true, true}};
    for (size_t f = 0; f < 3; ++f)
      for (int p = 0; p < 3; ++p) EXPECT_EQ(g.dark(f, p + 1, p + 1), expected[f][p]) << f << " " << p;
    // Two periods of 1/300 s are shorter than a GIF shows: the shortest delay.
    EXPECT_EQ(g.delays, (std::vector<int>{2, 2, 100}));
  }
}

// The example game: each key's wait for the next key outlasts an interrupt
// period, so the recording holds a frame for each place of the dot, and the
// EXIT that leaves it where it was adds none.
TEST(KivRunGif, TheExampleGameHasAFrameForEachPlaceOfTheDot) {
  for (const char* target : {"ti85", "ti83"}) {
    SCOPED_TRACE(target);
    TempDir dir;
    ProcessResult r = test_support::run_process(
        {KIV_PATH, "run", std::string(KIV_SOURCE_DIR) + "/examples/dot.kiv", "--target", target,
         "--keys", "K_RIGHT,K_RIGHT,K_UP,K_EXIT", "--gif", "dot.gif"},
        dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.output();
    const Gif g = read_gif((dir.path() / "dot.gif").string());
    const int places[][2] = {{40, 30}, {41, 30}, {42, 30}, {42, 31}};
    ASSERT_EQ(g.frames.size(), std::size(places));
    for (size_t f = 0; f < g.frames.size(); ++f)
      for (size_t p = 0; p < std::size(places); ++p)
        EXPECT_EQ(g.dark(f, places[p][0], places[p][1]), p == f) << "frame " << f << ", place " << p;
  }
}

}  // namespace
}  // namespace kiv::tool
