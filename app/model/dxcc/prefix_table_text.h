#pragma once

#include <cstddef>

// The bytes of prefix_data.tsv (UTF-8, without a terminating zero), defined in
// the source file the build generates from it.
extern const char kPrefixTableText[];
extern const std::size_t kPrefixTableSize;
