// The run frame: everything main does around a module call.
#pragma once

namespace zebo {

// The whole program: help, argument scan, opening, the module call, closing, in-place
// replacement, messages. Returns the process exit code.
int zebo_main(int argc, char** argv);

}  // namespace zebo
