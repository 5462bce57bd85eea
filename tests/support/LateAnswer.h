#pragma once
// An answer that comes just after the program's wait for it: the test's own
// wait stands in for the program's and ends only once the port's reader has
// taken bytes of the answer, without dispatching, so the answer waits on its
// way to the program's window when the wait reports that it ran out.

namespace testsupport {

// Blocks the GUI thread until the port's reader has taken bytes it had not
// taken when this began; false (and a test failure) after kPatienceMs.
bool HoldUntilPortReads();

}  // namespace testsupport
