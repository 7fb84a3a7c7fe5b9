#pragma once
namespace app {
// The whole program: command line, backend, scenes, loop. Returns the process exit code.
int Run(int argc, const char* const* argv);
}  // namespace app
