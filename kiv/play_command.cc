/*
 * Reads the command line, then sets up what play() needs: a session, a source of events and a
 * view. The words are checked first, then the events file is read, the program is prepared, and
 * the terminal or window comes last, so an early mistake ends the command before later steps
 * begin. A script of events replaces the keyboard in either view.
 */
#include "play_command.h"

#include <limits>
#include <ostream>

#include "cli.h"
#include "play_sdl.h"
#include "play_tty.h"

namespace kiv::tool {

int play_command(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  std::string source, events_path;
  std::optional<TargetInfo> target;
  bool tty = false, inverted = false, list_keys = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--target" || a == "--events") {
      if (i + 1 == args.size()) return usage_error(a + " needs a value", err);
      // The next word is the value whatever it looks like: `--events --tty` names a file `--tty`.
      const std::string& v = args[++i];
      if (a == "--events") {
        events_path = v;
      } else if (!(target = find_target(v))) {
        return usage_error("unknown target " + v + " (targets: " + std::string(target_names()) + ")", err);
      }
    } else if (a == "--tty") {
      tty = true;
    } else if (a == "--list-keys") {
      list_keys = true;
    } else if (a == "--inverted") {
      inverted = true;
    } else if (!a.empty() && a[0] == '-') {
      return usage_error("unknown option " + a + " for kiv play", err);
    } else if (!source.empty()) {
      return usage_error("more than one source file: " + source + ", " + a, err);
    } else {
      source = a;
    }
  }
  if (!target) return usage_error("no --target given (targets: " + std::string(target_names()) + ")", err);
  const KeyTable keys = emulator_keys(*target);
  // The list depends on the target but not on a program, so it is answered before a source is
  // required.
  if (list_keys) {
    for (const KeyBinding& b : key_bindings(keys))
      out << b.shown << std::string(b.shown.size() < 12 ? 12 - b.shown.size() : 1, ' ') << b.name
          << "\n";
    return kExitOk;
  }
  if (source.empty()) return usage_error("no source file given", err);

  std::optional<ScriptedEvents> scripted;
  if (!events_path.empty() && !(scripted = ScriptedEvents::read(events_path, keys, err)))
    return kExitFailed;
  std::optional<Prepared> program = prepare_for_emulator(source, *target, inverted, err);
  if (!program) return kExitFailed;
  emu::RunOptions options;
  options.max_tstates = std::numeric_limits<uint64_t>::max();
  Session session(*program, *target, options);
  const int width = session.machine().profile().screen_width;

  if (tty) {
    std::unique_ptr<EventSource> terminal;
    // The terminal is asked for keys only when there is no script, so a scripted run does not need
    // one for input.
    if (!scripted && !(terminal = terminal_keys(keys))) {
      err << "kiv: error: kiv play --tty reads keys from a terminal; give --events FILE otherwise\n";
      return kExitFailed;
    }
    // This clears the terminal; scripted output goes without it.
    if (terminal) out << "\x1b[2J";
    BlockView view(out, terminal != nullptr);
    const int status = play(session, scripted ? static_cast<EventSource&>(*scripted) : *terminal,
                            view, out, err, source);
    return status;
  }
  std::string why;
  std::unique_ptr<Window> window =
      open_window("kiv play " + source, width, emu::Display::kPixelRows, why);
  if (!window) {
    err << "kiv: error: " << why << " (kiv play --tty plays in the terminal)\n";
    return kExitFailed;
  }
  // The window lends its event source by reference, so it must outlive the call to play().
  EventSource& events = scripted ? static_cast<EventSource&>(*scripted) : window->keys(keys);
  return play(session, events, *window, out, err, source);
}

}  // namespace kiv::tool
