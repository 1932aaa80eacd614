#pragma once
// The links through which the lower floors reach the higher ones: each lower
// module declares what it needs as a struct of empty std::functions, and this
// one step of start-up fills them all, once, before any module runs. Nothing
// resets them.
namespace vx {

// Installs the record sources and every link; start-up and every test
// program call it before anything else.
void installLinks();

}  // namespace vx
