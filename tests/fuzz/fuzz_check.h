#pragma once
// A property a fuzz target holds the code to: a failure stops the run where
// the fuzzer sees it, with the input that broke it.

inline void Check(bool holds) {
    if (!holds) __builtin_trap();
}
