// kiv debug --dap driven by scripted protocol messages, as an editor sends
// them, its answers read back as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"

namespace kiv::tool {
namespace {

using nlohmann::json;

// Numbers the requests from 1 in script order and puts the length header in front of each
// serialized body. The loop works on copies, so the caller's script stays without seq and type.
std::string framed(const std::vector<json>& requests) {
  std::string s;
  int seq = 0;
  for (json r : requests) {
    r["seq"] = ++seq;
    r["type"] = "request";
    const std::string body = r.dump();
    // The length counts the bytes of the finished body, so seq and type must be set before dump().
    // A wrong count would shift where the next message is thought to begin.
    s += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }
  return s;
}

// Finds a header, reads its length and cuts that many bytes after the blank line. A body that is
// not valid JSON makes json::parse throw, which fails the test.
std::vector<json> unframed(const std::string& out) {
  std::vector<json> messages;
  for (size_t at = 0; (at = out.find("Content-Length: ", at)) != std::string::npos;) {
    // The header name, colon and blank take 16 characters; stoul stops at the carriage return
    // behind the digits.
    const size_t length = std::stoul(out.substr(at + 16));
    const size_t body = out.find("\r\n\r\n", at) + 4;
    messages.push_back(json::parse(out.substr(body, length)));
    // Searching on from the end of the body keeps header text quoted inside a message from
    // counting as a new message.
    at = body + length;
  }
  return messages;
}

// What each message says, in a line: "response next", "event stopped step",
// "event stopped breakpoint".
std::vector<std::string> outline(const std::vector<json>& messages) {
  std::vector<std::string> lines;
  for (const json& m : messages) {
    std::string line = m.value("type", "");
    if (line == "response") line += " " + m.value("command", "") + (m["success"] ? "" : " failed");
    else line += " " + m.value("event", "") + (m.contains("body") && m["body"].contains("reason") ? " " + m["body"]["reason"].get<std::string>() : "");
    lines.push_back(line);
  }
  return lines;
}

// nth counts from 0 and goes down only on a matching response, because && skips the decrement
// otherwise: with nth 1 the first match lowers it to 0 and the second is returned. The pointer
// leads into messages, which must outlive it; nullptr means there were fewer matches.
const json* response(const std::vector<json>& messages, const std::string& command, int nth = 0) {
  for (const json& m : messages)
    if (m.value("type", "") == "response" && m.value("command", "") == command && nth-- == 0) return &m;
  return nullptr;
}

TEST(KivDebugDap, AnEditorSetsBreakpointsStepsAndReadsTheVariables) {
  test_support::TempDir dir;
  std::filesystem::copy_file(std::filesystem::path(KIV_SOURCE_DIR) / "tests/sessions/game.kiv",
                             dir.path() / "game.kiv");
  // The whole script is written before the debugger starts, so the thread and variables references
  // are fixed at 1 instead of being taken from earlier answers. Both breakpoint lists are emptied
  // before the last continue so that the program runs to its end.
  const std::vector<json> requests = {
      {{"command", "initialize"}, {"arguments", {{"adapterID", "kiv"}}}},
      {{"command", "launch"}, {"arguments", json::object()}},
      {{"command", "setBreakpoints"},
       {"arguments", {{"source", {{"path", "game.kiv"}}}, {"breakpoints", json::array({{{"line", 10}}, {{"line", 99}}})}}}},
      {{"command", "setFunctionBreakpoints"}, {"arguments", {{"breakpoints", json::array({{{"name", "twice"}}})}}}},
      {{"command", "configurationDone"}},
      {{"command", "stackTrace"}, {"arguments", {{"threadId", 1}}}},
      {{"command", "continue"}, {"arguments", {{"threadId", 1}}}},
      {{"command", "stackTrace"}, {"arguments", {{"threadId", 1}}}},
      {{"command", "variables"}, {"arguments", {{"variablesReference", 1}}}},
      {{"command", "evaluate"}, {"arguments", {{"expression", "m{0,1}"}}}},
      {{"command", "evaluate"}, {"arguments", {{"expression", "q"}}}},
      {{"command", "stepOut"}, {"arguments", {{"threadId", 1}}}},
      {{"command", "next"}, {"arguments", {{"threadId", 1}}}},
      {{"command", "stepIn"}, {"arguments", {{"threadId", 1}}}},
      {{"command", "setBreakpoints"}, {"arguments", {{"source", {{"path", "game.kiv"}}}, {"breakpoints", json::array()}}}},
      {{"command", "setFunctionBreakpoints"}, {"arguments", {{"breakpoints", json::array()}}}},
      {{"command", "continue"}, {"arguments", {{"threadId", 1}}}},
      {{"command", "disconnect"}},
  };
  test_support::write_file(dir.path() / "in.dap", framed(requests));
  // The shell supplies the redirection, and the temporary directory as working directory lets the
  // relative names game.kiv and in.dap resolve.
  const test_support::ProcessResult r = test_support::run_process(
      {"/bin/sh", "-c", std::string(KIV_PATH) + " debug game.kiv --target ti85 --dap < in.dap"}, dir.path());
  ASSERT_EQ(r.exit_code, 0) << r.output();
  const std::vector<json> messages = unframed(r.out);
  // The order matters as much as the content: a request that moves the program is answered first
  // and its stop event follows. The first stop comes after configurationDone, not after launch.
  EXPECT_EQ(outline(messages),
            (std::vector<std::string>{
                "response initialize", "event initialized", "response launch",
                "response setBreakpoints", "response setFunctionBreakpoints",
                "response configurationDone", "event stopped breakpoint",  // line 10
                "response stackTrace", "response continue", "event stopped breakpoint",  // twice
                "response stackTrace", "response variables", "response evaluate",
                "response evaluate failed", "response stepOut", "event stopped step",
                "response next", "event stopped step", "response stepIn", "event stopped step",
                "response setBreakpoints", "response setFunctionBreakpoints", "response continue",
                "event exited", "event terminated", "response disconnect"}));

  // This is the first setBreakpoints response; the later one, for the empty list, would need nth
  // 1.
  const json& lines = (*response(messages, "setBreakpoints"))["body"]["breakpoints"];
  EXPECT_EQ(lines[0]["line"], 10);
  EXPECT_TRUE(lines[0]["verified"]);
  EXPECT_FALSE(lines[1]["verified"]);
  // The breakpoint was asked for by name, and the answer gives the line where twice stops, the
  // same 20 as in the second stack trace.
  EXPECT_EQ((*response(messages, "setFunctionBreakpoints"))["body"]["breakpoints"][0]["line"], 20);

  auto frames = [&](int nth) {
    std::vector<std::string> f;
    for (const json& frame : (*response(messages, "stackTrace", nth))["body"]["stackFrames"])
      f.push_back(frame["name"].get<std::string>() + ":" + std::to_string(frame["line"].get<int>()));
    return f;
  };
  EXPECT_EQ(frames(0), (std::vector<std::string>{"(program):10"}));
  EXPECT_EQ(frames(1), (std::vector<std::string>{"twice:20", "addone:17", "(program):10"}));

  std::vector<std::string> variables;
  for (const json& v : (*response(messages, "variables"))["body"]["variables"])
    variables.push_back(v["name"].get<std::string>() + " = " + v["value"].get<std::string>() + " (" +
                        v["type"].get<std::string>() + ")");
  // These are the values at the second stop, inside twice, since the variables request follows
  // that stack trace.
  EXPECT_EQ(variables, (std::vector<std::string>{"i = 1 (byte)", "total = 1001 (word)",
                                                 "name = \"KIV\" (string 8)",
                                                 "a = {165, 165, 165, 165} (barray 4)",
                                                 "m = {165, 165, 165, 165} (bmatrix 2 2)"}));
  // In a matrix of 2 by 2, m{0,1} is element 0 + 1 * 2 = 2, the third of the four bytes listed
  // above.
  EXPECT_EQ((*response(messages, "evaluate"))["body"]["result"], "165");
  EXPECT_EQ((*response(messages, "evaluate", 1))["message"], "the program has no variable q");
  // The outline has already shown that an exited event exists, so this loop just checks its code.
  for (const json& m : messages) {
    if (m.value("event", "") == "exited") {
      EXPECT_EQ(m["body"]["exitCode"], 0);
    }
  }
}

}  // namespace
}  // namespace kiv::tool
