/*
 * Collects the distinct screens of a run and encodes them as a looping two-colour GIF. after_step
 * and finish hand screens to take, which drops a repeat and stamps the others with a period
 * number; write turns the gaps between these numbers into delays. The GIF is built whole in memory
 * and goes to the path only once the encoding has succeeded.
 */
#include "gif_recording.h"

#include <gif_lib.h>

#include <cstring>

#include "atomic_file.h"
#include "test_png.h"

namespace kiv::tool {
namespace {

// The calculators' clocks run at about 6 MHz: a period of 20 000 T-states
// lasts 1/300 s. GIF delays count hundredths of a second; viewers show
// shorter ones slowly, so a frame lasts 2 at least.
constexpr uint64_t kTstatesPerSecond = 6'000'000;
constexpr int kShortestDelay = 2;
constexpr int kLastDelay = 100;

// Rounds down, then clamps: 2 periods give 0 hundredths and so 2, while 300 give 100. The top,
// 65535, is the most the GIF's 16-bit delay field holds.
int delay_of(uint64_t periods) {
  const uint64_t hundredths = periods * kFrameTstates * 100 / kTstatesPerSecond;
  return static_cast<int>(std::min<uint64_t>(std::max<uint64_t>(hundredths, kShortestDelay), 65535));
}

// libgif's output callback; UserData is the vector given to EGifOpen. Returning less than length
// would report a failed write.
int append(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

}  // namespace

void GifRecording::take(const emu::Machine& m, uint64_t period) {
  Screen s = screen_of(m);
  // The frame already kept holds on to its period number, so its delay also covers the repeats
  // dropped here.
  if (!frames_.empty() && frames_.back().screen == s) return;
  frames_.push_back({std::move(s), period});
}

void GifRecording::after_step(const emu::Machine& m) {
  if (m.tstates() < next_end_) return;
  // One step can cross several period ends: all are counted, but one screen is taken, under the
  // last number.
  while (next_end_ <= m.tstates()) {
    next_end_ += kFrameTstates;
    ++periods_;
  }
  take(m, periods_);
}

// The period cut short by the end of the run counts as a whole one.
void GifRecording::finish(const emu::Machine& m) { take(m, periods_ + 1); }

bool GifRecording::write(const std::string& path, std::string& error) const {
  if (frames_.empty()) {
    error = "no frame to write to " + path;
    return false;
  }
  std::vector<uint8_t> bytes;
  int status = 0;
  GifFileType* gif = EGifOpen(&bytes, append, &status);
  if (!gif) {
    error = std::string("cannot make the animation: ") + GifErrorString(status);
    return false;
  }
  const int w = frames_[0].screen.width * kScreenScale;
  const int h = frames_[0].screen.height * kScreenScale;
  // The colours of the PNG: the LCD's background and its dark pixel.
  const GifColorType colours[2] = {{0xC8, 0xC8, 0xC8}, {0x20, 0x20, 0x20}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  bool ok = map != nullptr;
  EGifSetGifVersion(gif, true);
  ok = ok && EGifPutScreenDesc(gif, w, h, 1, 0, map) == GIF_OK;
  // Shown over and over.
  const GifByteType loop[3] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
       EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  std::vector<GifPixelType> line(static_cast<size_t>(w));
  for (size_t i = 0; ok && i < frames_.size(); ++i) {
    const Screen& s = frames_[i].screen;
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    gcb.DelayTime = i + 1 < frames_.size() ? delay_of(frames_[i + 1].period - frames_[i].period)
                                           : kLastDelay;
    GifByteType extension[4];
    EGifGCBToExtension(&gcb, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < h; ++y) {
      for (int x = 0; x < w; ++x) line[x] = s.on(x / kScreenScale, y / kScreenScale);
      ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
    }
  }
  // Read before EGifCloseFile, which frees gif.
  if (!ok) error = std::string("cannot make the animation: ") + GifErrorString(gif->Error);
  // Closing also puts the GIF's trailer into bytes, so it has to come before write_bytes.
  if (EGifCloseFile(gif, &status) != GIF_OK && ok) {
    ok = false;
    error = std::string("cannot make the animation: ") + GifErrorString(status);
  }
  GifFreeMapObject(map);
  return ok && write_bytes(path, bytes, error);
}

}  // namespace kiv::tool
