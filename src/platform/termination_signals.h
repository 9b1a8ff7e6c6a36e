// SIGTERM, SIGHUP and SIGINT (logout, shutdown, kill, Ctrl+C) end the editor promptly, without a
// question, once the recovery copy is up to date. No handler runs inside the signal: the signals
// are blocked in every thread and taken by a thread of their own, or by the headless driver
// between its steps, which hand them to the program as an input event.
#pragma once

namespace bittiler::termination_signals {

// Call first in main, before any thread starts: threads inherit the blocked set.
void Block();
// A signal already waiting, or 0; never blocks.
int TakePending();
// Blocks until one arrives.
int Await();
// Starts a thread that hands each one to `deliver`, from that thread.
void Watch(void (*deliver)(int signal));

}  // namespace bittiler::termination_signals
