#pragma once
// EMULATOR_INLINE forces a function inline. Everything the instruction loop calls carries it: the
// loop is one very large function, where the compiler's inliner would otherwise give up, and a
// single call that takes the loop's state by address would keep all of that state in memory.
#define EMULATOR_INLINE [[gnu::always_inline]] inline
