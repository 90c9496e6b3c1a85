// Clean stops: every scratch file, work directory and child process a
// program makes is recorded here while it lives, so that SIGINT, SIGTERM or
// SIGHUP removes them all before the program exits with 128 + the signal.
//
// The signals are taken by a thread of their own (sigwait), so the cleanup
// runs as ordinary code, never inside a signal handler, and holds the
// registry's lock to the end: a file is never created between the cleanup's
// look at the registry and the exit.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <functional>
#include <string>

namespace kiv::files {

// Call first in main, before any thread starts: the signals are blocked in
// every thread and waited for by the cleanup thread. Without it, a program
// (a test) keeps the default signal actions and the registry is only a list.
void install_stop_cleanup();

enum class Scratch { File, Directory };

// Runs `create` under the registry's lock and records the path it returns
// (nothing when it returns an empty string), so that no stop falls between
// the creation and the record.
std::string create_tracked(Scratch kind, const std::function<std::string()>& create);
// Runs `finish` (a rename or a removal of `path`) under the lock, then drops
// the record.
void finish_tracked(const std::string& path, const std::function<void()>& finish);

// A child process a stop must end too: `spawn` starts it under the lock and
// returns its id (or -1). untrack_child once it has been waited for.
pid_t spawn_tracked(const std::function<pid_t()>& spawn);
void untrack_child(pid_t pid);

// The signals the cleanup takes. A child gets them back unblocked and at
// their default actions.
sigset_t stop_signal_set();

}  // namespace kiv::files
