/*
 * Serves a debugging client over the Debug Adapter Protocol: framed JSON requests come in on one
 * stream, and responses and events go out on the other. `serve_dap` reads one request at a time
 * and the Adapter answers it before the next is read, so a request that runs the program holds the
 * loop until the program stops. Setting breakpoints changes the Stepper's list, which each later
 * run uses, and the views of stack and variables read the Session where it stopped. The program
 * first runs at configurationDone, after the client has had its chance to set breakpoints.
 */
#include "debug_dap.h"

#include <nlohmann/json.hpp>

#include <istream>
#include <ostream>

#include "cli.h"
#include "debug_stepper.h"

namespace kiv::tool {
namespace {

using nlohmann::json;

// The protocol ties each stop to a thread; the program is shown as this single one.
constexpr int kThread = 1;
// Handles that `scopes` gives out and the client sends back in `variables`. They must not be 0,
// which in the protocol means there is nothing to expand.
constexpr int kVariables = 1, kRegisters = 2;

// A message's body, or nothing at the end of the input.
std::optional<json> read_message(std::istream& in) {
  // Collects header lines up to the blank one, then reads exactly `length` bytes, as no line end
  // follows the body. Headers other than the length are passed over.
  size_t length = 0;
  bool framed = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      // A blank line before a usable length ends no header, so the search goes on.
      if (!framed) continue;
      std::string body(length, '\0');
      if (!in.read(body.data(), static_cast<std::streamsize>(length))) return std::nullopt;
      // With exceptions off, bad JSON comes back as a discarded value, not as nothing; the caller
      // can skip that message and keep the connection.
      return json::parse(body, nullptr, false);
    }
    constexpr std::string_view kLength = "Content-Length:";
    if (line.compare(0, kLength.size(), kLength) == 0) {
      length = std::strtoul(line.c_str() + kLength.size(), nullptr, 10);
      // Accepts lengths from 1 to 16777215, which bounds the memory set aside for one body.
      framed = length > 0 && length < (1u << 24);
    }
  }
  return std::nullopt;
}

// Holds the session by reference and numbers its outgoing messages from 1, responses and events in
// one sequence.
class Adapter {
 public:
  Adapter(Session& session, const std::string& source, uint64_t max_steps, std::ostream& out)
      : session_(session), stepper_(session), source_(source), max_steps_(max_steps), out_(out) {}

  // False once the client disconnected.
  bool handle(const json& request) {
    const std::string command = request.value("command", "");
    const json args = request.value("arguments", json::object());
    if (command == "initialize") {
      // Announcing configurationDone support makes the client send that request once its
      // breakpoints are in, and that is what starts the program.
      respond(request, {{"supportsConfigurationDoneRequest", true},
                        {"supportsFunctionBreakpoints", true}});
      // Tells the client it may send its breakpoints now; it has to follow the response to
      // initialize.
      event("initialized", json::object());
    } else if (command == "launch" || command == "attach") {
      // Nothing is launched here, as the session is already loaded; only the wish to stop on entry
      // is kept until configurationDone.
      stop_on_entry_ = args.value("stopOnEntry", false);
      respond(request, json::object());
    } else if (command == "setBreakpoints") {
      respond(request, {{"breakpoints", line_breakpoints(args)}});
    } else if (command == "setFunctionBreakpoints") {
      respond(request, {{"breakpoints", label_breakpoints(args)}});
    } else if (command == "configurationDone") {
      respond(request, json::object());
      if (stop_on_entry_)
        event("stopped", {{"reason", "entry"}, {"threadId", kThread}});
      else
        run(Stepper::Mode::Continue);
    } else if (command == "threads") {
      respond(request, {{"threads", json::array({{{"id", kThread}, {"name", "calculator"}}})}});
    } else if (command == "stackTrace") {
      respond(request, stack_trace());
    } else if (command == "scopes") {
      respond(request, {{"scopes", json::array({
                                       {{"name", "Variables"}, {"variablesReference", kVariables}, {"expensive", false}},
                                       {{"name", "Registers"}, {"variablesReference", kRegisters}, {"expensive", false}},
                                   })}});
    } else if (command == "variables") {
      respond(request, {{"variables", variables(args.value("variablesReference", 0))}});
    } else if (command == "evaluate") {
      evaluate(request, args.value("expression", ""));
    } else if (command == "continue" || command == "next" || command == "stepIn" ||
               command == "stepOut") {
      move(request, command);
    } else if (command == "pause") {
      // Requests are read only between runs, so by the time this one is seen the program has
      // already stopped and the client has had the event for it.
      respond(request, json::object());
    } else if (command == "disconnect" || command == "terminate") {
      respond(request, json::object());
      return false;
    } else {
      fail(request, "kiv debug does not know the request " + command);
    }
    return true;
  }

 private:
  void send(json message) {
    message["seq"] = ++seq_;
    // The length counts the bytes of the text as sent, so it is taken after the dump. The flush
    // matters because the client waits for the message.
    const std::string body = message.dump();
    out_ << "Content-Length: " << body.size() << "\r\n\r\n" << body << std::flush;
  }
  void respond(const json& request, json body) {
    send({{"type", "response"}, {"request_seq", request.value("seq", 0)}, {"success", true},
          {"command", request.value("command", "")}, {"body", std::move(body)}});
  }
  void fail(const json& request, const std::string& why) {
    send({{"type", "response"}, {"request_seq", request.value("seq", 0)}, {"success", false},
          {"command", request.value("command", "")}, {"message", why}});
  }
  void event(const std::string& name, json body) {
    send({{"type", "event"}, {"event", name}, {"body", std::move(body)}});
  }

  json source() const { return {{"name", std::filesystem::path(source_).filename().string()}, {"path", source_}}; }

  // Replaces the line breakpoints, the labels' staying as they are.
  json line_breakpoints(const json& args) {
    // The client sends its full set each time, so the old line breakpoints go first. Their slots
    // are emptied, not erased, because an id is the slot's place counted from 1: with a label
    // breakpoint as 1 and lines as 2 and 3, a new line gets 4 and the label stays 1.
    json result = json::array();
    for (Stepper::Breakpoint& b : stepper_.breakpoints())
      if (b.line) b = {};
    for (const json& wanted : args.value("breakpoints", json::array())) {
      const int asked = wanted.value("line", 0);
      const int line = asked > 0 ? session_.line_with_code(asked) : 0;
      // Each wanted breakpoint gets one result, in the order asked, even when refused, because the
      // client matches them by position.
      if (line == 0 || asked > session_.program().map->kiv_line_count()) {
        result.push_back({{"verified", false}, {"message", "no code at or after this line"}});
        continue;
      }
      stepper_.breakpoints().push_back({line, 0, ""});
      // `line` is the one that has code, perhaps later than the one asked for, so the client can
      // move its marker there.
      result.push_back({{"id", stepper_.breakpoints().size()}, {"verified", true}, {"line", line},
                        {"source", source()}});
    }
    return result;
  }

  json label_breakpoints(const json& args) {
    json result = json::array();
    // Line breakpoints have an empty label and so are left alone, the mirror of the test on `line`
    // in line_breakpoints.
    for (Stepper::Breakpoint& b : stepper_.breakpoints())
      if (!b.label.empty()) b = {};
    for (const json& wanted : args.value("breakpoints", json::array())) {
      const std::string name = wanted.value("name", "");
      uint16_t address = 0;
      if (!session_.label_address(name, address)) {
        result.push_back({{"verified", false}, {"message", "the program has no label " + name}});
        continue;
      }
      // The line is 0 so that a later setBreakpoints doesn't clear this entry.
      stepper_.breakpoints().push_back({0, address, name});
      json b = {{"id", stepper_.breakpoints().size()}, {"verified", true}};
      // Given only when the label's address belongs to a KIV line.
      if (const int line = kiv_line_at(session_.program(), address)) b["line"] = line;
      result.push_back(b);
    }
    return result;
  }

  json stack_trace() const {
    json frames = json::array();
    const std::vector<Frame>& calls = session_.frames();
    int line = session_.line();
    // Starts at the innermost call, which gets id 0, and ends with the main program at i = 0. The
    // line shown for a frame is where it stands: the current line for the first, then the
    // caller_line of the call just listed.
    for (size_t i = calls.size() + 1; i-- > 0;) {
      const std::string name = i > 0 ? session_.label_at(calls[i - 1].target) : "(program)";
      frames.push_back({{"id", frames.size()}, {"name", name}, {"source", source()}, {"line", line},
                        {"column", 1}});
      if (i > 0) line = calls[i - 1].caller_line;
    }
    return {{"stackFrames", frames}, {"totalFrames", frames.size()}};
  }

  json variables(int reference) const {
    json result = json::array();
    const emu::Machine& m = session_.machine();
    if (reference == kRegisters) {
      const std::pair<const char*, Z80_REG_T> names[] = {
          {"AF", regAF}, {"BC", regBC}, {"DE", regDE}, {"HL", regHL},
          {"IX", regIX}, {"IY", regIY}, {"SP", regSP}, {"PC", regPC}};
      for (const auto& [name, r] : names) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "$%04X", m.reg(r));
        result.push_back({{"name", name}, {"value", hex}, {"variablesReference", 0}});
      }
      return result;
    }
    // An unknown reference, or the 0 used when the client sent none, gives an empty list.
    if (reference != kVariables) return result;
    for (const VarEntry& e : session_.program().compiled.variables) {
      std::string why;
      std::optional<Place> p = locate(m, session_.program().compiled.variables, e.name, why);
      if (!p) continue;  // string constants and permanent cells
      result.push_back({{"name", e.name}, {"value", value_text(m, *p)}, {"type", p->type},
                        {"variablesReference", 0}});
    }
    return result;
  }

  // Takes the forms `locate` knows and looks them up among the program's variables; a frame id
  // sent along plays no part.
  void evaluate(const json& request, const std::string& form) {
    std::string why;
    const emu::Machine& m = session_.machine();
    std::optional<Place> p = locate(m, session_.program().compiled.variables, form, why);
    if (!p) return fail(request, why);
    respond(request, {{"result", value_text(m, *p)}, {"type", p->type}, {"variablesReference", 0}});
  }

  void move(const json& request, const std::string& command) {
    // Both refusals come before the response, since a request may be answered only once.
    if (!session_.machine().running()) return fail(request, "the program is not running");
    if (command == "stepOut" && session_.frames().empty())
      return fail(request, "not inside a gosub");
    // The response must go out before the run, which returns only at the next stop and sends its
    // event then.
    respond(request, command == "continue" ? json{{"allThreadsContinued", true}} : json::object());
    // `handle` passes on just four commands, so what is left at the end is stepOut.
    run(command == "continue" ? Stepper::Mode::Continue
        : command == "next"   ? Stepper::Mode::Next
        : command == "stepIn" ? Stepper::Mode::Step
                              : Stepper::Mode::Finish);
  }

  // Runs, then tells the client why it stopped.
  void run(Stepper::Mode mode) {
    // Each reason ends in at least one event, as the client believes the program is running until
    // told otherwise. The step budget starts afresh with every run.
    const Stepper::Stop stop = stepper_.run(mode, max_steps_);
    using R = Stepper::Stop::Reason;
    const emu::Machine& m = session_.machine();
    switch (stop.reason) {
      case R::Ended: {
        // A fault is told as error output first, then as a failing exit code; the session ends
        // with `terminated` in both cases.
        if (!m.returned()) {
          std::string where = source_;
          if (session_.line()) where += ":" + std::to_string(session_.line());
          event("output", {{"category", "stderr"}, {"output", where + ": fault: " + m.fault() + "\n"}});
        }
        event("exited", {{"exitCode", m.returned() ? kExitOk : kExitFailed}});
        event("terminated", json::object());
        return;
      }
      case R::Breakpoint:
        // The client looks this number up among the ids it got when the breakpoints were set, so
        // the Stepper's numbering and those ids have to agree.
        event("stopped", {{"reason", "breakpoint"}, {"threadId", kThread},
                          {"hitBreakpointIds", json::array({stop.breakpoint})}});
        return;
      case R::Watch:
        event("stopped", {{"reason", "data breakpoint"}, {"threadId", kThread}, {"description", stop.change}});
        return;
      case R::Budget:
        // Reported as a pause, not an end, so the client can look around and continue; the text
        // says when the program is waiting for a key.
        event("stopped", {{"reason", "pause"}, {"threadId", kThread},
                          {"description", "stopped after " + std::to_string(max_steps_) + " steps" +
                                              (stop.waits_for_key ? ": the program waits for a key" : "")}});
        return;
      case R::Step:
        event("stopped", {{"reason", "step"}, {"threadId", kThread}});
        return;
    }
  }

  Session& session_;
  Stepper stepper_;
  std::string source_;
  uint64_t max_steps_;
  std::ostream& out_;
  int seq_ = 0;
  bool stop_on_entry_ = false;
};

}  // namespace

// Runs until the input ends or the client disconnects. `out` carries the protocol, so any other
// text written to it would break the framing.
int serve_dap(Session& session, const std::string& source_path, uint64_t max_steps,
              std::istream& in, std::ostream& out) {
  Adapter adapter(session, source_path, max_steps, out);
  while (std::optional<json> request = read_message(in)) {
    // Skipped without an answer: `handle` looks up members by name, which the JSON library allows
    // only on an object.
    if (request->is_discarded() || !request->is_object()) continue;
    if (!adapter.handle(*request)) break;
  }
  return kExitOk;
}

}  // namespace kiv::tool
